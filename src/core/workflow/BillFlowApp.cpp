/*
 * Turns the server's text codes for a workflow task into numbers, works out how the signed-in
 * employee stands to the bill and which actions are open, and posts the approval requests. The
 * setters keep the raw text beside the derived number, and the checks draw on both: canJiaqian and
 * canTuihui use the numbers, isApprovoving the raw flag. The requests are static and pass the
 * caller's block to RQHTTPManager; the bill query wraps it to read a task from the reply first.
 */
#include "BillFlowApp.h"

#include "RQHTTPManager.h"
#include "UserInfo.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QJsonDocument>

TVX_REGISTER_RECORD(BillFlowApp)

void BillFlowApp::setStatus(const QString &status)
{
    m_status = status;
    static const QStringList states = {QStringLiteral("start"),    QStringLiteral("active"),  QStringLiteral("back"),
                                       QStringLiteral("cancel"),   QStringLiteral("complete"), QStringLiteral("endorse"),
                                       QStringLiteral("nohandle")};
    // indexOf gives -1 for a text not in the list, so adding 1 makes it 0, while "back" at index 2
    // becomes 3. The order of the list is therefore the numbering: a new state put anywhere but at
    // the end shifts the numbers after it.
    billFlowType = states.indexOf(status) + 1;
}

void BillFlowApp::setFlag(const QString &flag)
{
    m_flag = flag;
    // These are substring tests, so "bycancel" counts as "cancel" and gives 1. Their order decides
    // when a flag matches several: one holding both "back" and "cancel" gives 2.
    if (flag.contains(QLatin1String("back")))
        rejectType = 2;
    else if (flag.contains(QLatin1String("cancel")))
        rejectType = 1;
    else if (flag.contains(QLatin1String("signReject")))
        rejectType = 3;
    else
        rejectType = 0;
}

void BillFlowApp::setPattern(const QString &pattern)
{
    m_pattern = pattern;
    // An empty pattern ends up as 2, not 0; the field holds 0 by default only until this setter
    // runs.
    if (pattern == QLatin1String("0"))
        billPatternType = 0;
    else if (pattern == QLatin1String("1"))
        billPatternType = 1;
    else
        billPatternType = 2;
}

void BillFlowApp::setBackType(const QString &backType)
{
    m_backType = backType;
    if (backType == QLatin1String("002"))
        tuihuiType = 1;
    else if (backType == QLatin1String("001"))
        tuihuiType = 2;
    else
        tuihuiType = 0;
}

namespace {
// Empty when nobody is signed in. Callers test for that before comparing, because an empty id
// would equal a bill field that is empty too.
QString signedInEmployeeId()
{
    const auto user = UserInfo::userInfo();
    return user ? user->employeeId : QString();
}
} // namespace

QStringList BillFlowApp::assigneeIds(const QString &assignee)
{
    // The class also holds the full-width comma and semicolon, and the + takes a run of separators
    // as one: "E1, E2；E3" gives E1, E2 and E3.
    static const QRegularExpression separators(QStringLiteral("[,;，；\\s]+"));
    return assignee.split(separators, Qt::SkipEmptyParts);
}

bool BillFlowApp::isApprover() const
{
    const QString me = signedInEmployeeId();
    return !me.isEmpty() && assigneeIds(assignee).contains(me);
}

quint64 BillFlowApp::taskTypeCompareWithApplicantId(const QString &applicantId, const QString &creatId)
{
    // A bill made for oneself leaves here with 0, before the user is looked up. With applicant
    // "E2" and creator "E1", E2 gets 2 and E1 gets 1.
    if (applicantId.isEmpty() || applicantId == creatId)
        return 0;
    const QString me = signedInEmployeeId();
    if (me.isEmpty())
        return 0;
    if (applicantId == me)
        return 2;
    if (creatId == me)
        return 1;
    return 0;
}

bool BillFlowApp::isCreater() const
{
    const QString me = signedInEmployeeId();
    // Needed for a bill made for oneself, where the comparison below gives 0. That comparison in
    // turn lets in the applicant of a bill somebody else created.
    if (!me.isEmpty() && createrId == me)
        return true;
    return taskTypeCompareWithApplicantId(reqUserId, createrId) != 0;
}

bool BillFlowApp::isAppoverAndCreater() const
{
    if (!isCreater() || !isApprover())
        return false;
    // Holding both roles is not enough: the bill's department must also be the user's own. The
    // user is fetched again because the helper hands out only the id.
    const auto user = UserInfo::userInfo();
    return user && reqDept == user->depatementId;
}

bool BillFlowApp::isApprovoving() const
{
    // With any status but 1 the flag is not looked at. At 1 the raw flag is compared whole, unlike
    // the substring tests in setFlag, so "bycancel" gives false here but "cancel" gives true.
    if (billStatus != 1)
        return true;
    return m_flag != QLatin1String("bycancel") && m_flag != QLatin1String("back") && m_flag != QLatin1String("signReject");
}

std::optional<RQError> BillFlowApp::canJiaqian() const
{
    // The first reason that applies is the one shown: a returned task that also has added signers
    // gets the message about the return.
    if (rejectType == 2)
        return RQError::errorWithErrorInf(QStringLiteral("退回的单据，不能加签"));
    if (endorse)
        return RQError::errorWithErrorInf(QStringLiteral("加签的单据，不能再次加签"));
    if (billPatternType == 1)
        return RQError::errorWithErrorInf(QStringLiteral("会签的单据，不能加签"));
    return std::nullopt;
}

std::optional<RQError> BillFlowApp::canTuihui() const
{
    if (rejectType == 2)
        return RQError::errorWithErrorInf(QStringLiteral("退回的单据，不能再次被退回"));
    if (endorse)
        return RQError::errorWithErrorInf(QStringLiteral("所选单据为加签的单据，请进入单据详情页进行处理"));
    if (billPatternType == 1)
        return RQError::errorWithErrorInf(QStringLiteral("所选单据为会签的单据，请进入单据详情页进行处理"));
    // Tested last, so a counter-signed task at the start node gets the counter-sign message, which
    // sends the user to the detail page.
    if (nodeIdIsEqualToStart())
        return RQError::errorWithErrorInf(QStringLiteral("所选单据为开始环节，不能被退回"));
    return std::nullopt;
}

void BillFlowApp::requestAgreeBillWithBussinessKeys(const QStringList &mainIds, const QString &, const QString &comment,
                                                    const QObject *context, ResponseBlock block)
{
    // With no bills nothing is posted, and the block runs inside this call, before it returns.
    if (mainIds.isEmpty()) {
        if (block)
            block(false, ResponseData(), RQError::errorWithErrorInf(QStringLiteral("参数不正确")));
        return;
    }
    // The ids travel as JSON text in a single parameter: A and B become ["A","B"].
    const QByteArray ids = QJsonDocument(QJsonArray::fromStringList(mainIds)).toJson(QJsonDocument::Compact);
    QVariantMap parameters;
    parameters.insert(QStringLiteral("mainIdJsonstr"), QString::fromUtf8(ids));
    parameters.insert(QStringLiteral("comment"), comment.isEmpty() ? QStringLiteral("同意") : comment);
    RQHTTPManager::postURL(QStringLiteral("batchApproval"), parameters, context, std::move(block));
}

void BillFlowApp::requestBoHuiBill(const BillFlowApp &task, const std::optional<QString> &comment,
                                   const QObject *context, ResponseBlock block)
{
    QVariantMap parameters;
    // Only a null number leaves the key out; an empty one that is not null is still sent as empty
    // text.
    if (!task.billNo.isNull())
        parameters.insert(QStringLiteral("businessKey"), task.billNo);
    // The default stands in only for an absent comment. An empty one goes out empty, unlike in the
    // batch approval, where it is replaced.
    parameters.insert(QStringLiteral("comment"), comment.value_or(QStringLiteral("驳回")));
    RQHTTPManager::postURL(QStringLiteral("approvalRejectedApp"), parameters, context, std::move(block));
}

void BillFlowApp::requestQueryBillFlowAppWithBillnumber(const QString &billNumber, const QObject *context,
                                                        TaskBlock block)
{
    RQHTTPManager::postURL(QStringLiteral("queryBillFlowApp"), {{QStringLiteral("businessKey"), billNumber}}, context,
                           [block](bool success, const ResponseData &response, const RQError &error) {
                               if (!block)
                                   return;
                               if (!success) {
                                   block(false, std::nullopt, error);
                                   return;
                               }
                               // Success is reported only when a task could be read, so a block
                               // called with true can rely on the task being there. A reply
                               // without one gives false, together with the error as it arrived.
                               const std::optional<BillFlowApp> task = BaseEntity::dataWithResponseData<BillFlowApp>(response);
                               block(task.has_value(), task, error);
                           });
}

void BillFlowApp::requestApprovalAgreeWithDict(const QVariantMap &parameters, const QObject *context, ResponseBlock block)
{
    RQHTTPManager::postURL(QStringLiteral("billSkipWorkFlowActionApp"), parameters, context, std::move(block));
}

void BillFlowApp::requestTuihuiBillWithBussinessKey(const QString &businessKey, bool isZhituiOrZhujiTui,
                                                    const std::optional<QString> &comment, const QObject *context,
                                                    ResponseBlock block)
{
    QVariantMap parameters;
    if (!businessKey.isNull())
        parameters.insert(QStringLiteral("businessKey"), businessKey);
    parameters.insert(QStringLiteral("comment"), comment.value_or(QStringLiteral("退回")));
    // The same codes that setBackType reads: true sends "001", which it would turn into 2, and
    // false sends "002", which it would turn into 1.
    parameters.insert(QStringLiteral("backType"), isZhituiOrZhujiTui ? QStringLiteral("001") : QStringLiteral("002"));
    RQHTTPManager::postURL(QStringLiteral("backBillWorkFlowActionApp"), parameters, context, std::move(block));
}

void BillFlowApp::requestDeleteBill(const BillFlowApp &task, const QObject *context, ResponseBlock block)
{
    QVariantMap parameters;
    // Number and id are each left out when null, independently of one another.
    if (!task.billNo.isNull())
        parameters.insert(QStringLiteral("businessKey"), task.billNo);
    if (!task.billId.isNull())
        parameters.insert(QStringLiteral("billId"), task.billId);
    RQHTTPManager::postURL(QStringLiteral("deleteBillFormApp"), parameters, context, std::move(block));
}

void BillFlowApp::requestCopyOfApproval(const BillFlowApp &task, const QStringList &employeeIds, const QObject *context,
                                        ResponseBlock block)
{
    // Blank ids are dropped before joining so the text has no empty places: "E1", "" and "E2"
    // become "E1,E2". If none remain, senduserid is still sent, as empty text.
    QStringList present;
    for (const QString &id : employeeIds) {
        if (!id.isEmpty())
            present << id;
    }
    QVariantMap parameters{{QStringLiteral("senduserid"), present.join(QLatin1Char(','))}};
    if (!task.billNo.isNull())
        parameters.insert(QStringLiteral("billnumber"), task.billNo);
    RQHTTPManager::postURL(QStringLiteral("copyOfApprovalApp"), parameters, context, std::move(block));
}

#include "moc_BillFlowApp.cpp"
