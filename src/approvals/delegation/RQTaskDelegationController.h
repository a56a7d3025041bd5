#pragma once

#include "BaseTableViewController.h"
#include "NqTableViewCellDelegate.h"
#include "RQTaskDelegationEntity.h"

#include <QList>

// "任务委托": the user's standing delegations page by page; a swipe deletes one after asking,
// the right button adds one.
class RQTaskDelegationController : public BaseTableViewController, public NqTableViewCellDelegate
{
    Q_OBJECT
public:
    static constexpr qint64 kPageSize = 15;

    explicit RQTaskDelegationController(QWidget *parent = nullptr);

    const QList<RQTaskDelegationEntity> &dataSource() const { return m_dataSource; }
    qint64 pageNum() const { return m_pageNum; }
    void requestData(bool showLoading);
    // Asks "是否确认删除该委托?" and deletes the delegation once the server agrees.
    void deleteDelegationAtRow(int row);
    void refreshViewBeginRefreshingAction(qint64 action) override;
    void pressRightBarButton(QObject *sender) override;

    int numberOfSectionsInTableView(RQTableView *tableView) override;
    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForHeaderInSection(RQTableView *tableView, int section) override;
    void swippableTableViewCellDidTriggerRightUtilityButtonWithIndex(NqTableViewCell *cell, qint64 index) override;

protected:
    void viewDidLoad() override;

private:
    qint64 m_pageNum = 1;
    QList<RQTaskDelegationEntity> m_dataSource;
};
