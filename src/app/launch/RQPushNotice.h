#pragma once

#include <QString>
#include <QVariantMap>

// The part of a push payload the routing reads: the notice type and the bill, trip plan and
// workflow step it is about, as the message record maps them (the page status included, which
// the record derives from the notice type when the payload names none).
class RQPushNotice
{
public:
    static RQPushNotice fromPayload(const QVariantMap &payload);

    QString notiType;
    QString billnumber;
    QString billId;
    QString tmId;
    QString taskId;
    QString nodeId;
    QString pageStatus;

    // A trip-plan id longer than one character.
    bool isTripPlan() const { return tmId.size() > 1; }
    // The workflow node the bill opens at.
    QString nodeIdOrEnd() const { return nodeId.isEmpty() ? QStringLiteral("end") : nodeId; }
    // Types that open the message list.
    bool opensMessageList() const;
};
