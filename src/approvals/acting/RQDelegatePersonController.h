#pragma once

#include "BaseTableViewController.h"
#include "RQQueryDelegatePersonList.h"

#include <functional>
#include <optional>

// "申请人员": the user first, then the persons the user may act for in the context (1 bills,
// 2 bookings). A tap hands the person to the block and closes the picker.
class RQDelegatePersonController : public BaseTableViewController
{
    Q_OBJECT
public:
    using Block = std::function<void(const RQQueryDelegatePerson &person)>;

    explicit RQDelegatePersonController(quint64 queryType, QWidget *parent = nullptr);

    void setBlock(Block block) { m_block = std::move(block); }
    const std::optional<RQQueryDelegatePersonList> &dataSource() const { return m_dataSource; }
    void requestData();
    void refreshViewBeginRefreshingAction(qint64 action) override;

    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    quint64 m_type = 1;
    std::optional<RQQueryDelegatePersonList> m_dataSource;
    Block m_block;
};
