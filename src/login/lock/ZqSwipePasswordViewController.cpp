#include "ZqSwipePasswordViewController.h"

#include "AlertAction.h"
#include "AlertViewController.h"
#include "BaseNavigationController.h"
#include "GroupImageView.h"
#include "RQBaseButton.h"
#include "RQColor.h"
#include "RQNotificationCenter.h"
#include "RQPasswordHash.h"
#include "RQProgressHUB.h"
#include "RQScreen.h"
#include "RQSecurityClock.h"
#include "RQUserDefaults.h"
#include "RQViewExtension.h"
#include "UserInfo.h"
#include "ZqLockManager.h"
#include "ZqSwipeLockView.h"
#include "ZqSwipeMainView.h"
#include "ZqSwipePasswordData.h"

#include <QLabel>

ZqSwipePasswordViewController::ZqSwipePasswordViewController(quint64 style, QWidget *parent)
    : BaseViewController(parent), m_style(style)
{
    setObjectName(QStringLiteral("swipePassword"));
}

ZqSwipePasswordViewController *ZqSwipePasswordViewController::defaultViewControllerWithStyle(quint64 style)
{
    return new ZqSwipePasswordViewController(style);
}

void ZqSwipePasswordViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    if (m_style == StyleChange)
        m_failedCounter = 0;
    else
        setFailedCounter(ZqSwipePasswordData::share().failedCounter);

    if (m_style == StyleUnlock) {
        m_mainView = ZqSwipeMainView::defaultMainViewWithNoNavigation(this);
        m_mainView->loginButton()->show();
        // The unlock screen is the lock window's whole content: no bar takes its top.
        setFixedFrame(QRect(QPoint(0, 0), RQScreen::mainScreenBounds().size().toSize()));
        updateSubviews();
    } else {
        m_mainView = ZqSwipeMainView::defaultMainViewWithNavigation(this);
        m_mainView->loginButton()->hide();
    }
    m_mainView->setGeometry(rect());
    m_mainView->setDelegate(this);
    m_mainView->setShowLine(ZqSwipePasswordData::share().showLineGesture);
    connect(m_mainView->loginButton(), &QAbstractButton::clicked, this,
            [this] { pressLoginButton(m_mainView ? m_mainView->loginButton() : nullptr); });
    m_mainView->show();
    if (m_style == StyleUnlock) {
        const std::optional<UserInfo> user = UserInfo::userInfo();
        m_mainView->setAvatar(user ? ImageEntity(user->imgUrl, user->name) : ImageEntity());
    }
    swipeViewDidEndSwipeWithPassword(m_mainView, QString());
}

void ZqSwipePasswordViewController::resizeEvent(QResizeEvent *event)
{
    BaseViewController::resizeEvent(event);
    if (m_mainView)
        m_mainView->setGeometry(rect());
}

bool ZqSwipePasswordViewController::isEqualDataBasePassword(const QString &pattern)
{
    return ZqSwipePasswordData::share().isEqualPattern(pattern);
}

bool ZqSwipePasswordViewController::isEqualToLastInputPassword(const QString &pattern) const
{
    return !pattern.isEmpty() && RQPasswordHash::verify(pattern, m_passwordNewString);
}

void ZqSwipePasswordViewController::setFailedCounter(quint64 value)
{
    m_failedCounter = qMin(value, kMaxFailedCount);
    if (m_style == StyleChange)
        return;
    ZqSwipePasswordData record = ZqSwipePasswordData::share();
    if (record.failedCounter != m_failedCounter) {
        record.failedCounter = m_failedCounter;
        record.save();
    }
}

quint64 ZqSwipePasswordViewController::swipeViewDidEndSwipeWithPassword(ZqSwipeMainView *, const QString &password)
{
    const quint64 state = runSwipe(password);
    colourLabel(state);
    return state;
}

void ZqSwipePasswordViewController::colourLabel(quint64 state)
{
    if (!m_mainView)
        return;
    QPalette palette = m_mainView->titleLabel()->palette();
    palette.setColor(QPalette::WindowText, state == 1 ? RQColor::redTextColor() : RQColor::lightGrayColor());
    m_mainView->titleLabel()->setPalette(palette);
}

void ZqSwipePasswordViewController::showLabelText(const QString &text)
{
    if (m_mainView)
        m_mainView->titleLabel()->setText(text);
}

void ZqSwipePasswordViewController::shakeLabel()
{
    if (m_mainView)
        RQViewExtension::shakeWithTimes(m_mainView->titleLabel(), 5, 0);
}

quint64 ZqSwipePasswordViewController::runSwipe(const QString &password)
{
    if (alertViewWhenMaxFailedCountTry()) {
        showLabelText(QString());
        return 1;
    }
    if (m_step != 0 && password.size() < 4) {
        showLabelText(QStringLiteral("请输入连接4-9个点的手势密码"));
        return 1;
    }
    const bool avatarShown = m_style == StyleUnlock;
    switch (m_style) {
    case StyleSet:
        if (m_step == 0) {
            setTitle(QStringLiteral("设置手势密码"));
            m_mainView->imageView()->setVisible(avatarShown);
            showLabelText(QStringLiteral("请输入手势密码"));
            m_step = 1;
            return 0;
        }
        if (m_step == 1) {
            m_passwordNewString = RQPasswordHash::hash(password);
            showLabelText(QStringLiteral("请再次输入手势密码"));
            m_step = 2;
            return 0;
        }
        if (m_step == 2)
            return confirmLastInputPassword(password);
        break;
    case StyleChange:
        if (m_step == 0) {
            setTitle(QStringLiteral("验证原手势密码"));
            m_mainView->imageView()->setVisible(avatarShown);
            showLabelText(QStringLiteral("请输入原手势密码"));
            m_step = 5;
            return 0;
        }
        if (m_step == 5) {
            setTitle(QStringLiteral("设置新手势密码"));
            const quint64 state = verifyDataBasePassword(password, false);
            if (state == 0) {
                showLabelText(QStringLiteral("请输入新的手势密码"));
                m_step = 6;
            }
            return state;
        }
        if (m_step == 6) {
            m_passwordNewString = RQPasswordHash::hash(password);
            showLabelText(QStringLiteral("请再次输入新的手势密码"));
            m_step = 7;
            return 0;
        }
        if (m_step == 7)
            return confirmLastInputPassword(password);
        break;
    case StyleUnlock:
        if (m_step == 0) {
            setTitle(QStringLiteral("锁屏手势密码"));
            m_mainView->imageView()->setVisible(avatarShown);
            showLabelText(QString());
            m_step = 4;
            return 0;
        }
        if (m_step == 4)
            return verifyDataBasePassword(password, true);
        break;
    default:
        break;
    }
    return 0;
}

quint64 ZqSwipePasswordViewController::verifyDataBasePassword(const QString &password, bool dismissOnSuccess)
{
    if (isEqualDataBasePassword(password)) {
        if (dismissOnSuccess)
            dismiss();
        setFailedCounter(0);
        return 0;
    }
    setFailedCounter(m_failedCounter + 1);
    if (m_style == StyleChange)
        showLabelText(QStringLiteral("原手势密码输入错误，请重新输入"));
    else
        showLabelText(QStringLiteral("手势输入错误，您还可以再输入%1次").arg(kMaxFailedCount - m_failedCounter));
    shakeLabel();
    alertViewWhenMaxFailedCountTry();
    return 1;
}

quint64 ZqSwipePasswordViewController::confirmLastInputPassword(const QString &password)
{
    if (isEqualToLastInputPassword(password)) {
        ZqSwipePasswordData record = ZqSwipePasswordData::share();
        record.setPassword(password);
        record.failedCounter = 0;
        record.setType(ZqSwipePasswordData::Gesture);
        record.save();
        dismiss();
        return 0;
    }
    showLabelText(QStringLiteral("两次密码输入不一致，请重新输入"));
    if (m_mainView)
        m_mainView->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    shakeLabel();
    RQSecurityClock::startSingleShot(this, 1000, [this] { updateWarningCreateOrChangedSecondPasswordState(); });
    return 1;
}

void ZqSwipePasswordViewController::updateWarningCreateOrChangedSecondPasswordState()
{
    if (m_mainView)
        m_mainView->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    if (m_step == 2) {
        m_step = 0;
        swipeViewDidEndSwipeWithPassword(m_mainView, QString());
    } else if (m_step == 7) {
        // The old pattern was proved already: straight back to the new one. (Only the one-way
        // form is kept, so the stored pattern cannot be replayed through the old-pattern step.)
        m_step = 6;
        setTitle(QStringLiteral("设置新手势密码"));
        showLabelText(QStringLiteral("请输入新的手势密码"));
        colourLabel(0);
    }
}

bool ZqSwipePasswordViewController::alertViewWhenMaxFailedCountTry()
{
    if ((m_style != StyleChange && m_style != StyleUnlock) || m_failedCounter < kMaxFailedCount)
        return false;
    if (m_limitAlert)
        return true;
    if (m_style == StyleUnlock) {
        QPointer<ZqSwipePasswordViewController> self(this);
        m_limitAlert = AlertViewController::alertWithTitle(
            QStringLiteral("提示"), QStringLiteral("您已连续输入%1次错误，请使用密码登录。").arg(kMaxFailedCount),
            QStringLiteral("确定"), [self](AlertAction *) {
                if (self)
                    self->pressLoginButton(nullptr);
            });
        m_limitAlert->setObjectName(QStringLiteral("gestureLimitAlert"));
        // Over the whole lock window: the screen itself stops short of the window's bottom.
        QWidget *lockWindow = this;
        while (lockWindow->parentWidget() && !lockWindow->parentWidget()->isWindow())
            lockWindow = lockWindow->parentWidget();
        m_limitAlert->showInView(lockWindow);
    } else {
        m_limitAlert = AlertViewController::alertWithTitle(
            QStringLiteral("提示"), QStringLiteral("您已连续%1次输入错误，将退出手势密码修改").arg(kMaxFailedCount),
            QList<AlertAction *>());
        m_limitAlert->setObjectName(QStringLiteral("gestureLimitAlert"));
        m_limitAlert->show();
        QPointer<AlertViewController> alert(m_limitAlert);
        RQSecurityClock::startSingleShot(this, 3000, [this, alert] {
            if (alert)
                alert->dismiss();
            dismiss();
        });
    }
    return true;
}

void ZqSwipePasswordViewController::pressLoginButton(QObject *sender)
{
    // The logout that follows then forgets the stored credentials.
    RQUserDefaults::setRememberPwdBtnSelected(false);
    if (!sender)
        ZqSwipePasswordData::share().savePasswordTypeToNone();
    ZqLockManager::dismissIfNeed();
    RQNotificationCenter::postNotificationName(QString::fromLatin1(kNotificationKeyLoginOutAndPushToLoginViewController));
}

void ZqSwipePasswordViewController::dismiss()
{
    const quint64 style = m_style;
    const quint64 step = m_step;
    if (navigationController() && navigationController()->topViewController() == this)
        pressLeftBarButton(nullptr);
    ZqLockManager::dismissIfNeed();
    if (style == StyleSet && step == 2)
        RQProgressHUB::showWithText(QStringLiteral("手势密码启用成功"));
    else if (style == StyleChange && step == 7)
        RQProgressHUB::showWithText(QStringLiteral("手势密码修改成功"));
}

#include "moc_ZqSwipePasswordViewController.cpp"
