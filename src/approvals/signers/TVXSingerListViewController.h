#pragma once

#include "RQWorkflowEmployeeListController.h"

class RQSearchHeadView;

// "加签人列表" before a bill is submitted: one signer of the first approval node, searched by
// name. Confirm keeps the id for the next submit and calls reloadCallBack, which submits.
class TVXSingerListViewController : public RQWorkflowEmployeeListController
{
    Q_OBJECT
public:
    static inline const QString kScreenName = QStringLiteral("TVXSingerListViewController");

    explicit TVXSingerListViewController(QWidget *parent = nullptr);

    void setBusinessKey(const QString &billId) { m_businessKey = billId; }
    QString businessKey() const { return m_businessKey; }
    RQSearchHeadView *searchHeadView() const { return m_searchHead; }
    void pressConfirm();

    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    int employeeSection() const override { return 0; }

private:
    QString m_businessKey;
    RQSearchHeadView *m_searchHead = nullptr;
};
