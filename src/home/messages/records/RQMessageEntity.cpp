#include "RQMessageEntity.h"

#include "RQDate.h"
#include "RQHTTPManager.h"

TVX_REGISTER_RECORD(RQMessageEntity)

namespace {
const QString kMessageCheckSuffix = QStringLiteral("，请查看");
} // namespace

void RQMessageEntity::setNotiType(const QString &notiType)
{
    m_notiType = notiType;
    if (!pageStatus.isEmpty())
        return; // the server's page mode wins
    if (notiType == QLatin1String("A") || notiType == QLatin1String("B"))
        pageStatus = QStringLiteral("flowTask");
    else if (notiType == QLatin1String("C") || notiType == QLatin1String("E"))
        pageStatus = QStringLiteral("billView");
    else if (notiType == QLatin1String("U"))
        pageStatus = QStringLiteral("copyTask");
    else
        pageStatus = QStringLiteral("");
}

void RQMessageEntity::setCreateTime(const QString &createTime)
{
    // A time that does not read stays empty rather than becoming the moment of reading, which
    // would show an old message as just received.
    const RQDate date = RQDate::dateWithBestRecognizedDateStringIfAny(createTime);
    m_createTime = date.hasDate() ? date.dateStringWithFormatyyyyMMddHHmmss() : QString();
}

bool RQMessageEntity::isInvoiceCertificate() const
{
    return m_notiType == QLatin1String("W") || m_notiType == QLatin1String("V");
}

void RQMessageEntity::replaceLastText()
{
    if (isInvoiceCertificate())
        info.remove(kMessageCheckSuffix);
}

bool RQMessageEntity::isShowDetail() const
{
    return m_notiType != QLatin1String("A") && m_notiType != QLatin1String("B");
}

bool RQMessageEntity::canShenPi() const
{
    return billTaskInfo.isApprover() && billTaskInfo.billStatus == 1 && billTaskInfo.rejectType == 0;
}

QString RQMessageEntity::stringMemo() const
{
    if (memo.isEmpty())
        return memo;
    return QStringLiteral("“%1”").arg(memo);
}

namespace {

void postMessageAction(const QString &action, const QVariantMap &parameters, const QObject *context,
                       RQMessageEntity::ResponseBlock block, bool handsData)
{
    RQHTTPManager::postURL(action, parameters, context,
                           [block, handsData](bool success, const ResponseData &response, const RQError &error) {
                               if (block)
                                   block(success, handsData ? response.rspData.value() : QJsonValue(), error);
                           });
}

} // namespace

void RQMessageEntity::requestMarkNoticeAsReadResponseBlock(const QObject *context, ResponseBlock block) const
{
    postMessageAction(QStringLiteral("updateNoticeStatusApp"),
                      {{QStringLiteral("msgId"), ID.isNull() ? QStringLiteral("") : ID}}, context, std::move(block), true);
}

void RQMessageEntity::requestUpdateNoticeStatusWithMsgId(const std::optional<QString> &msgId, const QObject *context,
                                                         ResponseBlock block)
{
    QVariantMap parameters;
    if (msgId)
        parameters.insert(QStringLiteral("msgId"), *msgId);
    postMessageAction(QStringLiteral("updateNoticeStatusApp"), parameters, context, std::move(block), false);
}

void RQMessageEntity::requestDeleteNoticeWithMsgId(const std::optional<QString> &msgId, const QObject *context,
                                                   ResponseBlock block)
{
    QVariantMap parameters;
    if (msgId)
        parameters.insert(QStringLiteral("msgId"), *msgId);
    postMessageAction(QStringLiteral("deleteNoticeApp"), parameters, context, std::move(block), true);
}

void RQMessageEntity::requestDeleteUserNoticeRefUserById(const QString &ids, const QObject *context, ResponseBlock block)
{
    postMessageAction(QStringLiteral("deleteUserNoticeRefUserById"), {{QStringLiteral("ids"), ids}}, context,
                      std::move(block), false);
}

void RQMessageEntity::requestChangeUserNoticeStatusById(const QString &ids, const QObject *context, ResponseBlock block)
{
    postMessageAction(QStringLiteral("changeUserNoticeStatus"),
                      {{QStringLiteral("ids"), ids}, {QStringLiteral("status"), QStringLiteral("001")}}, context,
                      std::move(block), false);
}

#include "moc_RQMessageEntity.cpp"
