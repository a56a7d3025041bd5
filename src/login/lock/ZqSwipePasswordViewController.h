#pragma once

#include "BaseViewController.h"
#include "ZqSwipeMainViewDelegate.h"

#include <QPointer>

#include "RQAlertView.h" // AlertViewController.h needs it complete
#include "AlertViewController.h"
#include "ZqSwipeMainView.h"

// Everything done with a gesture pattern: setting a new one (entered twice), changing it (the
// old one first) and unlocking the application. Wrong patterns count up to 5; on the unlock
// screen the fifth leads to the password login.
class ZqSwipePasswordViewController : public BaseViewController, public ZqSwipeMainViewDelegate
{
    Q_OBJECT
public:
    enum Style : quint64 { StyleSet = 0, StyleChange = 2, StyleUnlock = 3 };
    static constexpr quint64 kMaxFailedCount = 5;

    explicit ZqSwipePasswordViewController(quint64 style, QWidget *parent = nullptr);
    static ZqSwipePasswordViewController *defaultViewControllerWithStyle(quint64 style);

    quint64 style() const { return m_style; }
    quint64 step() const { return m_step; }
    quint64 failedCounter() const { return m_failedCounter; }
    // Keeps min(value, 5); outside the change style the lock record keeps the count too.
    void setFailedCounter(quint64 value);
    ZqSwipeMainView *mainView() const { return m_mainView; }
    // The limit alert while it is shown.
    AlertViewController *limitAlert() const { return m_limitAlert; }

    static bool isEqualDataBasePassword(const QString &pattern);
    bool isEqualToLastInputPassword(const QString &pattern) const;

    quint64 swipeViewDidEndSwipeWithPassword(ZqSwipeMainView *mainView, const QString &password) override;
    // sender null: from the limit alert, which also turns the lock off.
    void pressLoginButton(QObject *sender);
    void dismiss();
    bool alertViewWhenMaxFailedCountTry();

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    quint64 runSwipe(const QString &password);
    quint64 verifyDataBasePassword(const QString &password, bool dismissOnSuccess);
    quint64 confirmLastInputPassword(const QString &password);
    void updateWarningCreateOrChangedSecondPasswordState();
    void showLabelText(const QString &text);
    // Red after a refused entry, light grey otherwise.
    void colourLabel(quint64 state);
    void shakeLabel();

    quint64 m_style = StyleUnlock;
    quint64 m_step = 0;
    QPointer<ZqSwipeMainView> m_mainView;
    QString m_passwordNewString; // the first entry, in its one-way form
    quint64 m_failedCounter = 0;
    QPointer<AlertViewController> m_limitAlert;
};
