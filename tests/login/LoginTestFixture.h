#pragma once

#include "BaseNavigationController.h"
#include "DemoSession.h"

#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

class AlertViewController;
class RQLoginViewController;

// A phone-sized window with a navigation whose root is a plain screen, the demo back end on
// loopback, and every animation and delay running at once.
class LoginTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Pushes a plain screen named `name` on top of the stack.
    BaseViewController *pushScreen(const QString &name);
    QStringList stackNames() const;
    RQLoginViewController *loginScreen() const;
    // Types the name and the password into a login screen and taps its login button.
    void login(RQLoginViewController *screen, const QString &name, const QString &password);

    static QString hudText();
    // The alert on screen with the title, or null.
    static AlertViewController *shownAlert(const QString &title);
    static void flush();

    std::unique_ptr<DemoSession> m_session;
    std::unique_ptr<QWidget> m_window;
    QPointer<BaseNavigationController> m_navigation;
    BaseViewController *m_root = nullptr;
};
