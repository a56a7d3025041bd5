#pragma once

#include "AddDelegationEntity.h"
#include "BaseTableViewController.h"

#include <functional>

// "新增": a new standing delegation. Rows: the delegate (the contact chooser), the kinds, the
// first and last day (date pickers) and the bill types; "确定" names the first row still empty,
// refuses an end before the start, and otherwise sends it and closes.
class AddDelegationController : public BaseTableViewController
{
    Q_OBJECT
public:
    explicit AddDelegationController(QWidget *parent = nullptr);

    AddDelegationEntity &entity() { return m_entity; }
    void setBlock(std::function<void()> block) { m_block = std::move(block); }
    void pressConfirmButton();
    // What a tap on a row opens.
    void selectRow(int row);
    // A row's height: its value measured for the screen's width, at least 50.
    static double heightOfRowValue(const QString &value, double screenWidth);

    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForHeaderInSection(RQTableView *tableView, int section) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    void pickDate(bool start);
    void chooseKinds();

    AddDelegationEntity m_entity;
    std::function<void()> m_block;
};
