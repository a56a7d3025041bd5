#include "FlowOutAddTask.h"

#include "PassengerEntity.h"
#include "RQHTTPManager.h"
#include "UserInfo.h"

TVX_REGISTER_RECORD(FlowOutAddTask)

FlowOutAddTask FlowOutAddTask::dataWithTaskId(const QString &taskId, const QString &billNumber, bool isOwn,
                                              bool isAddToCommom)
{
    FlowOutAddTask task;
    task.taskId = taskId;
    task.billNum = billNumber;
    if (const auto user = UserInfo::userInfo())
        task.userid = user->employeeId;
    task.addcommonuse = isAddToCommom ? QStringLiteral("true") : QStringLiteral("false");
    task.targetroute = isOwn ? QStringLiteral("#加签#actorCount:1#backRoute:curr")
                             : QStringLiteral("#加签#actorCount:1#backRoute:next#nextActivity:经办人确");
    task.comment = QStringLiteral(" ");
    return task;
}

QString FlowOutAddTask::nextUserPostIdWithPassenger(const PassengerEntity &person)
{
    return QStringLiteral("%1:%2;%3:%4;%5:%6;")
        .arg(person.deptid, person.deptname, person.postid, person.postname, person.empid, person.passengerName());
}

QVariantMap FlowOutAddTask::requestParameters() const
{
    QVariantMap parameters;
    const std::pair<const char *, const QString *> fields[] = {
        {"taskId", &taskId},         {"billNum", &billNum}, {"userid", &userid},
        {"addcommonuse", &addcommonuse}, {"targetroute", &targetroute}, {"comment", &comment},
        {"nextuserpostid", &nextuserpostid}};
    for (const auto &[name, value] : fields) {
        if (!value->isNull())
            parameters.insert(QString::fromLatin1(name), *value);
    }
    return parameters;
}

void FlowOutAddTask::requestJiaqianWithPassenger(const PassengerEntity &person, const QObject *context, ResponseBlock block)
{
    nextuserpostid = nextUserPostIdWithPassenger(person);
    RQHTTPManager::postURL(QStringLiteral("endorseBillWorkFlowActionApp"), requestParameters(), context,
                           [block = std::move(block)](bool success, const ResponseData &response, const RQError &error) {
                               if (block)
                                   block(success, response, error);
                           });
}

#include "moc_FlowOutAddTask.cpp"
