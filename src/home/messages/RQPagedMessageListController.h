#pragma once

#include "BaseTableViewController.h"
#include "RQMessageEntityList.h"

class RQMessageCenterUnreadCell;

// A paged list of messages, one to a section with a 10-point gap between them: grey behind the
// rows, only the rows near the screen made, pulled down for the first page and up for the next.
// Loading, empty and failed states show over the list; a reply from before a sign-out empties
// nothing and shows no failure.
class RQPagedMessageListController : public BaseTableViewController
{
    Q_OBJECT
public:
    const RQMessageEntityList &dataSource() const { return m_dataSource; }

    void requestData();
    void reloadUIDataWithLazzyLoadingAtPageIndex(quint64 pageIndex);
    void reloadUIDataWithLoadingAnimation(bool animated);
    void refreshViewBeginRefreshingAction(qint64 action) override;

    int numberOfSectionsInTableView(RQTableView *tableView) override;
    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    double tableViewHeightForHeaderInSection(RQTableView *tableView, int section) override;

protected:
    explicit RQPagedMessageListController(QWidget *parent = nullptr);

    // Asks the server for one page of this list.
    virtual void requestPage(quint64 pageIndex, quint64 pageSize, RQMessageEntityList::ListBlock block) = 0;
    // After each answer has been shown.
    virtual void pageShown() {}
    // The message of a row with its last text put in place for showing; null past the list.
    RQMessageEntity *shownMessageAt(const RQIndexPath &indexPath);
    // A message row the table has spare, or null.
    static RQMessageCenterUnreadCell *reusedMessageCell(RQTableView *table);
    // Sets the list up and asks for the first page.
    void viewDidLoad() override;

    RQMessageEntityList m_dataSource;

private:
    void showLoadResult(bool success, const RQError &error);
};
