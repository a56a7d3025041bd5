#include "DemoScreenTest.h"

#include "BaseNavigationController.h"
#include "RQAlertAnimation.h"
#include "RQHUDView.h"
#include "RQProgressHUB.h"
#include "RQTableView.h"
#include "TestScreenshot.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>
#include <QWidget>

namespace tvx::test {

void DemoScreenTest::SetUp()
{
    ASSERT_TRUE(m_session.isListening());
    RQAlertAnimation::setDurationScale(0);
    BaseNavigationController::setTransitionDuration(0);
    BaseNavigationController::setClock([this] { return m_now += 1; });
}

void DemoScreenTest::TearDown()
{
    m_window.reset();
    RQProgressHUB::dismiss();
    BaseNavigationController::setClock({});
    DemoSession::signOut();
    RQAlertAnimation::setDurationScale(1);
}

void DemoScreenTest::openWindow(BaseViewController *root)
{
    m_window = std::make_unique<QWidget>();
    m_window->resize(375, 667);
    m_navigation = new BaseNavigationController(root ? root : new BaseViewController(), m_window.get());
    m_navigation->resize(375, 667);
    m_window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    RQProgressHUB::setMainWindow(m_window.get());
}

void DemoScreenTest::show(BaseViewController *screen)
{
    openWindow();
    m_navigation->pushViewController(screen, false);
    QCoreApplication::processEvents();
}

void DemoScreenTest::screenshot(const QString &name)
{
    QCoreApplication::processEvents();
    tvx::test::saveScreenshot(m_window, name);
}

QString DemoScreenTest::hudText()
{
    RQHUDView *hud = RQProgressHUB::hudView();
    return hud && hud->isShowing() ? hud->text() : QString();
}

void pullForMore(RQTableView *table)
{
    table->setContentOffsetY(table->contentHeight());
    table->beginDrag();
    table->dragBy(-120);
    table->endDrag();
}

void pullToRefresh(RQTableView *table)
{
    table->setContentOffsetY(0);
    table->beginDrag();
    table->dragBy(120);
    table->endDrag();
}

} // namespace tvx::test
