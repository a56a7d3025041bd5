/*
 * Takes a train ticket's refund and rebook withdrawal through one path: a question, a blocking
 * progress text, the request, then the answer, which showingAnswer puts in the HUD before the
 * caller gets it. The context object stands for the screen that asked, and once it is destroyed a
 * confirmed question sends nothing. The rules page needs none of this and is a plain push through
 * the screen registry.
 */
#include "TrainEntityPress.h"

#include "AlertViewController.h"
#include "PlaceholderTextView.h"
#include "RQAlertTextView.h"
#include "RQCustomAlertView.h"
#include "RQProgressHUB.h"
#include "RQScreenRegistry.h"
#include "TrainScreens.h"

#include <QPointer>

namespace {

// The server's answer in the HUD (none dismisses it), then to the caller as it came.
TrainEntityPress::ResponseBlock showingAnswer(TrainEntityPress::ResponseBlock block)
{
    // The block may be empty: the progress text is still replaced or closed then, and just the
    // hand-over is skipped.
    return [block = std::move(block)](bool success, const ResponseData &response, const RQError &error) {
        RQProgressHUB::showWithText(success ? QString() : error.domain());
        if (block)
            block(success, response, error);
    };
}

} // namespace

void TrainEntityPress::pressTuipiao(const TrainEntity &train, const QObject *context, ResponseBlock block)
{
    RQProgressHUB::dismiss();
    auto *alert = new RQCustomAlertView();
    alert->setObjectName(QStringLiteral("trainRefundReason"));
    // The screen may go while the alert is open, so the guard is checked before the raw context is
    // used. A null context is another case: nothing was there to be lost, and the request goes
    // out. The ticket is captured by value for the same reason.
    QPointer<const QObject> owner(context);
    alert->setAlertViewBlock([train, owner, context, block](qint64, qint64, const QString &reason) {
        if (context && !owner)
            return;
        RQProgressHUB::showNoInteractionsLoadingWithText(QStringLiteral("退票中..."));
        TripNodeRequests::requestTuipiaoWithReason(train, reason, context, showingAnswer(block));
    });
    alert->showWithType(2);
}

void TrainEntityPress::pressCancelGaiqian(const TrainEntity &train, const QObject *context, ResponseBlock block)
{
    QPointer<const QObject> owner(context);
    AlertViewController *alert = AlertViewController::alertWithTitle(
        QStringLiteral("温馨提示"), QStringLiteral("您确定要撤销改签中的火车票吗?"), QStringLiteral("取消"), QStringLiteral("确定"),
        [train, owner, context, block](AlertAction *) {
            if (context && !owner)
                return;
            RQProgressHUB::showNoInteractionsLoadingWithText(QStringLiteral("撤销改签中..."));
            TripNodeRequests::requestCancelGaiqian(train, context, showingAnswer(block));
        });
    alert->setObjectName(QStringLiteral("trainCancelGaiqianQuestion"));
    alert->messageLabel()->setAlignment(Qt::AlignCenter);
    alert->show();
}

void TrainEntityPress::showRule(const TrainEntity &train, BaseNavigationController *navigation)
{
    RQScreenRegistry::pushScreen(navigation, TrainScreens::kTrainTips, {{QStringLiteral("urlString"), train.rule}});
}
