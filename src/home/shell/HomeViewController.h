#pragma once

#include "AlertViewController.h"
#include "BaseViewController.h"
#include "TripRemindInformation.h"
#include "TripRemindViewDataSource.h"
#include "YbCycleScrollDelegate.h"

#include <QList>
#include <QPointer>
#include <QVariant>

class QLabel;
class RQLayoutButton;
class RootViewController;
class TripRemindView;
class YbCycleScroll;

// The home screen of the side-menu shell: the carousel, four large entries (travel booking,
// matter request, expense reimbursement, bill approval) and the strip of coming trips; the bar
// buttons open the feature menu and, for a signed-in user, the personal-centre menu. It keeps
// the unread count and the application badge and answers the session events while the shell
// is the application's root.
class HomeViewController : public BaseViewController, public TripRemindViewDataSource, public YbCycleScrollDelegate
{
    Q_OBJECT
public:
    explicit HomeViewController(QWidget *parent = nullptr);

    // Refreshes the reminders and the unread count (at most once in 5 seconds while signed in),
    // the title logo and the pan gesture.
    void requestData();
    void requestForUserTripItem();
    void updateUserTripItem();
    void getUnReadNoticesCount();
    void updateLeftRightButtonAndAppBadge();
    // The shell this screen lies in; outside one, none (and a screen that is not its stack's
    // root pops the stack to it).
    RootViewController *rooterViewController();

    void pressLeftBarButton(QObject *sender) override;
    void pressRightBarButton(QObject *sender) override;
    void pressBussinessTravelBookingButton();
    void startBussinessTravelBookingWithLoginPush(bool push);
    void businessLoginCallBack();
    void pressCostApplyButton();
    void pressCostReimbursedButton();
    void pressInvoiceVettingButton();
    void pressInvoiceSearch();
    void pressPersonalCenter();
    // The object of a notification: a text is the message, anything else the default one.
    void showTickOffUserAlertViewWithMessage(const QVariant &message);

    qsizetype numberOfItemsInTripRemindView() const override;
    qint64 tripRemindViewTypeAtIndex(qsizetype index) const override;
    QString tripRemindViewBadgeStringAtIndex(qsizetype index) const override;
    void tripRemindViewDidSelectItemAtIndex(qsizetype index) override;

    const QList<TripRemindInformation> &tripRemindArray() const { return m_tripRemindArray; }
    TripRemindView *remindView();
    YbCycleScroll *cycleScroll() const { return m_cycleScroll; }
    QLabel *logoImageView() const { return m_logoImageView; }
    QList<RQLayoutButton *> entryButtons() const { return m_entryButtons; }
    AlertViewController *tickOffAlert() const { return m_alert; }
    // The picture name of the left bar button now.
    QString leftBarButtonImageName() const { return m_leftImageName; }

    // The carousel's height for a screen of that size (the bundled picture's proportions, or 220
    // on a 480-point-high screen).
    static int carouselHeightForScreen(const QSize &screen);
    // The time of the last refresh, shared by every home screen of this kind (tests reset it).
    static void resetLastRequestTime();

    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidAppear();

protected:
    void initiliazer() override;
    void viewDidLoad() override;

private:
    void setupNavigationBar();
    void setupCarousel();
    void setupEntryButtons();
    void updateTitleLogo();
    void applicationBecomeActive();
    void notificationLoginOutAndPushToLoginViewController();
    void openLoginScreen();
    // Signed in: the screen of that name pushed, animated; signed out: the login screen.
    void pushSignedIn(const QString &screenName, const QVariantMap &arguments, const QString &eventId,
                      const QString &eventLabel);

    QList<TripRemindInformation> m_tripRemindArray;
    TripRemindView *m_remindView = nullptr;
    QLabel *m_logoImageView = nullptr;
    YbCycleScroll *m_cycleScroll = nullptr;
    QList<RQLayoutButton *> m_entryButtons;
    QPointer<AlertViewController> m_alert;
    QString m_leftImageName;
};
