#pragma once

#include "BaseNavigationController.h"
#include "DemoSession.h"

#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

class BaseViewController;

// A signed-in demo session with a 375 × 667 window holding a navigation stack, animations off.
// Tests push a lookup screen and drive it with taps on the window.
class LookupTestFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Shows the window with a plain root screen and pushes the screen over it.
    void showScreen(BaseViewController *screen);
    BaseNavigationController *navigation() const { return m_navigation; }
    QWidget *window() const { return m_window.get(); }
    // What the shared HUD shows now (empty when hidden).
    static QString hudText();

    DemoSession m_session;
    QStringList m_prompts;   // texts the layers below the screens asked the HUD to show

private:
    double m_now = 1000;
    std::unique_ptr<QWidget> m_window;
    BaseNavigationController *m_navigation = nullptr;
};
