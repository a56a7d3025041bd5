#pragma once

#include "DemoSession.h"

#include <QString>
#include <gtest/gtest.h>
#include <memory>

class BaseNavigationController;
class BaseViewController;
class QWidget;
class RQTableView;

namespace tvx::test {

// Screens in a phone-sized window over their own demo back end: no animations, and each push a
// second after the last so none counts as a double tap.
class DemoScreenTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A fresh window whose navigation starts at root (a blank screen when none is given).
    void openWindow(BaseViewController *root = nullptr);
    // Opens the window and pushes screen over its blank first screen.
    void show(BaseViewController *screen);
    // Saves what the window shows into the screenshot folder.
    void screenshot(const QString &name);
    // The text of the progress HUD while it shows, else empty.
    static QString hudText();

    DemoSession m_session;
    double m_now = 1000;
    std::unique_ptr<QWidget> m_window;
    BaseNavigationController *m_navigation = nullptr;
};

// A drag past the list's end, as a user pulls for the next page.
void pullForMore(RQTableView *table);
// A drag down from the list's top, as a user pulls to refresh.
void pullToRefresh(RQTableView *table);

} // namespace tvx::test
