#include "FailedTripOrNodeEntity.h"

#include "RQHTTPManager.h"
#include "RQHUDPrompt.h"
#include "RQProgressHUB.h"
#include "TripDataBaseManager.h"

#include <QJsonArray>
#include <QJsonDocument>

TVX_REGISTER_RECORD(FailedTripOrNodeEntity)

namespace {

struct NodeKey {
    quint32 type;
    const char *key;
};
// The reply is read in this order: flights, hotels, cars, trains, others.
constexpr NodeKey kNodeKeys[] = {{1, "fitemrecordidlist"}, {4, "hitemrecordidlist"}, {8, "citemrecordidlist"},
                                 {2, "titemrecordidlist"}, {16, "oitemrecordidlist"}};

qint64 storedFailedCount(const QString &uuid)
{
    return TripDataBaseManager::failedCountWithUUID(uuid).value_or(0);
}

QString idsJsonText(const QStringList &ids)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(ids)).toJson(QJsonDocument::Compact));
}

} // namespace

void FailedTripOrNodeEntity::requestExistItineraryEntityArray(const QList<ItineraryEntity> &trips, const QObject *context,
                                                              ResponseBlock block)
{
    // Client id -> bill number (trips) or object id (nodes of each kind); an id met twice once.
    QList<QPair<QString, QString>> tripIds;
    QHash<quint32, QList<QPair<QString, QString>>> nodeIds;
    auto remember = [](QList<QPair<QString, QString>> &list, const QString &id, const QString &local) {
        if (id.isEmpty())
            return;
        for (const auto &entry : std::as_const(list)) {
            if (entry.first == id)
                return;
        }
        list.append({id, local});
    };
    for (const ItineraryEntity &trip : trips) {
        if (trip.isLocalData)
            remember(tripIds, trip.billrecordid, trip.billnumber);
        for (const BaseTripEntity *node : trip.allEntityList()) {
            if (node->isLocalData)
                remember(nodeIds[node->tripType()], node->itemrecordid, node->objectID);
        }
    }

    QVariantMap parameters;
    auto ids = [](const QList<QPair<QString, QString>> &list) {
        QStringList out;
        for (const auto &entry : list)
            out.append(entry.first);
        return out;
    };
    if (!tripIds.isEmpty())
        parameters.insert(QStringLiteral("billrecordidlist"), idsJsonText(ids(tripIds)));
    for (const NodeKey &key : kNodeKeys) {
        if (!nodeIds.value(key.type).isEmpty())
            parameters.insert(QString::fromLatin1(key.key), idsJsonText(ids(nodeIds.value(key.type))));
    }
    if (parameters.isEmpty()) {
        if (block)
            block(0, std::nullopt);
        return;
    }

    // Only a progress HUD already up turns into this check's text (and blocks touches); a caller
    // without one is never left behind a blocking text.
    if (RQProgressHUB::isVisible())
        RQProgressHUB::showNoInteractionsLoadingWithText(QStringLiteral("校验数据中...."));
    RQHTTPManager::postURL(
        QStringLiteral("queryBillRecordIdListApp"), parameters, context,
        [tripIds, nodeIds, block](bool success, const ResponseData &response, const RQError &error) {
            if (!success) {
                RQHUDPrompt::showText(error.domain());
                return;
            }
            const QJsonObject data = response.rspData.toObject();
            auto known = [&data](const char *key) {
                QStringList out;
                for (const QJsonValue &value : data.value(QLatin1String(key)).toArray())
                    out.append(value.toVariant().toString());
                return out;
            };
            int result = 0;
            for (const NodeKey &key : kNodeKeys) {
                const QStringList answered = known(key.key);
                for (const auto &entry : nodeIds.value(key.type)) {
                    if (answered.contains(entry.first)) {
                        TripDataBaseManager::deleteDataBaseNodeWithObjectID(entry.second, key.type);
                        result = 2;
                    }
                }
            }
            const QStringList answeredTrips = known("billrecordidlist");
            for (const auto &entry : tripIds) {
                if (answeredTrips.contains(entry.first)) {
                    // The trip's stored nodes go with it.
                    TripDataBaseManager::deleteDataBaseWithBillNumber(entry.second);
                    result = 1;
                }
            }
            std::optional<RQError> failure;
            if (result == 1)
                failure = RQError::errorWithErrorInf(QStringLiteral("当前行程已经在服务器存在"));
            else if (result == 2)
                failure = RQError::errorWithErrorInf(QStringLiteral("当前节点已经在服务器存在"));
            if (block)
                block(result, failure);
        });
}

void FailedTripOrNodeEntity::checkExistItineraryEntityArray(const QList<ItineraryEntity> &trips, bool checkFailCount,
                                                            const QObject *context, ResponseBlock block)
{
    QList<ItineraryEntity> asked;
    for (const ItineraryEntity &trip : trips) {
        if (!checkFailCount) {
            asked.append(trip);
            continue;
        }
        bool failed = trip.isLocalData && !trip.billrecordid.isEmpty() && storedFailedCount(trip.billrecordid) != 0;
        for (const BaseTripEntity *node : trip.allEntityList()) {
            if (failed)
                break;
            failed = node->isLocalData && !node->itemrecordid.isEmpty() && storedFailedCount(node->itemrecordid) >= 1;
        }
        if (failed)
            asked.append(trip);
    }
    if (asked.isEmpty()) {
        if (block)
            block(0, std::nullopt);
        return;
    }
    requestExistItineraryEntityArray(asked, context, std::move(block));
}

void FailedTripOrNodeEntity::checkExistNode(const BaseTripEntity &node, bool checkFailCount, const QObject *context,
                                            ResponseBlock block)
{
    if (node.itemrecordid.isEmpty() || (checkFailCount && storedFailedCount(node.itemrecordid) == 0)) {
        if (block)
            block(0, std::nullopt);
        return;
    }
    ItineraryEntity trip;
    trip.addEntity(node);
    requestExistItineraryEntityArray({trip}, context, std::move(block));
}
