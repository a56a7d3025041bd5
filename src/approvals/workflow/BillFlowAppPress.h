#pragma once

#include "BillFlowApp.h"

#include <QList>
#include <QStringList>
#include <optional>

// The screen-facing forms of the workflow actions: they check, show progress and the outcome
// through the HUD and tell the lists. BillFlowApp's own requests only send.
class BillFlowAppPress
{
public:
    using ResponseBlock = BillFlowApp::ResponseBlock;

    // Batch agree: "参数错误" for no task; the tasks' main ids with the comment ("同意" when
    // empty). On success "kNotificationTripPlanChanged" (with the bill number for one task) and
    // then the block; a failure is shown and the block is not called.
    static void pressAgreeBillButtonWithBillFlowArray(const QList<BillFlowApp> &tasks, const QString &comment,
                                                      const QObject *context, ResponseBlock block);
    // Return from a list: refused with canTuihui's text, else the return dialog asks for the mode
    // and a comment and the return is sent.
    static void pressTuihuiBillButtonWithBillFlow(const BillFlowApp &task, const QObject *context, ResponseBlock block);
    static void pressBoHuiBillButtonWithBillFlow(const BillFlowApp &task, const std::optional<QString> &comment,
                                                 const QObject *context, ResponseBlock block);
    static void pressDeleteBillButtonWithBillFlow(const BillFlowApp &task, const QObject *context, ResponseBlock block);
    static void pressCopyOfApprovalWithBillFlow(const BillFlowApp &task, const QStringList &employeeIds,
                                                const QObject *context, ResponseBlock block);
};
