#include "FlightOrderPrompts.h"

#include "AlertAction.h"
#include "AlertLabelView.h"
#include "AlertViewController.h"
#include "BaseNavigationController.h"
#include "BaseViewController.h"
#include "RQAlertView.h"
#include "RQProgressHUB.h"
#include "ThirdPartyManager.h"

#include <QPointer>

void FlightOrderPrompts::showTuigaiqianRolesWindow(const FlightsEntity &flight, const QObject *context)
{
    showTuigaiqianRolesWindowWithFlightsEntity({flight}, context);
}

void FlightOrderPrompts::showTuigaiqianRolesWindowWithFlightsEntity(const QList<FlightsEntity> &flights, const QObject *context)
{
    ThirdPartyManager::logEventID(QStringLiteral("click_ticketrule_btn"), QStringLiteral("点击退改签规则按钮"));
    if (flights.isEmpty())
        return;
    const FlightsEntity first = flights.first();
    if (!first.isChinaOutFlight()) {
        AlertLabelView::showWithTitle(first.tuigaiqianDisplayText(), FlightOrderRequests::domesticRulesText(flights));
        return;
    }
    RQProgressHUB::showNoInteractionsLoadingWithText(QStringLiteral("加载中..."));
    FlightOrderRequests::requestIntlTicketRules(first, context, [first](bool success, const ResponseData &response, const RQError &error) {
        if (!RQProgressHUB::endRequest(success, error))
            return;
        AlertLabelView::showWithTitle(first.tuigaiqianDisplayText(), FlightOrderRequests::intlRulesText(response.rspData.toObject(), first));
    });
}

void FlightOrderPrompts::pressCancelGaiqian(const FlightsEntity &flight, const QObject *context, FlightOrderRequests::ResponseBlock block)
{
    const QPointer<const QObject> guard(context);
    auto *cancel = AlertAction::actionWithTitle(QStringLiteral("取消"), 0, AlertAction::Handler());
    auto *confirm = AlertAction::actionWithTitle(QStringLiteral("确定"), 0, [flight, guard, context, block](AlertAction *) {
        if (context && !guard)
            return; // whoever asked has gone
        RQProgressHUB::showNoInteractionsLoadingWithText(QStringLiteral("撤销改签中..."));
        FlightOrderRequests::requestCancelGaiqian(flight, context, [block](bool success, const ResponseData &response, const RQError &error) {
            if (error.domain().isEmpty())
                RQProgressHUB::dismiss();
            else
                RQProgressHUB::showWithText(error.domain());
            if (block)
                block(success, response, error);
        });
    });
    AlertViewController *alert = AlertViewController::alertWithTitle(QStringLiteral("温馨提示"), QStringLiteral("您确定要撤销改签中的机票吗?"), {cancel, confirm});
    alert->setObjectName(QStringLiteral("cancelGaiqianAlert"));
    alert->show();
}

void FlightOrderPrompts::askReturnHome(BaseViewController *screen)
{
    QPointer<BaseViewController> self(screen);
    AlertViewController *alert = AlertViewController::alertWithTitle(QStringLiteral("提示"), QStringLiteral("确定要直接退回首页?"),
                                                                     QStringLiteral("取消"), QStringLiteral("确定"), [self](AlertAction *) {
                                                                         if (self && self->navigationController())
                                                                             self->navigationController()->popToRootViewControllerAnimated(true);
                                                                     });
    alert->show();
}
