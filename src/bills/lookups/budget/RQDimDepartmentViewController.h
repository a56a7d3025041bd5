#pragma once

#include "BaseTableViewController.h"
#include "DimBudgetMemberDataList.h"

#include <functional>

class QLineEdit;

// "部门列表": the budget departments offered for a user and department, narrowed by a search
// field (typed letters in order, any case); a tap hands the department back.
class RQDimDepartmentViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    using Block = std::function<void(const DimBudgetMemberData &department)>;
    // Registered by name: "billprefix", "userid" and "deptid" of the query (unset, the
    // signed-in user's); the tapped department goes back to the opener as its JSON dictionary.
    static inline const QString kScreenName = QStringLiteral("RQDimDepartmentViewController");
    static void registerScreen();

    explicit RQDimDepartmentViewController(const DimBudgetMember &entity, QWidget *parent = nullptr);

    const DimBudgetMemberDataList &dataSource() const { return m_dataSource; }
    QLineEdit *searchField() const { return m_searchField; }
    void setBlock(Block block) { m_block = std::move(block); }

    void department();
    void searchTextDidChange(const QString &text);
    static double rowHeightForName(const QString &name, double screenWidth);

    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    DimBudgetMember m_dimEntity;
    DimBudgetMemberDataList m_dataSource;
    DimBudgetMemberDataList m_likeData;
    Block m_block;
    QLineEdit *m_searchField = nullptr;
};
