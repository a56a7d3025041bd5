/*
 * Puts a question on one of three alerts and hands the answer to the caller's callback. Each
 * function wires its callback before showing the alert, through a lambda that keeps a copy of the
 * callback and a weak pointer to the context. The lambda tests that pointer first, so a late
 * answer cannot run code for a destroyed object.
 */
#include "TripPromptAlert.h"

#include "AlertViewController.h"
#include "RQAlertView.h"
#include "RQCustomAlertView.h"
#include "RQHUDPrompt.h"
#include "TmvAlertInputView.h"

#include <QPointer>

void TripPromptAlert::ask(const QString &objectName, const QString &title, const QString &message, const QString &cancelTitle,
                          const QString &okTitle, const QObject *context, std::function<void(bool ok)> block)
{
    RQHUDPrompt::dismiss();
    const QPointer<const QObject> guard(context);
    // A QPointer is null both when no context was given and when the context has died. This flag
    // tells the two apart, so a question asked without a context still gets its answer.
    const bool tied = context != nullptr;
    auto answer = [guard, tied, block](bool ok) {
        if (tied && !guard)
            return;
        if (block)
            block(ok);
    };
    AlertViewController *alert = AlertViewController::alertWithTitle(
        title, message, cancelTitle, [answer](AlertAction *) { answer(false); }, okTitle, [answer](AlertAction *) { answer(true); });
    alert->setObjectName(objectName);
    alert->show();
}

void TripPromptAlert::askReason(const QString &objectName, const QString &title, const QString &placeholder, int maxLength,
                                const QObject *context, std::function<void(const QString &reason)> block)
{
    RQHUDPrompt::dismiss();
    const QPointer<const QObject> guard(context);
    const bool tied = context != nullptr;
    auto *input = new TmvAlertInputView(title, placeholder, 0, [guard, tied, block](const QString &text) {
        // Trimming serves only this test: "  late " reaches the block with its spaces, while "   "
        // ends here without a call.
        if ((tied && !guard) || text.trimmed().isEmpty())
            return;
        if (block)
            block(text);
    });
    input->setObjectName(objectName);
    input->setNum(maxLength);
    input->show();
}

void TripPromptAlert::askBookingReason(qint64 type, const QObject *context, std::function<void(const QString &reason)> block)
{
    const QPointer<const QObject> guard(context);
    const bool tied = context != nullptr;
    auto *alert = new RQCustomAlertView();
    // Any type other than 1 takes the delay name, while showWithType still gets the number
    // unchanged.
    alert->setObjectName(type == 1 ? QStringLiteral("overStandardReasonAlert") : QStringLiteral("delayReasonAlert"));
    alert->setAlertViewBlock([guard, tied, block](qint64, qint64, const QString &text) {
        if ((tied && !guard) || !block)
            return;
        block(text);
    });
    alert->showWithType(type);
}
