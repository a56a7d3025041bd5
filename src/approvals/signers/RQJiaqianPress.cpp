#include "RQJiaqianPress.h"

#include "BaseNavigationController.h"
#include "RQAlertJiaqianView.h"
#include "RQHTTPManager.h"
#include "RQJiaQianEntity.h"
#include "RQNotificationCenter.h"
#include "RQProgressHUB.h"
#include "RQScreenRegistry.h"
#include "RQSignPersonViewController.h"
#include "ThirdPartyManager.h"

#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

namespace {

void sendJiaqian(const BillFlowApp &task, qint64 dataType, const PassengerEntity &person, bool backToMe, bool addCommon,
                 QPointer<BaseNavigationController> navigation, QPointer<BaseViewController> picker)
{
    if (dataType == RQJiaqianPress::FieldListBill && navigation && picker)
        navigation->popViewControllerAnimated(true);
    RQJiaQianEntity entity;
    entity.businessKey = task.billNo;
    entity.signModel = backToMe ? QStringLiteral("0") : QStringLiteral("1");
    entity.assignee = RQJiaQianEntity::assigneeWithEmployeeId(person.empid);
    entity.addCommonuse = addCommon ? QStringLiteral("true") : QStringLiteral("false");
    RQProgressHUB::showLoadingWithText(QString());
    const QString billNo = task.billNo;
    entity.requestJiaqianResponseBlock(nullptr, [billNo, dataType, navigation](bool success, const ResponseData &,
                                                                                const RQError &error) {
        if (!success) {
            RQProgressHUB::showWithText(error.domain());
            return;
        }
        RQProgressHUB::showWithText(QStringLiteral("加签成功"));
        RQNotificationCenter::postNotificationName(QStringLiteral("kNotificationTripPlanChanged"), billNo);
        if (dataType == RQJiaqianPress::FieldListBill) {
            RQNotificationCenter::postNotificationName(QStringLiteral("kNotificationAttachmentChanged"), billNo);
        } else if (navigation) {
            const QList<BaseViewController *> stack = navigation->viewControllers();
            if (stack.size() >= 3)
                navigation->popToViewController(stack.at(stack.size() - 3), true);
        }
    });
}

} // namespace

void RQJiaqianPress::pressJiaqianWithBillFlow(const BillFlowApp &task, qint64 dataType, BaseNavigationController *navigation)
{
    if (const std::optional<RQError> refusal = task.canJiaqian()) {
        RQProgressHUB::showWithText(refusal->domain());
        return;
    }
    if (!navigation)
        return;
    QPointer<BaseNavigationController> nav(navigation);
    // The picker, once made: the check's request lives as long as it does.
    auto guardedPicker = std::make_shared<QPointer<BaseViewController>>();
    const std::function<void(const QVariantMap &)> chosen = [task, dataType, nav, guardedPicker](const QVariantMap &dictionary) {
        const std::optional<PassengerEntity> person = BaseEntity::dataWithJsonDictonary<PassengerEntity>(dictionary);
        if (!person)
            return;
        RQProgressHUB::showLoadingWithText(QStringLiteral("校验中..."));
        const QPointer<BaseViewController> picker = *guardedPicker;
        RQHTTPManager::postURL(
            QStringLiteral("existEndorserApp"),
            {{QStringLiteral("userId"), person->empid}, {QStringLiteral("businessKey"), task.billNo}}, picker,
            [task, dataType, nav, picker, person = *person](bool success, const ResponseData &reply, const RQError &error) {
                RQProgressHUB::dismiss();
                auto *dialog = new RQAlertJiaqianView();
                // The check never stops the add. A refusal, or why no answer came, is the dialog's
                // note above the choices; a passing check notes its message on a trip plan's bar
                // only, a bill's dialog then has no note.
                dialog->setApproverText(success ? (dataType == RQJiaqianPress::TripPlan ? reply.rspMsg : QString())
                                                : error.domain());
                ThirdPartyManager::logEventID(QStringLiteral("operation_bill_addapproval"), QStringLiteral("单据加签"));
                dialog->showWithBlock([task, dataType, nav, picker, person](bool backToMe, bool addCommon) {
                    sendJiaqian(task, dataType, person, backToMe, addCommon, nav, picker);
                });
            });
    };
    // The applicant cannot sign their own bill: the picker refuses them by this id.
    BaseViewController *picker = RQScreenRegistry::makeScreen(
        RQSignPersonViewController::kScreenName,
        {{QStringLiteral("billNumber"), task.billNo}, {QStringLiteral("userId"), task.reqUserId}, {QStringLiteral("block"), QVariant::fromValue(chosen)}});
    if (!picker) {
        RQProgressHUB::showWithText(RQScreenRegistry::kUnavailableText);
        return;
    }
    *guardedPicker = picker;
    navigation->pushViewController(picker, true);
}
