#include "BaseNavigationController.h"
#include "RQLoginGate.h"

#include <gtest/gtest.h>

TEST(RQLoginGate, ForwardsToTheInstalledLoginLayerAndDoesNothingWithoutIt)
{
    BaseNavigationController navigation(new BaseViewController());
    int loginOuts = 0;
    QStringList updateNames;
    int shown = 0;

    // Nothing installed: no sign-out body of its own, no login screen, no update check.
    RQLoginGate::loginOut();
    RQLoginGate::checkUpdateWithLoginName(QStringLiteral("demo"));
    RQLoginGate::showLoginVCIfNeed(&navigation, [&shown](QList<BaseViewController *>) { ++shown; });
    EXPECT_EQ(shown, 0);

    RQLoginGate::setLoginOutHandler([&loginOuts] { ++loginOuts; });
    RQLoginGate::setUpdateCheckHandler([&updateNames](const QString &name) { updateNames << name; });
    RQLoginGate::setShowLoginHandler([](BaseNavigationController *nav, RQLoginGate::StackBlock block) {
        block(nav->viewControllers());
    });
    RQLoginGate::loginOut();
    RQLoginGate::checkUpdateWithLoginName(QStringLiteral("demo"));
    RQLoginGate::showLoginVCIfNeed(&navigation, [&shown](QList<BaseViewController *> stack) { shown += int(stack.size()); });
    RQLoginGate::showLoginVCIfNeed(nullptr, [&shown](QList<BaseViewController *>) { shown += 100; });
    EXPECT_EQ(loginOuts, 1);
    EXPECT_EQ(updateNames, QStringList({"demo"}));
    EXPECT_EQ(shown, 1);

    RQLoginGate::setLoginOutHandler({});
    RQLoginGate::setUpdateCheckHandler({});
    RQLoginGate::setShowLoginHandler({});
}
