#include "RQBillLeavePrompt.h"

#include "AlertViewController.h"

#include <QPointer>

void RQBillLeavePrompt::ask(QObject *editor, std::function<void()> leave, std::function<void()> saveDraft)
{
    QPointer<QObject> guard(editor);
    AlertViewController *alert = AlertViewController::alertWithTitle(
        QStringLiteral("提示"), QStringLiteral("是否将此单据存为草稿？"), QStringLiteral("取消"),
        [guard, leave = std::move(leave)](AlertAction *) {
            if (guard)
                leave();
        },
        QStringLiteral("确定"),
        [guard, saveDraft = std::move(saveDraft)](AlertAction *) {
            if (guard)
                saveDraft();
        });
    alert->setObjectName(QStringLiteral("billLeaveAlert"));
    alert->show();
}
