#pragma once

#include "BaseTableViewController.h"
#include "RQBillSingleArea.h"

#include <functional>

// "关联明细区条目": the detail rows a row may be linked to, each with all its fields; rows
// already linked carry a check mark. Without a block (a bill that may no longer change) the
// list is read-only. Nothing is asked of the server.
class RQRelationEntryController : public BaseTableViewController
{
    Q_OBJECT
public:
    using Block = std::function<void(const RQBillSingleAreaRef &area)>;

    explicit RQRelationEntryController(QWidget *parent = nullptr);

    const RQBillSingleAreaList &dataSource() const { return m_dataSource; }
    void setDataSource(const RQBillSingleAreaList &rows);
    const RQBillSingleAreaList &relatedAreas() const { return m_relatedAreas; }
    void setRelatedAreas(const RQBillSingleAreaList &rows);
    void setBlock(Block block) { m_block = std::move(block); }
    bool hasBlock() const { return bool(m_block); }
    bool isRelated(const RQBillSingleAreaRef &row) const;

    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    double screenWidth() const;

    RQBillSingleAreaList m_dataSource;
    RQBillSingleAreaList m_relatedAreas;
    Block m_block;
};
