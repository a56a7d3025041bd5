#include "RQFingerprintPwdMgrController.h"

#include "AlertAction.h"
#include "AlertViewController.h"
#include "BaseNavigationController.h"
#include "RQFingerprintAuthenticator.h"
#include "RQFont.h"
#include "RQProgressHUB.h"
#include "RQPwdSwitchCell.h"
#include "RQSwitchControl.h"
#include "RQTableView.h"
#include "RQVerificationPwdController.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>

namespace {

void styleFingerprintAlertMessage(AlertViewController *alert)
{
    alert->messageLabel()->setFont(RQFont::systemFontOfSize(15));
    QPalette palette = alert->messageLabel()->palette();
    palette.setColor(QPalette::WindowText, QColor(55, 55, 55));
    alert->messageLabel()->setPalette(palette);
}

} // namespace

RQFingerprintPwdMgrController::RQFingerprintPwdMgrController(QWidget *parent) : RQPwdGroupedTableController(parent)
{
    setObjectName(QStringLiteral("fingerprintPwdManager"));
    setTitle(QStringLiteral("指纹密码"));
}

void RQFingerprintPwdMgrController::viewWillAppear(bool animated)
{
    RQPwdGroupedTableController::viewWillAppear(animated);
    m_pwdData = ZqSwipePasswordData::share();
    reloadUIData();
}

void RQFingerprintPwdMgrController::reloadUIData()
{
    tableView()->reloadData();
}

int RQFingerprintPwdMgrController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return 1;
}

BaseTableViewCell *RQFingerprintPwdMgrController::tableViewCellForRowAtIndexPath(RQTableView *table, const RQIndexPath &)
{
    auto *cell = qobject_cast<RQPwdSwitchCell *>(
        table->dequeueReusableCellWithIdentifier(BaseTableViewCell::identifier<RQPwdSwitchCell>()));
    if (!cell) {
        cell = BaseTableViewCell::xibView<RQPwdSwitchCell>();
        connect(cell->kaiGuanSwitch(), &QAbstractButton::clicked, this, [this](bool on) { kaiGuanSwitchChange(on); });
    }
    cell->setCellType(RQPwdSwitchCell::FingerprintSwitch);
    cell->kaiGuanSwitch()->setChecked(m_pwdData.type() == ZqSwipePasswordData::Fingerprint);
    return cell;
}

void RQFingerprintPwdMgrController::kaiGuanSwitchChange(bool on)
{
    if (!on) {
        RQProgressHUB::showWithText(QStringLiteral("指纹密码已关闭"));
        m_pwdData.savePasswordTypeToNone();
        reloadUIData();
        return;
    }
    if (m_pwdData.type() == ZqSwipePasswordData::Fingerprint)
        return;
    if (m_pwdData.type() == ZqSwipePasswordData::Gesture) {
        QPointer<RQFingerprintPwdMgrController> self(this);
        AlertViewController *alert = AlertViewController::alertWithTitle(
            QString(), QStringLiteral("开启指纹密码后，将关闭手势密码，是否确认关闭手势并开启指纹密码?"),
            QStringLiteral("取消"),
            [self](AlertAction *) {
                if (self)
                    self->reloadUIData();
            },
            QStringLiteral("确认"),
            [self](AlertAction *) {
                if (!self)
                    return;
                self->m_pwdData.savePasswordTypeToNone();
                self->confirmFingerprint();
            });
        alert->setObjectName(QStringLiteral("switchLockAlert"));
        styleFingerprintAlertMessage(alert);
        alert->show();
        return;
    }
    confirmFingerprint();
}

void RQFingerprintPwdMgrController::confirmFingerprint()
{
    RQFingerprintAuthenticator *authenticator = RQFingerprintAuthenticator::shared();
    const int availability = authenticator->availability();
    if (availability == RQFingerprintAuthenticator::NotEnrolled) {
        AlertViewController *alert = AlertViewController::alertWithTitle(
            QString(), QStringLiteral("您未设置指纹\n请在“设置 - Touch ID 与密码”中添加指纹"));
        alert->setObjectName(QStringLiteral("fingerprintEnrolAlert"));
        alert->messageLabel()->setAlignment(Qt::AlignCenter);
        styleFingerprintAlertMessage(alert);
        alert->show();
        reloadUIData();
        return;
    }
    if (availability != RQFingerprintAuthenticator::Usable) {
        RQProgressHUB::showWithText(QStringLiteral("当前设备不支持指纹解锁"));
        reloadUIData();
        return;
    }
    QPointer<RQFingerprintPwdMgrController> weakSelf(this);
    authenticator->evaluate(QStringLiteral("验证登录密码"), QStringLiteral("通过验证指纹解锁Torvex"),
                            [weakSelf](bool success, int errorCode) {
                                // The reply may come on any thread.
                                QMetaObject::invokeMethod(
                                    QCoreApplication::instance(),
                                    [weakSelf, success, errorCode] {
                                        if (weakSelf)
                                            weakSelf->handleFingerprintReply(success, errorCode);
                                    },
                                    Qt::QueuedConnection);
                            });
}

void RQFingerprintPwdMgrController::handleFingerprintReply(bool success, int errorCode)
{
    if (success) {
        RQProgressHUB::showWithText(QStringLiteral("指纹密码启用成功"));
        m_pwdData.savePasswordTypeToFingerprint();
        reloadUIData();
        return;
    }
    if (errorCode == RQFingerprintAuthenticator::UserFallback) {
        pushVerificationPwdController();
        return;
    }
    if (errorCode == RQFingerprintAuthenticator::AuthenticationFailed)
        RQProgressHUB::showWithText(QStringLiteral("指纹验证失败，未开启指纹密码"));
    reloadUIData();
}

void RQFingerprintPwdMgrController::pushVerificationPwdController()
{
    BaseNavigationController *navigation = navigationController();
    if (!navigation)
        return;
    auto *verification = new RQVerificationPwdController();
    QPointer<RQFingerprintPwdMgrController> weakSelf(this);
    verification->setResponseBlock([weakSelf](const QVariant &) {
        if (!weakSelf)
            return;
        weakSelf->m_pwdData.savePasswordTypeToFingerprint();
        RQProgressHUB::showWithText(QStringLiteral("指纹密码启用成功"));
        if (weakSelf->navigationController())
            weakSelf->navigationController()->popToViewController(weakSelf, true);
    });
    navigation->pushViewController(verification, true);
}

#include "moc_RQFingerprintPwdMgrController.cpp"
