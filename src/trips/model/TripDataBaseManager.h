#pragma once

#include "ItineraryEntity.h"
#include "RQError.h"

#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>

// The local trip store: trip plans made on the device and their nodes until they are sent, local
// edits of server plans, the last seen version of a server plan and failed-submit counts. Every
// row belongs to the signed-in user: nothing of another user is read, changed or deleted. Each
// operation is one transaction, and a failed write is reported, never dropped.
class TripDataBaseManager
{
public:
    using NodeRef = std::shared_ptr<BaseTripEntity>;
    using OperationLogger = std::function<void(const QString &code, const QString &name, const QString &description)>;

    // Table, list key and a new record of a node kind; empty texts and none for another kind.
    static QString tableNameWithTripType(quint32 type);
    static QString tablePrimaryKeyWithTripType(quint32 type);
    static NodeRef tripEntityWithTripType(quint32 type);

    // ---- reading ----
    static QVariantList dataItineraryEntityList();
    // The same rows as plans (without their nodes), marked local, in the store's order.
    static QList<ItineraryEntity> itineraryEntityList();
    // The local plan of a bill number (without its nodes), marked local.
    static std::optional<ItineraryEntity> dataItineraryEntityWithBillNumber(const QString &billNumber);
    // The stored nodes of one kind of a plan, marked local; none for another kind or no rows.
    static std::optional<QList<NodeRef>> dataTripEntityListWithBillNumber(const QString &billNumber, quint32 type);
    static QVariantList dataWithTableName(const QString &table, const QString &primaryKey, const QString &primaryValue);
    // Appends the stored nodes of the plan's bill number to its lists (kinds 1, 4, 8, 2, 16).
    static void addDatabaseTripEntityListToItineraryEntity(ItineraryEntity &plan);
    static std::optional<ItineraryEntity> dataItineraryUpdateEntityWithBillNumber(const QString &billNumber);
    static std::optional<QString> versionOfServerItineraryEntityWithBillnumber(const QString &billNumber);
    static std::optional<qint64> failedCountWithUUID(const QString &uuid);
    // The user's stored flights of one traveller (document number) on one day ("yyyy-MM-dd").
    static QVariantList flightRowsWithIdNumber(const QString &idNumber, const QString &flightDate);

    // ---- writing ----
    // Stores a new local plan and all its nodes, all or nothing. Fills in the requester, creator
    // and department of `plan` from the signed-in user as a booking expects.
    static std::optional<RQError> createDataBaseWithItineraryEntity(ItineraryEntity &plan);
    // Stores one node of a local plan; the node receives its record id, times and login name.
    static std::optional<RQError> insertDataBaseNodeWithBillNumber(const QString &billNumber, BaseTripEntity &node, bool needLog);
    static std::optional<RQError> insertDataBaseNodeWithBillNumber(const QString &billNumber, const QList<NodeRef> &nodes, bool needLog);
    static std::optional<RQError> updateDataBaseItineraryWithBillNumber(const QString &billNumber, const QString &beginDate,
                                                                        const QString &endDate);
    static std::optional<RQError> updateDataBaseItineraryWithBillNumber(const QString &billNumber, const QString &beginDate,
                                                                        const QString &endDate, const QString &memo);
    // Replaces nodes of a local plan (the old rows by their store ids) with new ones and sets the
    // plan's dates, all or nothing, so a failed write never leaves the plan without the booking.
    static std::optional<RQError> replaceDataBaseNodesWithBillNumber(const QString &billNumber, const QString &beginDate,
                                                                     const QString &endDate, const QStringList &oldObjectIDs,
                                                                     quint32 type, const QList<NodeRef> &nodes, bool needLog);
    // Marks a sent local plan and its local nodes as waiting for the server, all or nothing.
    static std::optional<RQError> updateDataBaseToProcessingWithItineraryEntity(const ItineraryEntity &plan);
    static std::optional<RQError> updateItineraryEntityIconListWithBillnumber(const QString &billNumber, quint32 type);
    // A local edit of a server plan; without ignoreCheckDate the stored range only widens.
    static std::optional<RQError> updateServerItineraryWithBillNumber(const QString &billNumber,
                                                                      const std::optional<QString> &beginDate,
                                                                      const std::optional<QString> &endDate,
                                                                      const std::optional<QString> &memo, bool ignoreCheckDate);
    static std::optional<RQError> updateServerItineraryVersionToLocalWithBillnumber(const QString &billNumber, const QString &version);
    static std::optional<RQError> updateFailedTripDataWithUUID(const QString &uuid, qint64 failCount);

    // ---- deleting (the signed-in user's rows only) ----
    static std::optional<RQError> deleteDataBaseNodeWithBillNumber(const QString &billNumber, quint32 type);
    static std::optional<RQError> deleteDataBaseNodeWithObjectID(const QString &objectID, quint32 type);
    // Replaces the stored node of that object id with `node` under the bill number, all or
    // nothing: a failed write leaves the old node in place.
    static std::optional<RQError> replaceDataBaseNodeWithObjectID(const QString &objectID, const QString &billNumber,
                                                                  BaseTripEntity &node);
    static std::optional<RQError> deleteDataBaseWithBillNumber(const QString &billNumber);
    // The server's plan has a new version: it is kept, and the plan row and nodes the device held
    // for it go, all or nothing. The user's own edit of its dates and reason stays (nothing the
    // user chose is lost; it goes out with the next sending).
    static std::optional<RQError> discardLocalDataWithBillNumber(const QString &billNumber, const QString &version);
    static std::optional<RQError> deleteDataBaseWithBillRecordID(const QString &billRecordId);
    static std::optional<RQError> deleteItineraryUpdateEntityWithBillNumber(const QString &billNumber);
    static std::optional<RQError> deleteFailedTripUUID(const QString &uuid);

    // ---- operation log of booked nodes ----
    // [code, name, description] of the record sent for a node booked into a plan. It names the
    // traveller and the route, never a document number.
    static QStringList logRecordWithBillNumber(const QString &billNumber, const BaseTripEntity &node);
    // Where the records go; the application installs the usage log. None: nothing is sent.
    static void setOperationLogger(OperationLogger logger);
    static void logInsertOperationWithBillNumber(const QString &billNumber, const BaseTripEntity &node);
    // One record of any other trip operation (deleting a node) through the same logger.
    static void logOperation(const QString &code, const QString &name, const QString &description);
};
