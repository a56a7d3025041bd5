#pragma once

#include "LoginTestFixture.h"

#include <QPoint>
#include <QString>

class BaseViewController;
class QWidget;

// The signed-in demo employee in a phone-sized window over the demo back end, with the
// traveller screens' delays at nothing.
class TravellerTest : public LoginTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Pushes the screen and waits until the window shows it.
    void show(BaseViewController *screen);
    // A tap on the window at the widget (its centre, or a point of its own), well after the
    // previous one.
    static void tap(QWidget *widget, QPoint at = QPoint(-1, -1));
    // Waits until no request of the action is under way and the demo back end saw `count` of them.
    bool waitForRequests(const QString &action, int count);
    BaseViewController *topScreen() const;
    // The window as a PNG in the screenshot folder.
    void saveWindow(const QString &name);
};
