#include "RQGesturePwdMgrController.h"

#include "BaseNavigationController.h"
#include "RQPwdManagerCell.h"
#include "RQPwdSwitchCell.h"
#include "RQSwitchControl.h"
#include "RQTableView.h"
#include "RQVerificationPwdController.h"
#include "ZqSwipePasswordViewController.h"

#include <QPointer>

RQGesturePwdMgrController::RQGesturePwdMgrController(QWidget *parent) : RQLockSettingController(parent)
{
    setObjectName(QStringLiteral("gesturePwdManager"));
    setTitle(QStringLiteral("手势密码"));
}

int RQGesturePwdMgrController::numberOfSectionsInTableView(RQTableView *)
{
    return m_pwdData.type() == ZqSwipePasswordData::Gesture ? 2 : 1;
}

int RQGesturePwdMgrController::tableViewNumberOfRowsInSection(RQTableView *, int section)
{
    if (m_pwdData.type() != ZqSwipePasswordData::Gesture)
        return 1;
    return section == 0 ? 2 : 1;
}

BaseTableViewCell *RQGesturePwdMgrController::tableViewCellForRowAtIndexPath(RQTableView *table, const RQIndexPath &indexPath)
{
    if (indexPath.section == 1) {
        auto *cell = qobject_cast<RQPwdManagerCell *>(
            table->dequeueReusableCellWithIdentifier(BaseTableViewCell::identifier<RQPwdManagerCell>()));
        if (!cell)
            cell = BaseTableViewCell::xibView<RQPwdManagerCell>();
        cell->setCellType(RQPwdManagerCell::ChangeGesture);
        return cell;
    }
    auto *cell = qobject_cast<RQPwdSwitchCell *>(
        table->dequeueReusableCellWithIdentifier(BaseTableViewCell::identifier<RQPwdSwitchCell>()));
    if (!cell) {
        cell = BaseTableViewCell::xibView<RQPwdSwitchCell>();
        connect(cell->kaiGuanSwitch(), &QAbstractButton::clicked, this,
                [this, cell](bool on) { switchChanged(cell, on); });
    }
    const bool gestureOn = m_pwdData.type() == ZqSwipePasswordData::Gesture;
    if (indexPath.row == 0) {
        cell->setCellType(RQPwdSwitchCell::GestureSwitch);
        cell->kaiGuanSwitch()->setProperty("tag", kGestureSwitchTag);
        cell->kaiGuanSwitch()->setChecked(gestureOn);
    } else {
        cell->setCellType(RQPwdSwitchCell::ShowLineSwitch);
        cell->kaiGuanSwitch()->setProperty("tag", kShowLineSwitchTag);
        cell->kaiGuanSwitch()->setChecked(m_pwdData.showLineGesture);
    }
    return cell;
}

void RQGesturePwdMgrController::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    if (indexPath.section != 1 || !navigationController())
        return;
    navigationController()->pushViewController(
        ZqSwipePasswordViewController::defaultViewControllerWithStyle(ZqSwipePasswordViewController::StyleChange), true);
}

void RQGesturePwdMgrController::switchChanged(RQPwdSwitchCell *cell, bool on)
{
    const int tag = cell->kaiGuanSwitch()->property("tag").toInt();
    if (tag == kShowLineSwitchTag) {
        m_pwdData.showLineGesture = on;
        m_pwdData.save();
        reloadUIData();
        return;
    }
    pressGesturePasswordSwitch(on);
}

void RQGesturePwdMgrController::pressGesturePasswordSwitch(bool on)
{
    turnLockSwitch(on, ZqSwipePasswordData::Gesture, QStringLiteral("手势密码已关闭"),
                   QStringLiteral("开启手势密码后，将关闭指纹密码，是否确认关闭指纹并开启手势密码?"),
                   [this] { pushVerificationPwdController(); });
}

void RQGesturePwdMgrController::pushVerificationPwdController()
{
    BaseNavigationController *navigation = navigationController();
    if (!navigation)
        return;
    auto *verification = new RQVerificationPwdController();
    QPointer<BaseNavigationController> weakNavigation(navigation);
    QPointer<RQVerificationPwdController> weakVerification(verification);
    verification->setResponseBlock([weakNavigation, weakVerification](const QVariant &) {
        if (!weakNavigation || !weakVerification)
            return;
        // The pattern screen takes the verification's place, so going back returns here.
        QList<BaseViewController *> stack = weakNavigation->viewControllers();
        const qsizetype at = stack.indexOf(weakVerification.data());
        if (at < 0)
            return;
        stack[at] = ZqSwipePasswordViewController::defaultViewControllerWithStyle(ZqSwipePasswordViewController::StyleSet);
        weakNavigation->setViewControllers(stack, true);
    });
    navigation->pushViewController(verification, true);
}

#include "moc_RQGesturePwdMgrController.cpp"
