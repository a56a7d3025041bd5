#include "RQFingerprintPwdMgrController.h"

#include "AlertViewController.h"
#include "BaseNavigationController.h"
#include "RQFingerprintAuthenticator.h"
#include "RQFingerprintPrompt.h"
#include "RQProgressHUB.h"
#include "RQPwdSwitchCell.h"
#include "RQSwitchControl.h"
#include "RQTableView.h"
#include "RQVerificationPwdController.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>

RQFingerprintPwdMgrController::RQFingerprintPwdMgrController(QWidget *parent) : RQLockSettingController(parent)
{
    setObjectName(QStringLiteral("fingerprintPwdManager"));
    setTitle(QStringLiteral("指纹密码"));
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
    turnLockSwitch(on, ZqSwipePasswordData::Fingerprint, QStringLiteral("指纹密码已关闭"),
                   QStringLiteral("开启指纹密码后，将关闭手势密码，是否确认关闭手势并开启指纹密码?"),
                   [this] { confirmFingerprint(); });
}

void RQFingerprintPwdMgrController::confirmFingerprint()
{
    // The reader is asked now: prints may have been enrolled or removed since.
    QPointer<RQFingerprintPwdMgrController> weakSelf(this);
    RQFingerprintAuthenticator::shared()->refreshAvailability([weakSelf](int availability) {
        if (weakSelf)
            weakSelf->confirmFingerprintWith(availability);
    });
}

void RQFingerprintPwdMgrController::confirmFingerprintWith(int availability)
{
    if (availability == RQFingerprintAuthenticator::NotEnrolled) {
        AlertViewController *alert = AlertViewController::alertWithTitle(
            QString(), QStringLiteral("您未设置指纹\n请在“设置 - Touch ID 与密码”中添加指纹"));
        alert->setObjectName(QStringLiteral("fingerprintEnrolAlert"));
        alert->messageLabel()->setAlignment(Qt::AlignCenter);
        styleLockAlertMessage(alert);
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
    RQFingerprintPrompt::evaluate(nullptr, QStringLiteral("验证登录密码"), QStringLiteral("通过验证指纹解锁Torvex"),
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
