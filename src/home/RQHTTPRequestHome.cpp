/*
 * Posts two queries for the home page and hands the caller's block just the part of the reply it
 * needs. The success flag and the error are passed on unchanged, and an empty block is allowed.
 */
#include "RQHTTPRequestHome.h"

#include "RQHTTPManager.h"
#include "UserInfo.h"

#include <QJsonObject>

void RQHTTPRequestHome::requestUserTripItemWithResponseBlock(const QObject *context, ResponseBlock block)
{
    const auto user = UserInfo::userInfo();
    // A missing user or a null department becomes an empty text, so the parameter is sent either
    // way.
    const QString deptid = user && !user->depatementId.isNull() ? user->depatementId : QStringLiteral("");
    RQHTTPManager::postURL(QStringLiteral("queryUserTripItemApp"), {{QStringLiteral("deptid"), deptid}}, context,
                           [block](bool success, const ResponseData &response, const RQError &error) {
                               if (block)
                                   block(success, response.rspData, error);
                           });
}

void RQHTTPRequestHome::requestUnReadNotificationCountWithResponseBlock(const QObject *context, ResponseBlock block)
{
    RQHTTPManager::postURL(QStringLiteral("queryUnreadNoticeCountApp"), QVariantMap(), context,
                           [block](bool success, const ResponseData &response, const RQError &error) {
                               // Data that is no object, or has no total, gives an undefined value
                               // here, not a zero.
                               if (block)
                                   block(success, response.rspData.toObject().value(QLatin1String("total")), error);
                           });
}
