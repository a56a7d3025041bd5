#pragma once

#include "BaseTableViewController.h"
#include "RQBillNameEntity.h"
#include "RQBillStatusEntity.h"
#include "RQCopyFilterEntity.h"

#include <QStringList>
#include <functional>
#include <optional>

// "筛选" of the copy-to tasks, empty each time: bill number, bill names, the person and the
// approval states. "确  定" hands the filter (never absent) back; "清空" drops every criterion.
class RQTaskFilterController : public BaseTableViewController
{
    Q_OBJECT
public:
    using Delegate = std::function<void(const RQCopyFilterEntity &filter)>;

    explicit RQTaskFilterController(QWidget *parent = nullptr);

    void setDelegate(Delegate delegate) { m_delegate = std::move(delegate); }
    RQCopyFilterEntity &filterEntity();
    // Row kind: the row number 0 to 3, 4 for any other row.
    static int cellTypeWithIndexPath(const RQIndexPath &indexPath);
    void confirmClick();
    void pressRightBarButton(QObject *sender) override;
    void chooseBillName();
    void chooseBillStatus();
    void billStatusViewLastStatusEntity(const RQBillStatusEntity &entity);

    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForHeaderInSection(RQTableView *tableView, int section) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    std::optional<RQCopyFilterEntity> m_filterEntity;
    std::optional<RQBillStatusEntity> m_billStatusEntity;
    std::optional<RQBillNameEntity> m_billNameEntity;
    Delegate m_delegate;
};
