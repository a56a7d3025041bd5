#pragma once

#include "BaseTableViewController.h"
#include "MultipleOptionsView.h"
#include "RQBankAccountEntity.h"

#include <QPointer>


// "添加银行账号": the rows of one of the user's bank accounts and the footer button "保存". Nothing
// stores an account yet, so "保存" does nothing; the card-or-passbook choice shows in its row.
class RQAddBankAccountViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    explicit RQAddBankAccountViewController(QWidget *parent = nullptr);

    // 0 for any row outside 1 to 5.
    static int kindOfRow(int row) { return row >= 1 && row <= 5 ? row : 0; }
    const RQBankAccountEntity &entity() const { return m_entity; }
    MultipleOptionsView *cardPanel() const { return m_cardPanel; }

    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    RQBankAccountEntity m_entity;
    QPointer<MultipleOptionsView> m_cardPanel;
};
