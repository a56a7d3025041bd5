#pragma once

#include "BaseEntity.h"
#include "ItineraryEntity.h"

#include <QObject>
#include <functional>

// A failed submission of an unsent trip or node (its client record id and how often it failed),
// and the resubmit guard: before unsent data is sent again, the server is asked which of the
// client record ids it already has, and those trips and nodes are deleted from the trip store.
// Answers: 0 nothing known, 1 a trip was known ("当前行程已经在服务器存在"), 2 only nodes were
// known ("当前节点已经在服务器存在"). A failed request shows its text and answers nothing.
class FailedTripOrNodeEntity : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString uuid MEMBER uuid)
    Q_PROPERTY(qint64 failedCount MEMBER failedCount)
    TVX_RECORD(FailedTripOrNodeEntity)
public:
    using ResponseBlock = std::function<void(int result, const std::optional<RQError> &error)>;

    QString uuid;
    qint64 failedCount = 0;

    static void checkExistItineraryEntityArray(const QList<ItineraryEntity> &trips, bool checkFailCount, const QObject *context,
                                               ResponseBlock block);
    static void checkExistNode(const BaseTripEntity &node, bool checkFailCount, const QObject *context, ResponseBlock block);
    static void requestExistItineraryEntityArray(const QList<ItineraryEntity> &trips, const QObject *context, ResponseBlock block);
};
