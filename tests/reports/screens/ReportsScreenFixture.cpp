#include "ReportsScreenFixture.h"

#include "AnalysisBaseViewController.h"
#include "ApprovalScreens.h"
#include "BaseViewController.h"
#include "DemoEnvelope.h"
#include "DemoReportDesk.h"
#include "RQAlertAnimation.h"
#include "RQClock.h"
#include "RQHUDView.h"
#include "RQChartModule.h"
#include "RQProgressHUB.h"
#include "RQUserDefaults.h"
#include "ReportScreens.h"
#include "TestScreenshot.h"
#include "TestSupport.h"
#include "UserInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>

void ReportsScreenFixture::SetUp()
{
    ASSERT_TRUE(m_session.isListening());
    RQAlertAnimation::setDurationScale(0);
    BaseNavigationController::setTransitionDuration(0);
    AnalysisBaseViewController::setTransitionDuration(0);
    RQChartModule::setAnimationScale(0);
    BaseNavigationController::setClock([this] { return m_now += 1; });
    ApprovalScreens::registerScreens();
    ReportScreens::registerScreens();
    RQUserDefaults::setShouldShowAnalysisTimeAlert(true);
    DemoReportDesk::setToday(QDate(2026, 12, 14));
    m_session.signIn(QStringLiteral("manager"));
}

void ReportsScreenFixture::TearDown()
{
    m_window.reset();
    RQClock::reset();
    DemoReportDesk::setToday(QDate());
    RQProgressHUB::dismiss();
    BaseNavigationController::setClock({});
    DemoSession::signOut();
    RQAlertAnimation::setDurationScale(1);
    AnalysisBaseViewController::setTransitionDuration(300);
    RQChartModule::setAnimationScale(1);
}

QStringList ReportsScreenFixture::allRights()
{
    return {QStringLiteral("queryEmpDebtInfoApp.app"), QStringLiteral("queryBudgetPersonApp.app"),
            QStringLiteral("queryApprovalAgeingInfoApp.app"), QStringLiteral("queryBudgetRateApp.app"),
            QStringLiteral("queryPersonalLoansInfoApp.app"), QStringLiteral("queryBudgetCompriseApp.app")};
}

void ReportsScreenFixture::becomeZhangSan(const QStringList &rights)
{
    UserInfo user = *UserInfo::userInfo();
    user.name = QStringLiteral("张三");
    user.employeeId = QStringLiteral("E001");
    user.depatementId = QStringLiteral("D01");
    user.depatementName = QStringLiteral("财务部");
    user.orgId = QStringLiteral("O01");
    user.orgName = QStringLiteral("演示集团");
    user.reportRight = rights;
    ASSERT_TRUE(user.save());
}

void ReportsScreenFixture::show(BaseViewController *screen)
{
    m_window = std::make_unique<QWidget>();
    m_window->resize(375, 667);
    m_navigation = new BaseNavigationController(new BaseViewController(), m_window.get());
    m_navigation->resize(375, 667);
    m_window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    m_navigation->pushViewController(screen, false);
    QCoreApplication::processEvents();
}

BaseViewController *ReportsScreenFixture::topScreen() const
{
    return m_navigation ? m_navigation->topViewController() : nullptr;
}

void ReportsScreenFixture::dragOnWindow(QWidget *widget, QPoint from, QPoint to)
{
    QWidget *window = widget->window();
    const QPoint start = widget->mapTo(window, from), end = widget->mapTo(window, to);
    tvx::test::fingerOnWindow(window, QEvent::MouseButtonPress, start);
    const int steps = 12;
    for (int i = 1; i <= steps; ++i)
        tvx::test::fingerOnWindow(window, QEvent::MouseMove, start + (end - start) * i / steps);
    tvx::test::fingerOnWindow(window, QEvent::MouseButtonRelease, end);
    QCoreApplication::processEvents();
}

bool ReportsScreenFixture::wholeInView(QWidget *widget, QWidget *list)
{
    const QRect shown(widget->mapTo(list, QPoint(0, 0)), widget->size());
    return widget->isVisible() && list->rect().contains(shown);
}

bool ReportsScreenFixture::tapSegment(RQSegmentedControl *control, int index)
{
    return tvx::test::tapOnWindow(control, control->rectForSegmentAtIndex(index).center());
}

void ReportsScreenFixture::script(const QString &action, const QJsonValue &rspData)
{
    m_session.backend().scriptReply(action, DemoEnvelope::success(rspData));
}

int ReportsScreenFixture::requests(const QString &action)
{
    return m_session.backend().requestCount(action);
}

QString ReportsScreenFixture::lastField(const QString &action, const QString &field)
{
    return m_session.backend().lastRequest(action).field(field);
}

void ReportsScreenFixture::screenshot(const QString &name)
{
    RQProgressHUB::dismiss();
    QCoreApplication::processEvents();
    tvx::test::saveScreenshot(m_window, name);
}

QString ReportsScreenFixture::hudText()
{
    RQHUDView *hud = RQProgressHUB::hudView();
    return hud && hud->isShowing() ? hud->text() : QString();
}
