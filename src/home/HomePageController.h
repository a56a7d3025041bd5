#pragma once

#include "BaseViewController.h"

#include <QPointer>
#include <QMessageBox>
#include <QVariant>

class QMessageBox;

// The home screen at the root of the navigation stack. For now it shows the title and answers
// the end of a session (token invalid, signed in on another device): the user is signed out
// and told so, and "确定" opens the login screen.
class HomePageController : public BaseViewController
{
    Q_OBJECT
public:
    explicit HomePageController(QWidget *parent = nullptr);

    // Makes the application open this screen as its home page.
    static void registerScreen();

    // The object of the notification: a text is the message, anything else the default one.
    void showTickOffUserAlertViewWithMessage(const QVariant &message);
    QMessageBox *tickOffAlert() const { return m_alert; }

protected:
    void initiliazer() override;
    void viewDidLoad() override;

private:
    void openLoginScreen();

    QPointer<QMessageBox> m_alert;
};
