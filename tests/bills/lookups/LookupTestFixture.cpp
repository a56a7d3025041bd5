#include "LookupTestFixture.h"

#include "BaseViewController.h"
#include "RQAlertAnimation.h"
#include "RQHUDPrompt.h"
#include "RQHUDView.h"
#include "RQProgressHUB.h"
#include "RQScreenRegistry.h"

#include <QCoreApplication>
#include <QTest>

void LookupTestFixture::SetUp()
{
    ASSERT_TRUE(m_session.isListening());
    RQAlertAnimation::setDurationScale(0);
    BaseNavigationController::setTransitionDuration(0);
    BaseNavigationController::setClock([this] { return m_now += 1; });
    RQHUDPrompt::install({[this](const QString &text) { m_prompts.append(text); }, {}, {}});
    m_session.signIn();
}

void LookupTestFixture::TearDown()
{
    m_window.reset();
    RQScreenRegistry::clear();
    RQProgressHUB::dismiss();
    RQHUDPrompt::install({});
    BaseNavigationController::setClock({});
    DemoSession::signOut();
    RQAlertAnimation::setDurationScale(1);
}

void LookupTestFixture::showScreen(BaseViewController *screen)
{
    m_window = std::make_unique<QWidget>();
    m_window->resize(375, 667);
    auto *root = new BaseViewController();
    root->setObjectName(QStringLiteral("lookupTestRoot"));
    m_navigation = new BaseNavigationController(root, m_window.get());
    m_navigation->resize(375, 667);
    m_window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    m_navigation->pushViewController(screen, false);
    QCoreApplication::processEvents();
}

QString LookupTestFixture::hudText()
{
    RQHUDView *hud = RQProgressHUB::hudView();
    return hud && hud->isShowing() ? hud->text() : QString();
}
