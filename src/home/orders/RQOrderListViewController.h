#pragma once

#include "BaseTableViewController.h"
#include "RQOrderBaseEntityList.h"

// One kind's page of my orders (query type 1 flight, 2 hotel, 3 car, 4 train): its orders page
// by page, 15 at a time. An empty first page shows "no data"; a failure shows its message.
class RQOrderListViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    explicit RQOrderListViewController(qint64 queryType, QWidget *parent = nullptr);

    qint64 queryType() const { return m_queryType; }
    const RQOrderBaseEntityList &dataSource() const { return m_dataSource; }
    // The next page to ask for.
    qint64 pageNum() const { return m_pageNum; }

    void requestData();
    void refreshViewBeginRefreshingAction(qint64 action) override;

    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    void loadPage(qint64 page, bool showLoading);

    qint64 m_queryType = 1;
    qint64 m_pageNum = 1;
    RQOrderBaseEntityList m_dataSource;
};
