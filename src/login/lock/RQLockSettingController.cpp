#include "RQLockSettingController.h"

#include "AlertAction.h"
#include "AlertViewController.h"
#include "RQFont.h"
#include "RQProgressHUB.h"
#include "RQTableView.h"

#include <QLabel>
#include <QPointer>

RQLockSettingController::RQLockSettingController(QWidget *parent) : RQPwdGroupedTableController(parent) {}

void RQLockSettingController::viewWillAppear(bool animated)
{
    RQPwdGroupedTableController::viewWillAppear(animated);
    m_pwdData = ZqSwipePasswordData::share();
    reloadUIData();
}

void RQLockSettingController::reloadUIData()
{
    tableView()->reloadData();
}

void RQLockSettingController::styleLockAlertMessage(AlertViewController *alert)
{
    alert->messageLabel()->setFont(RQFont::systemFontOfSize(15));
    QPalette palette = alert->messageLabel()->palette();
    palette.setColor(QPalette::WindowText, QColor(55, 55, 55));
    alert->messageLabel()->setPalette(palette);
}

void RQLockSettingController::turnLockSwitch(bool on, quint64 ownType, const QString &offText,
                                             const QString &switchQuestion, const std::function<void()> &turnOn)
{
    if (!on) {
        RQProgressHUB::showWithText(offText);
        m_pwdData.savePasswordTypeToNone();
        reloadUIData();
        return;
    }
    if (m_pwdData.type() == ownType)
        return;
    const quint64 otherType = ownType == ZqSwipePasswordData::Gesture ? ZqSwipePasswordData::Fingerprint
                                                                      : ZqSwipePasswordData::Gesture;
    if (m_pwdData.type() == otherType) {
        QPointer<RQLockSettingController> self(this);
        AlertViewController *alert = AlertViewController::alertWithTitle(
            QString(), switchQuestion, QStringLiteral("取消"),
            [self](AlertAction *) {
                if (self)
                    self->reloadUIData();
            },
            QStringLiteral("确认"),
            [self, turnOn](AlertAction *) {
                if (!self)
                    return;
                self->m_pwdData.savePasswordTypeToNone();
                turnOn();
            });
        alert->setObjectName(QStringLiteral("switchLockAlert"));
        styleLockAlertMessage(alert);
        alert->show();
        return;
    }
    turnOn();
}

#include "moc_RQLockSettingController.cpp"
