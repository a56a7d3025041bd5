#pragma once

#include "BaseTableViewController.h"

#include <QHash>
#include <QPointer>

#include "BookingFlipTransition.h"
#include "BookingFloatingView.h"
#include "YbPopMenuView.h"

// The business-travel booking screen: the five booking forms (flight, hotel, car, train,
// supplementary item) as child screens, one shown at a time, switched through the floating
// window's menu. Booking kinds: 1 flight, 2 hotel, 4 car, 8 train, 16 supplementary item. The
// forms come from the screen registry by name; a kind whose form is not in this build has no
// page, and choosing it says "暂未开通". With onlyDisplayFloatingView (the trip plan screen) it
// holds no forms and keeps only the floating window, whose menu choice subclasses handle.
class BusinessTravelBookingBaseViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    enum Kind : qint64 { Flight = 1, Hotel = 2, Car = 4, Train = 8, Item = 16 };

    explicit BusinessTravelBookingBaseViewController(qint64 type = Flight, bool onlyDisplayFloatingView = false,
                                                     QWidget *parent = nullptr);
    ~BusinessTravelBookingBaseViewController() override;

    qint64 type() const { return m_type; }
    bool onlyDisplayFloatingView() const { return m_onlyDisplayFloatingView; }
    // NO makes the five child screens again; YES removes them.
    void setOnlyDisplayFloatingView(bool only);
    BookingFloatingView *floatingView() const { return m_floatingView; }
    YbPopMenuView *popView() const { return m_popView; }
    BaseViewController *viewControllerWithType(qint64 kind) const { return m_children.value(kind); }
    BaseViewController *currentViewController() const { return m_currentViewController; }

    // The registry names of the booking forms, and their titles.
    static QString screenNameWithType(qint64 kind);
    static QString titleWithType(qint64 kind);
    // The booking kind of a screen, for the booking permission tested before it is pushed: a
    // container's own type, else by the form's class (a paged screen by its first page); -1 for
    // anything else, the supplementary item form included.
    static qint64 viewControllerTypeWithViewController(const BaseViewController *screen);

    // The floating window's tap and its menu.
    void pressFloatingView();
    virtual void showPopView();
    void hidePopView();
    // A kind chosen in the menu: the page turns over to the kind's form.
    virtual void switchViewControllerWithType(qint64 kind);
    // Whether the page is turning over to another form now.
    bool isTransitioning() const { return !m_transition.isNull(); }
    // Off: a switch shows the next form at once (tests).
    static void setTransitionsEnabled(bool enabled);

    // The shown form appears and disappears with the container (coming back from a pushed
    // screen, it shows its state as that screen left it).
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void updateSubviews() override;
    void viewDidLayoutSubviews() override;

public slots:
    // Acts for the shown form's own bar button.
    void pressRightBarButton(QObject *sender) override;

protected:
    void viewDidLoad() override;
    void initFloatingView();
    // The menu of the five kinds, made on the first tap.
    void makePopView();

private:
    void initChildViewController();
    void removeAllChildViewController();
    void showChild(qint64 kind);
    void requestPermissionAndShow();
    void layoutChild();
    void showRightBarButtonOfChild(BaseViewController *child);

    qint64 m_type = Flight;
    bool m_onlyDisplayFloatingView = false;
    QPointer<BookingFloatingView> m_floatingView;
    QPointer<YbPopMenuView> m_popView;
    QHash<qint64, QPointer<BaseViewController>> m_children;
    QPointer<BaseViewController> m_currentViewController;
    QPointer<RQBaseButton> m_childBarButton;
    QPointer<BookingFlipTransition> m_transition;
};
