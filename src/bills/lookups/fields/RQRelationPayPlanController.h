#pragma once

#include "BaseTableViewController.h"
#include "RQColumnInfo.h"
#include "RQRelationPayPlanEntityList.h"

#include <functional>
#include <optional>

// "关联付款计划": every pay plan of the linked contract in one list; a tap hands the plan back.
class RQRelationPayPlanController : public BaseTableViewController
{
    Q_OBJECT
public:
    using Block = std::function<void(const RQRelationPayPlanEntity &plan)>;
    // The estimate of a row; each row is as tall as its remark needs.
    static constexpr double kRowHeight = 111;

    explicit RQRelationPayPlanController(const RQColumnInfo &columnInfo, QWidget *parent = nullptr);

    const std::optional<RQRelationPayPlanEntityList> &dataSource() const { return m_dataSource; }
    void setBlock(Block block) { m_block = std::move(block); }
    void requestData();

    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    RQColumnInfo m_columnInfo;
    std::optional<RQRelationPayPlanEntityList> m_dataSource;
    Block m_block;
};
