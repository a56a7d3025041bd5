#include "BillFlowApp.h"

#include "RQHTTPManager.h"
#include "UserInfo.h"

#include <QJsonArray>
#include <QJsonDocument>

TVX_REGISTER_RECORD(BillFlowApp)

void BillFlowApp::setStatus(const QString &status)
{
    m_status = status;
    static const QStringList states = {QStringLiteral("start"),    QStringLiteral("active"),  QStringLiteral("back"),
                                       QStringLiteral("cancel"),   QStringLiteral("complete"), QStringLiteral("endorse"),
                                       QStringLiteral("nohandle")};
    billFlowType = states.indexOf(status) + 1;
}

void BillFlowApp::setFlag(const QString &flag)
{
    m_flag = flag;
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

bool BillFlowApp::isApprover() const
{
    const auto user = UserInfo::userInfo();
    if (!user || user->employeeId.isEmpty())
        return false;
    return assignee.contains(user->employeeId);
}

std::optional<RQError> BillFlowApp::canTuihui() const
{
    if (rejectType == 2)
        return RQError::errorWithErrorInf(QStringLiteral("退回的单据，不能再次被退回"));
    if (endorse)
        return RQError::errorWithErrorInf(QStringLiteral("所选单据为加签的单据，请进入单据详情页进行处理"));
    if (billPatternType == 1)
        return RQError::errorWithErrorInf(QStringLiteral("所选单据为会签的单据，请进入单据详情页进行处理"));
    if (nodeIdIsEqualToStart())
        return RQError::errorWithErrorInf(QStringLiteral("所选单据为开始环节，不能被退回"));
    return std::nullopt;
}

void BillFlowApp::requestAgreeBillWithBussinessKeys(const QStringList &mainIds, const QString &, const QString &comment,
                                                    const QObject *context, ResponseBlock block)
{
    if (mainIds.isEmpty()) {
        if (block)
            block(false, ResponseData(), RQError::errorWithErrorInf(QStringLiteral("参数不正确")));
        return;
    }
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
    if (!task.billNo.isNull())
        parameters.insert(QStringLiteral("businessKey"), task.billNo);
    parameters.insert(QStringLiteral("comment"), comment.value_or(QStringLiteral("驳回")));
    RQHTTPManager::postURL(QStringLiteral("approvalRejectedApp"), parameters, context, std::move(block));
}

#include "moc_BillFlowApp.cpp"
