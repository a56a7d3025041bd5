#include "DemoMessageDesk.h"

#include "DemoEnvelope.h"
#include "DemoHttpRequest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>
#include <algorithm>

namespace {

const QString kNoticeListAction = QStringLiteral("queryUserNoticeApp");
const QString kMyMessageListAction = QStringLiteral("queryUserNoticeMessage");
const QString kNoticeReadAction = QStringLiteral("updateNoticeStatusApp");
const QString kNoticeDeleteAction = QStringLiteral("deleteNoticeApp");
const QString kMyMessageDeleteAction = QStringLiteral("deleteUserNoticeRefUserById");
const QString kMyMessageStatusAction = QStringLiteral("changeUserNoticeStatus");
// The approval bar of a message acts on the message's workflow task.
const QString kAgreeAction = QStringLiteral("batchApproval");
const QString kRejectAction = QStringLiteral("approvalRejectedApp");
const QString kReturnAction = QStringLiteral("backBillWorkFlowActionApp");

QJsonObject withFormKind(QJsonObject row, const DemoBillLedger &bills)
{
    const QString mainId = row.value(QLatin1String("main_id")).toString();
    const QString number = row.value(QLatin1String("billnumber")).toString();
    for (const DemoBillLedger::Bill &bill : bills.bills()) {
        if ((!mainId.isEmpty() && bill.mainId == mainId) || (!number.isEmpty() && bill.billNo == number)) {
            if (bill.data.value(QLatin1String("fieldForm")).toBool())
                row.insert(QStringLiteral("formKind"), QStringLiteral("fieldList"));
            break;
        }
    }
    return row;
}

bool isUnreadNotice(const QJsonObject &row)
{
    return row.value(QLatin1String("readFlag")).toVariant().toString() == QLatin1String("0");
}

} // namespace

bool DemoMessageDesk::handles(const QString &action) const
{
    static const QStringList actions = {kNoticeListAction,      kMyMessageListAction,   kNoticeReadAction,
                                        kNoticeDeleteAction,    kMyMessageDeleteAction, kMyMessageStatusAction,
                                        kAgreeAction,           kRejectAction,          kReturnAction};
    return actions.contains(action);
}

DemoMessageDesk::Box &DemoMessageDesk::box(const QString &loginName, const DemoFixtures &fixtures)
{
    const QString key = loginName.toLower();
    auto found = m_boxes.find(key);
    if (found != m_boxes.end())
        return found.value();
    Box fresh;
    for (const QJsonValue &row : fixtures.object(MessagesFixture).value(QLatin1String("messages")).toArray()) {
        fresh.notices.append(row.toObject());
        fresh.myMessages.append(row.toObject());
    }
    return m_boxes.insert(key, fresh).value();
}

QJsonObject DemoMessageDesk::page(const QList<QJsonObject> &rows, const DemoHttpRequest &request,
                                  const DemoBillLedger &bills)
{
    const int pageNum = std::max(1, request.field(QStringLiteral("pageNum")).toInt());
    const int pageSize = std::max(1, request.field(QStringLiteral("pageSize")).toInt());
    QJsonArray data;
    for (qsizetype i = qsizetype(pageNum - 1) * pageSize; i < rows.size() && data.size() < pageSize; ++i)
        data.append(withFormKind(rows.at(i), bills));
    return QJsonObject{{QStringLiteral("total"), double(rows.size())}, {QStringLiteral("data"), data}};
}

QJsonObject DemoMessageDesk::answer(const QString &action, const DemoHttpRequest &request, const QString &loginName,
                                    const DemoFixtures &fixtures, const DemoBillLedger &bills)
{
    if (loginName.isEmpty())
        return DemoEnvelope::failure(DemoEnvelope::SessionInvalid, QStringLiteral("登录已失效，请重新登录"));
    Box &messages = box(loginName, fixtures);
    const bool hasId = request.hasField(QStringLiteral("msgId"));
    const QString msgId = request.field(QStringLiteral("msgId"));
    const QString ids = request.field(QStringLiteral("ids"));

    if (action == kNoticeListAction) {
        const bool unread = request.field(QStringLiteral("readFlag")) == QLatin1String("0");
        QList<QJsonObject> rows;
        for (const QJsonObject &row : std::as_const(messages.notices)) {
            if (isUnreadNotice(row) == unread)
                rows.append(row);
        }
        return DemoEnvelope::success(page(rows, request, bills));
    }
    if (action == kMyMessageListAction)
        return DemoEnvelope::success(page(messages.myMessages, request, bills));

    if (action == kNoticeReadAction) {
        int changed = 0;
        for (QJsonObject &row : messages.notices) {
            if ((!hasId || row.value(QLatin1String("id")).toString() == msgId) && isUnreadNotice(row)) {
                row.insert(QStringLiteral("readFlag"), QStringLiteral("1"));
                ++changed;
            }
        }
        if (hasId && changed == 0)
            return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("通知不存在或已读"));
        return DemoEnvelope::success(QJsonValue(), QStringLiteral("操作成功"));
    }
    if (action == kNoticeDeleteAction) {
        // One message by its id, or every read one without an id.
        const qsizetype before = messages.notices.size();
        messages.notices.erase(std::remove_if(messages.notices.begin(), messages.notices.end(),
                                              [&](const QJsonObject &row) {
                                                  return hasId ? row.value(QLatin1String("id")).toString() == msgId
                                                               : !isUnreadNotice(row);
                                              }),
                               messages.notices.end());
        if (hasId && before == messages.notices.size())
            return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("通知不存在"));
        return DemoEnvelope::success(QJsonValue(), QStringLiteral("删除成功"));
    }
    if (action == kAgreeAction || action == kRejectAction || action == kReturnAction) {
        // The task leaves approval: agreed (status 2), or rejected or returned (3); its messages
        // lose the bar.
        QStringList mainIds;
        for (const QJsonValue &id : QJsonDocument::fromJson(request.field(QStringLiteral("mainIdJsonstr")).toUtf8()).array())
            mainIds << id.toString();
        const QString billNo = request.field(QStringLiteral("businessKey"));
        int done = 0;
        for (QList<QJsonObject> *rows : {&messages.notices, &messages.myMessages}) {
            for (QJsonObject &row : *rows) {
                QJsonObject task = row.value(QLatin1String("billTaskInfo")).toObject();
                if (task.isEmpty())
                    continue;
                const bool named = action == kAgreeAction ? mainIds.contains(task.value(QLatin1String("id")).toString())
                                                          : task.value(QLatin1String("billNo")).toString() == billNo;
                if (!named)
                    continue;
                task.insert(QStringLiteral("billStatus"), action == kAgreeAction ? 2 : 3);
                row.insert(QStringLiteral("billTaskInfo"), task);
                ++done;
            }
        }
        if (done == 0)
            return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("待办任务不存在或已处理"));
        return DemoEnvelope::success(QJsonValue(), action == kAgreeAction    ? QStringLiteral("审批成功")
                                                   : action == kReturnAction ? QStringLiteral("退回成功")
                                                                             : QStringLiteral("驳回成功"));
    }
    if (action == kMyMessageDeleteAction) {
        const qsizetype before = messages.myMessages.size();
        messages.myMessages.erase(std::remove_if(messages.myMessages.begin(), messages.myMessages.end(),
                                                 [&](const QJsonObject &row) {
                                                     return row.value(QLatin1String("id")).toString() == ids;
                                                 }),
                                  messages.myMessages.end());
        if (before == messages.myMessages.size())
            return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("消息不存在"));
        return DemoEnvelope::success(QJsonValue(), QStringLiteral("删除成功"));
    }
    // changeUserNoticeStatus
    for (QJsonObject &row : messages.myMessages) {
        if (row.value(QLatin1String("id")).toString() == ids) {
            if (request.field(QStringLiteral("status")) == QLatin1String("001"))
                row.insert(QStringLiteral("readFlag"), QStringLiteral("1"));
            return DemoEnvelope::success(QJsonValue(), QStringLiteral("操作成功"));
        }
    }
    return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("消息不存在"));
}
