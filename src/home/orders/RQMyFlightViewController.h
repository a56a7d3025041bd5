#pragma once

#include "BaseTableViewController.h"
#include "RQOrderFlightEntityList.h"

struct RQNotification;

// My flight orders: the flight page of my orders. Pages of 15 orders split into the tickets
// still to be used ("未使用") and all others ("其他"); a row opens the node detail pages of its
// group at that order. Reloads when a trip plan holding one of its orders changed.
class RQMyFlightViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    // 0 both groups empty, 1 both have orders, 2 only unused ones, 3 only others.
    enum DataSourceType { Empty = 0, Both = 1, OnlyUnused = 2, OnlyOther = 3 };

    explicit RQMyFlightViewController(QWidget *parent = nullptr);
    ~RQMyFlightViewController() override;

    const RQOrderFlightEntityList &unUseDataSource() const { return m_unUseDataSource; }
    const RQOrderFlightEntityList &otherDataSource() const { return m_otherDataSource; }
    qint64 dataSourceType() const { return m_dataSourceType; }
    qint64 pageNum() const { return m_pageNum; }
    // The statuses of a ticket still to be used.
    static bool isUnusedStatus(quint32 status);

    void requestDate();
    void refreshViewBeginRefreshingAction(qint64 action) override;
    void handleRequestData(const RQOrderFlightEntityList &list, qint64 pageNum);
    void updateDataSourceType();
    void notificationReloadData(const RQNotification &notification);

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
    // The list a section shows; none for a section that does not exist.
    const RQOrderFlightEntityList *listOfSection(int section) const;
    QString titleOfSection(int section) const;

    RQOrderFlightEntityList m_unUseDataSource;
    RQOrderFlightEntityList m_otherDataSource;
    qint64 m_dataSourceType = Empty;
    qint64 m_pageNum = 1;
};
