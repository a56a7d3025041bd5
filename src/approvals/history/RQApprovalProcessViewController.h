#pragma once

#include "BaseTableViewController.h"
#include "RQApprovalEntityList.h"

// The approval history of a bill, "审批流程": its nodes newest first as a timeline. It loads
// again each time it is shown; a failed load keeps the rows it had.
class RQApprovalProcessViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    static inline const QString kScreenName = QStringLiteral("RQApprovalProcessViewController");

    explicit RQApprovalProcessViewController(const QString &mainId, QWidget *parent = nullptr);

    QString mainId() const { return m_mainId; }
    // The nodes shown, newest first.
    const QList<RQApprovalEntity> &nodes() const { return m_nodes; }
    void requestData();

    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    void viewWillAppear(bool animated) override;

protected:
    void viewDidLoad() override;

private:
    QString m_mainId;
    QList<RQApprovalEntity> m_nodes;
};
