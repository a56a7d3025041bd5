/*
 * Asks for the bill types of one classification, using the record itself as the request body. The
 * signed-in user supplies the company and account ids; without a user id the block is called
 * before the method returns and nothing is posted.
 */
#include "RQQueryBillTypeApp.h"

#include "RQHTTPManager.h"
#include "RQListReply.h"
#include "UserInfo.h"

TVX_REGISTER_RECORD(RQQueryBillTypeApp)

void RQQueryBillTypeApp::requestQueryBillTypeAppWithBillType(quint32 billClassify, const QObject *context,
                                                             ListBlock block)
{
    const auto user = UserInfo::userInfo();
    RQQueryBillTypeApp body;
    if (user)
        body.corpId = user->corpid;
    if (!user || user->ID.isEmpty()) {
        // Every completion is called: the caller learns that nothing was asked.
        if (block)
            block(false, std::nullopt, RQError::errorWithErrorInf(QStringLiteral("请先登录")));
        return;
    }
    body.accountId = user->ID;
    body.billClassify = QString::number(billClassify);
    // The block is moved into the reply handler here, so it must not be used after this call.
    RQHTTPManager::postURL(QStringLiteral("queryBillTypeApp"), body.jsonDictionary().toVariantMap(), context,
                           RQListReply::to<RQQueryBillTypeInfoList>(std::move(block), RQListReply::notEmpty<RQQueryBillTypeInfoList>));
}

quint32 RQQueryBillTypeApp::typeWithBillClassify(const QString &billClassify)
{
    // The order settles a text that holds both digits: "1,2" and "21" both give 1.
    if (billClassify.contains(QLatin1Char('1')))
        return 1;
    if (billClassify.contains(QLatin1Char('2')))
        return 2;
    return 3;
}

#include "moc_RQQueryBillTypeApp.cpp"
