#pragma once

#include "BaseTableViewController.h"
#include "RQOrderCarEntityList.h"

// The "租车" page of my orders: the user's car orders page by page, 15 at a time, each row
// opening the node detail pages of the loaded orders on the tapped one, each order with its own
// trip plan.
class RQMyCarViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    explicit RQMyCarViewController(QWidget *parent = nullptr);

    const RQOrderCarEntityList &dataSource() const { return m_dataSource; }
    // The page to ask for next.
    qint64 pageNum() const { return m_pageNum; }

    void initDatas();
    void requestDate();
    void refreshViewBeginRefreshingAction(qint64 action) override;

    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    void loadPage(qint64 page, bool showLoading);

    RQOrderCarEntityList m_dataSource;
    qint64 m_pageNum = 1;
};
