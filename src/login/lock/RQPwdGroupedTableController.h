#pragma once

#include "BaseTableViewController.h"

// The look the password menu and the lock settings share: a grouped list on weakWeakColor,
// rows 44 high, a plain 15-point band above each section.
class RQPwdGroupedTableController : public BaseTableViewController
{
    Q_OBJECT
public:
    explicit RQPwdGroupedTableController(QWidget *parent = nullptr);

    // The row's cell once the list made it (tests and the screens' own reloads).
    BaseTableViewCell *cellAt(int section, int row);

    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForHeaderInSection(RQTableView *tableView, int section) override;
    QWidget *tableViewViewForHeaderInSection(RQTableView *tableView, int section) override;

protected:
    void viewDidLoad() override;
};
