#pragma once

#include "BaseTableViewController.h"
#include "NqTableViewCellDelegate.h"
#include "RQMessageEntityList.h"

// "我的消息": one paged list of messages; a tap opens the bill as an approval task, a swipe
// offers "删除" and, on an unread message, "标记\n已读".
class MYMessageViewController : public BaseTableViewController, public NqTableViewCellDelegate
{
    Q_OBJECT
public:
    explicit MYMessageViewController(QWidget *parent = nullptr);

    // Registers the list under the name the home page and the push routing open.
    static void registerScreen();

    const RQMessageEntityList &dataSource() const { return m_dataSource; }

    void requestData();
    void reloadUIDataWithLazzyLoadingAtPageIndex(quint64 pageIndex);
    void reloadUIDataWithLoadingAnimation(bool animated);
    void refreshViewBeginRefreshingAction(qint64 action) override;

    // The swipe actions of a row: "删除" asks first, "标记\n已读" marks it read.
    void deleteMessage(const RQMessageEntity &entity);
    void markMessageRead(const RQMessageEntity &entity);
    void swippableTableViewCellDidTriggerRightUtilityButtonWithIndex(NqTableViewCell *cell, qint64 index) override;

    int numberOfSectionsInTableView(RQTableView *tableView) override;
    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForHeaderInSection(RQTableView *tableView, int section) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    RQMessageEntityList m_dataSource;
};
