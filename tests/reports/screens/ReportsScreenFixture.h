#pragma once

#include "BaseNavigationController.h"
#include "DemoSession.h"
#include "RQSegmentedControl.h"

#include <QJsonObject>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

class BaseViewController;
class QAbstractButton;

// The report screens in a phone-sized window over a demo back end, signed in as the manager
// (every report right on the server). The client's user record can be turned into 张三 (E001,
// department D01 财务部, organisation O01) with chosen rights.
class ReportsScreenFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    void becomeZhangSan(const QStringList &rights);
    static QStringList allRights();
    void show(BaseViewController *screen);
    BaseViewController *topScreen() const;
    // A finger from one point of the widget to another, through the window, in steps.
    static void dragOnWindow(QWidget *widget, QPoint from, QPoint to);
    // Whether the widget lies wholly inside the part of the list's content on screen.
    static bool wholeInView(QWidget *widget, QWidget *list);
    // Taps segment `index` of the control through the window.
    static bool tapSegment(RQSegmentedControl *control, int index);
    // The replies of the action from now on (until cleared) are this payload.
    void script(const QString &action, const QJsonValue &rspData);
    int requests(const QString &action);
    QString lastField(const QString &action, const QString &field);
    void screenshot(const QString &name);
    static QString hudText();

    DemoSession m_session;
    std::unique_ptr<QWidget> m_window;
    BaseNavigationController *m_navigation = nullptr;
    double m_now = 1000;
};
