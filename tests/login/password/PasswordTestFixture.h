#pragma once

#include "LoginTestFixture.h"

class QWidget;

// The login fixture with the password screens registered and the security clock on manual
// time, so countdowns and delays move only when a test advances them.
class PasswordTest : public LoginTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A user's tap on the widget, well after any earlier tap (past the buttons' repeat guard).
    static void tap(QWidget *widget);
    // A tap on the field, then the text typed into whatever took the focus.
    static void fill(QWidget *field, const QString &text);
    BaseViewController *topScreen() const;
};
