#pragma once

#include "CarEntity.h"
#include "RQHTTPManager.h"
#include "TrainEntity.h"

#include <functional>

// The order operations a trip node sends: a train ticket's refund and the withdrawal of its
// pending rebook, a car order's cancellation, its resend and its settlement. Answers come on the
// GUI thread through the request road, unchanged.
class TripNodeRequests
{
public:
    using ResponseBlock = RQHTTPManager::ResponseBlock;
    // Asks the user a two-button question ("否" / "是") and reports the answer; the screens
    // show an alert, tests answer directly.
    using Confirmation = std::function<void(const QString &title, const QString &message, std::function<void(bool yes)> answer)>;

    static void requestTuipiaoWithReason(const TrainEntity &train, const std::optional<QString> &reason, const QObject *context,
                                         ResponseBlock block);
    static void requestCancelGaiqian(const TrainEntity &train, const QObject *context, ResponseBlock block);

    // Cancels a placed car order. When the server answers "flag" 1 it asks first ("取消提示",
    // its "msg" and " 本次是否还要取消?"); "是" sends the same request with "confirm" "1", "否"
    // reports failure with no reply and no error.
    static void requestCancelCarOrderAfter(const CarEntity &car, const Confirmation &confirm, const QObject *context,
                                           ResponseBlock block);
    static void requestCarTryAgain(const CarEntity &car, const QObject *context, ResponseBlock block);
    static void requestCarOrderCost(const CarEntity &car, const QObject *context, ResponseBlock block);
};
