/*
 * Clicks the buttons of a request test screen inside a real navigation controller, then checks the
 * stack of screens and the HUD's text. What a test puts in the screen registry decides whether a
 * button finds a screen to open. The registry, the HUD's window and the navigation clock are
 * shared by the whole process, so the fixture sets them before pushing the screen and afterwards
 * resets the first two. The last test needs no registry and builds its own window.
 */
#include "BaseNavigationController.h"
#include "RQBaseButton.h"
#include "RQHUDView.h"
#include "RQProgressHUB.h"
#include "RQRequestTestVC.h"
#include "RQChooseContactViewController.h"
#include "RQLookupScreens.h"
#include "RQScreenRegistry.h"
#include "ScreenStandIns.h"
#include "TestCellTableViewCell.h"
#include "TestController.h"
#include "TestSupport.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Each push a second after the one before, so the navigation's double-push guard lets it through.
void advanceDiagnosticsNavigationClock()
{
    // The static keeps rising from test to test. Every reading adds a second: the first gives
    // 1001, the next 1002.
    static double now = 1000;
    BaseNavigationController::setClock([] { return now += 1; });
}

class RequestTestScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(375, 667);
        window.show();
        RQProgressHUB::setMainWindow(&window);
        RQScreenRegistry::clear();
        advanceDiagnosticsNavigationClock();
        navigation = new BaseNavigationController(&window);
        navigation->setGeometry(window.rect());
        screen = new RQRequestTestVC();
        navigation->pushViewController(screen, false);
        navigation->show();
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        RQProgressHUB::dismiss();
        RQScreenRegistry::clear();
        // The window is a member and dies after this method, so the HUD has to let go of it first.
        RQProgressHUB::setMainWindow(nullptr);
    }
    QString hudText() const
    {
        RQHUDView *hud = RQProgressHUB::hudView();
        // A HUD that exists but is not showing counts as empty, so text left from an earlier
        // message is not taken for a new one.
        return hud && hud->isShowing() ? hud->text() : QString();
    }
    QWidget window;
    BaseNavigationController *navigation = nullptr;
    RQRequestTestVC *screen = nullptr;
};

// A build without the screens a button opens: the tap fails the test, and the application says
// the function is not open and opens nothing.
TEST_F(RequestTestScreen, UnregisteredScreensFailAndSayTheyAreUnavailable)
{
    for (const char *button : {"changyongButton", "mohuchaxunButton"}) {
        ASSERT_TRUE(screen->buttonWithName(QString::fromLatin1(button))) << button;
        const QStringList failures = tvx::test::failuresWhile(
            [&] { QTest::mouseClick(screen->buttonWithName(QString::fromLatin1(button)), Qt::LeftButton); });
        EXPECT_EQ(failures.size(), 1) << button;
        EXPECT_EQ(hudText(), RQScreenRegistry::kUnavailableText) << button;
        EXPECT_EQ(navigation->viewControllers().size(), 1) << button;
        // Without this the message would still be up for the next button, and for the loop below,
        // which expects none.
        RQProgressHUB::dismiss();
    }
    for (const char *button : {"zuchechexingchaxunButton", "addchangyongrenButton"}) {
        QTest::mouseClick(screen->buttonWithName(QString::fromLatin1(button)), Qt::LeftButton);
        EXPECT_TRUE(hudText().isEmpty()) << button;
        EXPECT_EQ(navigation->viewControllers().size(), 1) << button;
    }
}

TEST_F(RequestTestScreen, RegisteredScreensArePushedWithTheirArguments)
{
    RQChooseContactViewController::registerScreen();
    RQLookupScreens::registerScreens();
    QVariantMap given;
    tvx::test::registerStandIn(RQRequestTestVC::kChooseContact, [&given](const QVariantMap &arguments) {
        given = arguments;
        return new TestController();
    });
    tvx::test::registerStandIn(RQRequestTestVC::kDimDepartment, [](const QVariantMap &) { return new TestController(); });
    QTest::mouseClick(screen->buttonWithName(QStringLiteral("changyongButton")), Qt::LeftButton);
    ASSERT_EQ(navigation->viewControllers().size(), 2);
    EXPECT_EQ(given.value(QStringLiteral("maxSelectedCount")).toInt(), 5);
    EXPECT_EQ(given.value(QStringLiteral("chooseType")).toInt(), 0);
    EXPECT_FALSE(given.contains(QStringLiteral("passengerArray")));
    screen->mohuchaxun(nullptr);
    EXPECT_EQ(navigation->viewControllers().size(), 3);
    EXPECT_TRUE(hudText().isEmpty());
}

TEST(TestScreens, TestControllerIsWhiteWithATestButtonThatDoesNothing)
{
    // Two pushes follow each other at once below, and this clock sets them apart.
    advanceDiagnosticsNavigationClock();
    QWidget window;
    window.resize(375, 667);
    auto *navigation = new BaseNavigationController(&window);
    navigation->setGeometry(window.rect());
    auto *root = new TestController();
    auto *test = new TestController();
    navigation->pushViewController(root, false);
    navigation->pushViewController(test, false);
    window.show();
    ASSERT_TRUE(test->rightBarButton());
    EXPECT_EQ(test->rightBarButton()->titleForState(RQBaseButton::Normal), QStringLiteral("test"));
    EXPECT_EQ(test->palette().color(QPalette::Window), QColor(Qt::white));
    QTest::mouseClick(test->rightBarButton(), Qt::LeftButton);
    // Neither handler may pop or push anything, so the stack must still hold two screens
    // afterwards.
    test->pressLeftBarButton(nullptr);
    test->change();
    EXPECT_EQ(navigation->viewControllers().size(), 2);

    TestCellTableViewCell cell;
    cell.updateDataEntity(QVariant(QStringLiteral("x")));
    cell.setSelected(true, false);
    EXPECT_TRUE(cell.isSelected());
}

} // namespace
