#pragma once

#include "BaseTableViewController.h"
#include "RQColumnInfo.h"
#include "RQSearchFieldOther.h"
#include "RQSearchFieldOtherList.h"

#include <functional>
#include <optional>

// The generic value lookup of a bill field: the values the server offers for it, one page, from
// which the user picks one. The choice goes to the block and the screen closes; back hands
// nothing back.
class RQSearchOtherViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    using Block = std::function<void(const RQSearchFieldOther &value)>;

    explicit RQSearchOtherViewController(const RQColumnInfo &columnInfo, QWidget *parent = nullptr);

    const RQColumnInfo &columnInfo() const { return m_columnInfo; }
    const std::optional<RQSearchFieldOtherList> &dataSource() const { return m_dataSource; }
    void setBlock(Block block) { m_block = std::move(block); }

    void requestSearchFieldData();
    // The text a row shows: a tax rate with "%", anything else its name.
    QString rowText(const RQSearchFieldOther &value) const;

    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    RQColumnInfo m_columnInfo;
    std::optional<RQSearchFieldOtherList> m_dataSource;
    Block m_block;
};
