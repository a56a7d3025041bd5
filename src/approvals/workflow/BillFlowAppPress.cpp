#include "BillFlowAppPress.h"

#include "RQAlertTuihuiView.h"
#include "RQNotificationCenter.h"
#include "RQProgressHUB.h"

#include <QPointer>

void BillFlowAppPress::pressAgreeBillButtonWithBillFlowArray(const QList<BillFlowApp> &tasks, const QString &comment,
                                                             const QObject *context, ResponseBlock block)
{
    if (tasks.isEmpty()) {
        if (block)
            block(false, ResponseData(), RQError::errorWithErrorInf(QStringLiteral("参数错误")));
        return;
    }
    QStringList mainIds;
    for (const BillFlowApp &task : tasks) {
        if (!task.ID.isEmpty())
            mainIds << task.ID;
    }
    RQProgressHUB::showNoInteractionsLoadingWithText(QStringLiteral("处理中..."));
    const QVariant billNo = tasks.size() == 1 ? QVariant(tasks.first().billNo) : QVariant();
    BillFlowApp::requestAgreeBillWithBussinessKeys(
        mainIds, tasks.first().taskId, comment, context,
        [billNo, block](bool success, const ResponseData &response, const RQError &error) {
            RQProgressHUB::showWithText(error.domain());
            if (!success)
                return;
            RQNotificationCenter::postNotificationName(QString::fromLatin1(kNotificationTripPlanChanged), billNo);
            if (block)
                block(true, response, error);
        });
}

void BillFlowAppPress::pressTuihuiBillButtonWithBillFlow(const BillFlowApp &task, const QObject *context,
                                                         ResponseBlock block)
{
    if (const std::optional<RQError> refused = task.canTuihui()) {
        RQProgressHUB::showWithText(refused->domain());
        return;
    }
    QPointer<const QObject> guard(context);
    const bool hadContext = context != nullptr;
    RQAlertTuihuiView::showWithBlock([task, guard, hadContext, block](bool stepByStep, const QString &comment) {
        if (hadContext && !guard)
            return;
        RQProgressHUB::showNoInteractionsLoadingWithText(QStringLiteral("处理中..."));
        BillFlowApp::requestTuihuiBillWithBussinessKey(
            task.billNo, !stepByStep, comment, guard.data(),
            [billNo = task.billNo, block](bool success, const ResponseData &response, const RQError &error) {
                RQProgressHUB::showWithText(error.domain());
                if (block)
                    block(success, response, error);
                if (success)
                    RQNotificationCenter::postNotificationName(QString::fromLatin1(kNotificationTripPlanChanged), billNo);
            });
    });
}

void BillFlowAppPress::pressBoHuiBillButtonWithBillFlow(const BillFlowApp &task, const std::optional<QString> &comment,
                                                        const QObject *context, ResponseBlock block)
{
    RQProgressHUB::showLoadingWithText(QStringLiteral("驳回中..."));
    BillFlowApp::requestBoHuiBill(task, comment, context,
                                  [block](bool success, const ResponseData &response, const RQError &error) {
                                      if (block)
                                          block(success, response, error);
                                      RQProgressHUB::showWithText(error.domain());
                                  });
}

void BillFlowAppPress::pressDeleteBillButtonWithBillFlow(const BillFlowApp &task, const QObject *context,
                                                         ResponseBlock block)
{
    RQProgressHUB::showLoadingWithText(QStringLiteral("删除中..."));
    BillFlowApp::requestDeleteBill(task, context, [block](bool success, const ResponseData &response, const RQError &error) {
        if (block)
            block(success, response, error);
        RQProgressHUB::showWithText(error.domain());
    });
}

void BillFlowAppPress::pressCopyOfApprovalWithBillFlow(const BillFlowApp &task, const QStringList &employeeIds,
                                                       const QObject *context, ResponseBlock block)
{
    RQProgressHUB::showLoadingWithText(QStringLiteral("抄送中..."));
    BillFlowApp::requestCopyOfApproval(
        task, employeeIds, context, [block](bool success, const ResponseData &response, const RQError &error) {
            if (!success)
                RQProgressHUB::showWithText(error.domain());
            else
                RQProgressHUB::showWithText(error.domain().isEmpty() ? QStringLiteral("抄送成功") : error.domain());
            if (block)
                block(success, response, error);
        });
}
