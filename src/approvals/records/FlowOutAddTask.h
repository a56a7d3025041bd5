#pragma once

#include "BaseEntity.h"
#include "RQHTTPTask.h"

#include <functional>

class PassengerEntity;

// The add-signer request in its route form: the task, the bill number, the user, the route
// after the signer and the signer's department and post.
class FlowOutAddTask : public BaseEntity
{
    Q_GADGET
    TVX_RECORD(FlowOutAddTask)
public:
    using ResponseBlock = std::function<void(bool success, const ResponseData &response, const RQError &error)>;

    QString taskId;
    QString billNum;
    QString userid;
    QString addcommonuse;
    QString targetroute;
    QString comment;
    QString nextuserpostid;

    static FlowOutAddTask dataWithTaskId(const QString &taskId, const QString &billNumber, bool isOwn, bool isAddToCommom);
    // "deptid:deptname;postid:postname;empid:name;" of the person.
    static QString nextUserPostIdWithPassenger(const PassengerEntity &person);
    QVariantMap requestParameters() const;
    void requestJiaqianWithPassenger(const PassengerEntity &person, const QObject *context, ResponseBlock block);
};
