#pragma once

#include "RQError.h"

#include <QJsonValue>
#include <functional>

class QObject;

// The two further home actions of the request singleton; the home page itself goes through
// UserMainPageData.
class RQHTTPRequestHome
{
public:
    using ResponseBlock = std::function<void(bool success, const QJsonValue &data, const RQError &error)>;

    // "queryUserTripItemApp" with "deptid" (the department in use, "" when none); the block
    // gets the reply's rspData.
    static void requestUserTripItemWithResponseBlock(const QObject *context, ResponseBlock block);
    // "queryUnreadNoticeCountApp"; the block gets "total" of the reply's rspData.
    static void requestUnReadNotificationCountWithResponseBlock(const QObject *context, ResponseBlock block);
};
