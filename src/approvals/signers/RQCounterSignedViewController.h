#pragma once

#include "RQWorkflowEmployeeListController.h"

// "加签人列表" of a bill in approval: where the flow goes after the added signer ("本人" back
// to the approver, "下一环节" on to the next step), a name to search the workflow's employees
// and one person to add to the current task ("additionTask").
class RQCounterSignedViewController : public RQWorkflowEmployeeListController
{
    Q_OBJECT
public:
    static inline const QString kScreenName = QStringLiteral("RQCounterSignedViewController");
    enum FixedRow { OwnRow = 0, NextRow = 1, SearchRow = 2 };

    explicit RQCounterSignedViewController(QWidget *parent = nullptr);

    void setBusinessKey(const QString &billId) { m_businessKey = billId; }
    QString businessKey() const { return m_businessKey; }
    qint64 selectIndexMark() const { return m_selectIndexMark; }
    // The parameters of "additionTask".
    QVariantMap additionParameters() const;
    void pressConfirm();

    int numberOfSectionsInTableView(RQTableView *tableView) override;
    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForFooterInSection(RQTableView *tableView, int section) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    int employeeSection() const override { return 1; }
    // The three fixed rows are always there: no empty picture.
    void updateListState() override;

private:
    QString m_businessKey;
    qint64 m_selectIndexMark = OwnRow;
};
