#include "TravellerTestFixture.h"

#include "BaseNavigationController.h"
#include "BaseTableViewCell.h"
#include "RQClock.h"
#include "RQProgressHUB.h"
#include "RQScreenRegistry.h"
#include "TestScreenshot.h"
#include "TestSupport.h"
#include "TravellerDelay.h"

#include <QTest>

void TravellerTest::SetUp()
{
    LoginTest::SetUp();
    TravellerDelay::setScale(0);
    BaseTableViewCell::setDelayScale(0);
    m_session->signIn();
}

void TravellerTest::TearDown()
{
    RQScreenRegistry::clear();
    TravellerDelay::setScale(1);
    LoginTest::TearDown();
}

void TravellerTest::show(BaseViewController *screen)
{
    m_navigation->pushViewController(screen, false);
    flush();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
}

void TravellerTest::tap(QWidget *widget, QPoint at)
{
    static int taps = 0;
    RQClock::setFixedNow(QDateTime::currentDateTime().addSecs(5 * ++taps));
    tvx::test::tapOnWindow(widget, at);
    RQClock::reset();
    flush();
}

bool TravellerTest::waitForRequests(const QString &action, int count)
{
    DemoBackend &backend = m_session->backend();
    const bool seen = tvx::test::waitUntil([&backend, action, count] { return backend.requestCount(action) >= count; });
    // The reply reaches the screen on the next turns of the event loop.
    for (int i = 0; i < 5; ++i)
        flush();
    return seen && backend.requestCount(action) == count;
}

BaseViewController *TravellerTest::topScreen() const
{
    return m_navigation->topViewController();
}

void TravellerTest::saveWindow(const QString &name)
{
    flush();
    tvx::test::saveScreenshot(m_window.get(), name);
}
