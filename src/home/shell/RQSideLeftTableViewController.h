#pragma once

#include "BaseTableViewController.h"

#include <QList>

class RQSideMenuViewController;

// The feature menu on the left of the side-menu shell: "扩展服务" (trips, bills, analysis,
// notifications with the unread badge, attachments, orders, delegation, copies) and "更多"
// (about, feedback, the manual). A chosen entry's screen, or the login screen when the entry
// needs a user and nobody is signed in, goes onto the shell's content stack and the menu hides.
class RQSideLeftTableViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    // Row types; 2 and 10 are none of this menu's.
    enum RowType : qint64 {
        MySchedule = 0,
        MyBills = 1,
        ExpenseAnalysis = 3,
        NotificationCentre = 4,
        Attachments = 5,
        MyOrders = 6,
        TaskDelegation = 7,
        CopyTasks = 8,
        About = 9,
        Feedback = 11,
        Manual = 12,
    };

    // Whatever style is asked for, the list is grouped.
    explicit RQSideLeftTableViewController(qint64 style = 1, QWidget *parent = nullptr);

    // A shell of its own made on the first call with the content stack, this menu on the left
    // and none on the right; later calls answer the same shell and ignore the argument.
    static RQSideMenuViewController *shareMenuWithContentViewController(BaseNavigationController *content);
    // Drops that shell (tests).
    static void resetSharedMenu();

    const QList<qint64> &section1List() const { return m_section1List; }
    const QList<qint64> &section2List() const { return m_section2List; }
    qint64 cellTypeWithIndexPath(const RQIndexPath &indexPath) const;
    double topGapOfTabelView() const;

    static QString titleOfRowType(qint64 type);
    // The badge text of an unread count: none below 1, the count up to 99, else "99+".
    static QString badgeTextOfCount(qint64 count);

    // Chooses the entry: event, login check, push and hide.
    void selectRowType(qint64 type);

    void viewWillAppear(bool animated) override;

    int numberOfSectionsInTableView(RQTableView *tableView) override;
    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForHeaderInSection(RQTableView *tableView, int section) override;
    double tableViewHeightForFooterInSection(RQTableView *tableView, int section) override;
    QWidget *tableViewViewForHeaderInSection(RQTableView *tableView, int section) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    static double screenHeight();
    RQSideMenuViewController *container() const;

    QList<qint64> m_section1List;
    QList<qint64> m_section2List;
};
