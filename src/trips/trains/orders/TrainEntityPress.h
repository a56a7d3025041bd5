#pragma once

#include "BaseNavigationController.h"
#include "TripNodeRequests.h"

// The screen-facing forms of a train ticket's order operations: they ask first (the refund
// reason, the withdrawal question), show progress and the server's answer through the HUD, then
// hand the answer on unchanged. TripNodeRequests only sends.
class TrainEntityPress
{
public:
    using ResponseBlock = TripNodeRequests::ResponseBlock;

    // The refund reason ("退票事由", at most 100 characters), "退票中..." while
    // "trainRefundApplyApp" is on its way. Cancelling the reason sends nothing and calls nothing.
    static void pressTuipiao(const TrainEntity &train, const QObject *context, ResponseBlock block);
    // "温馨提示" / "您确定要撤销改签中的火车票吗?" with "取消" and "确定"; "确定" sends
    // "revokeTrainChangeApplyApp" behind "撤销改签中...".
    static void pressCancelGaiqian(const TrainEntity &train, const QObject *context, ResponseBlock block);
    // The ticket's rules page "取票、退改签说明" for its rules link.
    static void showRule(const TrainEntity &train, BaseNavigationController *navigation);
};
