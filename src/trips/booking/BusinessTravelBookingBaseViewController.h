#pragma once

#include "BaseTableViewController.h"

#include <QHash>
#include <QPointer>

#include "BookingFloatingView.h"
#include "YbPopMenuView.h"

// The business-travel booking screen: the five booking forms (flight, hotel, car, train,
// supplementary item) as child screens, one shown at a time, switched through the floating
// window's menu. Booking kinds: 1 flight, 2 hotel, 4 car, 8 train, 16 supplementary item. The
// forms come from the screen registry by name; a kind whose form is not in this build shows a
// page saying so. With onlyDisplayFloatingView (the trip plan screen) it holds no forms and
// keeps only the floating window, whose menu choice subclasses handle.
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

    // The registry names of the booking forms, and the titles of the pages standing in for them.
    static QString screenNameWithType(qint64 kind);
    static QString titleWithType(qint64 kind);
    // The booking kind of a screen: a container's own type, else by the form's registry name;
    // -1 for anything else.
    static qint64 viewControllerTypeWithViewController(const BaseViewController *screen);

    // The floating window's tap and its menu.
    void pressFloatingView();
    virtual void showPopView();
    void hidePopView();
    // A kind chosen in the menu.
    virtual void switchViewControllerWithType(qint64 kind);

    void updateSubviews() override;
    void viewDidLayoutSubviews() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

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
    // The lists of this screen and of the shown form keep clear of the floating window: a strip
    // of their own while it rests at its lowest place above their bottom, else room below their
    // content so that every row can scroll above it. Their bottom is the window's floor.
    void keepListsClearOfFloatingView();
    QList<RQTableView *> listsUnderFloatingView();
    void showRightBarButtonOfChild(BaseViewController *child);

    qint64 m_type = Flight;
    bool m_onlyDisplayFloatingView = false;
    QPointer<BookingFloatingView> m_floatingView;
    QPointer<YbPopMenuView> m_popView;
    QHash<qint64, QPointer<BaseViewController>> m_children;
    QPointer<BaseViewController> m_currentViewController;
    QPointer<RQBaseButton> m_childBarButton;
    QList<QPointer<RQTableView>> m_watchedLists;
    bool m_keepingListsClear = false;
};
