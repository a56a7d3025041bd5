#include "LoginTestFixture.h"

#include "AlertViewController.h"
#include "LoginManager.h"
#include "RQAlertAnimation.h"
#include "RQAlertView.h"
#include "RQButton.h"
#include "RQClock.h"
#include "RQHUDView.h"
#include "RQLoginFootView.h"
#include "RQLoginViewController.h"
#include "RQProgressHUB.h"
#include "RQTextField.h"
#include "TestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

void LoginTest::SetUp()
{
    m_session = std::make_unique<DemoSession>();
    ASSERT_TRUE(m_session->isListening());
    BaseNavigationController::setTransitionDuration(0);
    BaseNavigationController::setClock([] {
        static double now = 1000;
        return now += 1; // pushes never fall inside the double-tap throttle
    });
    RQAlertAnimation::setDurationScale(0);
    m_window = std::make_unique<QWidget>();
    m_window->resize(375, 667);
    RQProgressHUB::setMainWindow(m_window.get());
    m_root = new BaseViewController();
    m_root->setObjectName(QStringLiteral("root"));
    m_navigation = new BaseNavigationController(m_root, m_window.get());
    m_navigation->resize(375, 667);
    m_window->show();
    LoginManager::install();
}

void LoginTest::TearDown()
{
    RQProgressHUB::dismiss();
    m_window.reset();
    flush();
    m_session.reset();
}

BaseViewController *LoginTest::pushScreen(const QString &name)
{
    auto *screen = new BaseViewController();
    screen->setObjectName(name);
    m_navigation->pushViewController(screen, false);
    return screen;
}

QStringList LoginTest::stackNames() const
{
    QStringList names;
    for (BaseViewController *screen : m_navigation->viewControllers())
        names << screen->objectName();
    return names;
}

RQLoginViewController *LoginTest::loginScreen() const
{
    return qobject_cast<RQLoginViewController *>(m_navigation->topViewController());
}

void LoginTest::login(RQLoginViewController *screen, const QString &name, const QString &password)
{
    ASSERT_TRUE(screen);
    ASSERT_TRUE(screen->usernameTextField());
    tvx::test::replaceText(screen->usernameTextField(), name);
    tvx::test::replaceText(screen->passwordTextField(), password);
    // Each tap comes well after the previous one, past the button's double-tap guard.
    static int taps = 0;
    RQClock::setFixedNow(QDateTime::currentDateTime().addSecs(5 * ++taps));
    QTest::mouseClick(screen->footView()->confirmButton(), Qt::LeftButton);
    RQClock::reset();
}

QString LoginTest::hudText()
{
    RQHUDView *hud = RQProgressHUB::hudView();
    return hud && hud->isShowing() ? hud->text() : QString();
}

AlertViewController *LoginTest::shownAlert(const QString &title)
{
    for (QWidget *widget : QApplication::allWidgets()) {
        auto *alert = qobject_cast<AlertViewController *>(widget);
        if (alert && alert->isVisible() && alert->titleLabel() && alert->titleLabel()->text() == title)
            return alert;
    }
    return nullptr;
}

void LoginTest::flush()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}
