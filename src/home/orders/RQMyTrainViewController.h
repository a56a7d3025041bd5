#pragma once

#include "BaseTableViewController.h"
#include "RQOrderTrainEntityList.h"

// The "火车" page of my orders: the user's train tickets page by page, 15 at a time, each row
// opening the node detail pages of the loaded tickets on the tapped one.
class RQMyTrainViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    explicit RQMyTrainViewController(QWidget *parent = nullptr);

    const RQOrderTrainEntityList &dataSource() const { return m_dataSource; }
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

    RQOrderTrainEntityList m_dataSource;
    qint64 m_pageNum = 1;
};
