#pragma once

#include "NqTableViewCellDelegate.h"
#include "RQTaskDelegationEntity.h"
#include "RQTaskPageController.h"

#include <QList>

// "任务委托": the user's standing delegations page by page; a swipe deletes one after asking,
// the right button adds one.
class RQTaskDelegationController : public RQTaskPageController, public NqTableViewCellDelegate
{
    Q_OBJECT
public:
    explicit RQTaskDelegationController(QWidget *parent = nullptr);

    const QList<RQTaskDelegationEntity> &dataSource() const { return m_dataSource; }
    void requestData(bool showLoading);
    // Asks "是否确认删除该委托?" and deletes the delegation once the server agrees.
    void deleteDelegationAtRow(int row);
    void pressRightBarButton(QObject *sender) override;

    int numberOfSectionsInTableView(RQTableView *tableView) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    void swippableTableViewCellDidTriggerRightUtilityButtonWithIndex(NqTableViewCell *cell, qint64 index) override;

protected:
    void viewDidLoad() override;
    void refreshPage() override { requestData(false); }

private:
    QList<RQTaskDelegationEntity> m_dataSource;
};
