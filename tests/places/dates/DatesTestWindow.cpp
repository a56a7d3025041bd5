/*
 * Puts up a 375 by 667 window with a navigation over a root screen before each test and takes it
 * down afterwards. SetUp changes the shared animation, clock and HUD settings before it builds the
 * widgets. TearDown destroys the window, runs pending deletions, then puts back the animation
 * scale and the clock.
 */
#include "DatesTestWindow.h"

#include "BaseNavigationController.h"
#include "BaseViewController.h"
#include "RQAlertAnimation.h"
#include "RQClock.h"
#include "RQProgressHUB.h"
#include "TestScreenshot.h"

#include <QCoreApplication>
#include <QImage>
#include <QTest>
#include <QTimeZone>

void DatesTestWindow::SetUp()
{
    BaseNavigationController::setTransitionDuration(0);
    // Each reading is 1 more than the last, starting at 1001; the static count carries on from
    // test to test.
    BaseNavigationController::setClock([] {
        static double now = 1000;
        return now += 1;
    });
    RQAlertAnimation::setDurationScale(0);
    pinNow(QDateTime(QDate(2024, 3, 13), QTime(9, 30), QTimeZone("Asia/Shanghai")));
    m_window = std::make_unique<QWidget>();
    m_window->resize(375, 667);
    RQProgressHUB::setMainWindow(m_window.get());
    m_root = new BaseViewController();
    m_root->setObjectName(QStringLiteral("root"));
    m_navigation = new BaseNavigationController(m_root, m_window.get());
    m_navigation->resize(375, 667);
    m_window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
}

void DatesTestWindow::TearDown()
{
    RQProgressHUB::dismiss();
    m_window.reset();
    flush();
    RQAlertAnimation::setDurationScale(1);
    RQClock::reset();
}

void DatesTestWindow::pinNow(const QDateTime &moment)
{
    RQClock::setFixedNow(moment);
}

void DatesTestWindow::flush()
{
    // processEvents alone can leave deleteLater objects waiting, so their deletion events are sent
    // explicitly first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void DatesTestWindow::saveScreenshot(const QString &name)
{
    flush();
    tvx::test::saveScreenshot(m_window.get(), name);
}
