#pragma once

#include <QDateTime>
#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

class BaseNavigationController;
class BaseViewController;

// A phone-sized window with a navigation over a plain root screen, "now" pinned to a moment in
// Shanghai and every animation and delay at once.
class DatesTestWindow : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    void pinNow(const QDateTime &moment);
    static void flush();
    // Saves the window as a screenshot of that name.
    void saveScreenshot(const QString &name);

    std::unique_ptr<QWidget> m_window;
    QPointer<BaseNavigationController> m_navigation;
    BaseViewController *m_root = nullptr;
};
