#pragma once

#include "RQError.h"

#include <QJsonValue>
#include <QObject>
#include <functional>
#include <optional>

// Today's cancelled car orders of the user ("checkCancelCount"): five or more and no car may be
// booked today.
class RQCarCancelCount
{
public:
    static constexpr qint64 kMaxCancellations = 5;
    static inline const QString kTooManyText = QStringLiteral("您当日取消次数超过5次,无法使用租车");
    static inline const QString kFailedText = QStringLiteral("租车订单取消次数请求失败,请重试");

    // The count as text; a reply without a count fails with no text.
    using CountBlock = std::function<void(bool success, const QString &count, const RQError &error)>;
    static void requestCarCheckCancelCount(const QObject *context, CountBlock block);
    // The count a reply's rspData carries (a number or its text); none when it carries none or
    // one no whole number holds (1e30, -1e300).
    static std::optional<qint64> countOfReply(const QJsonValue &rspData);
};
