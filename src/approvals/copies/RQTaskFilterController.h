#pragma once

#include "BaseTableViewController.h"
#include "RQBillNameEntity.h"
#include "RQBillStatusEntity.h"
#include "RQCopyFilterEntity.h"
#include "RQTaskFilterControllerDelegate.h"

#include <QPointer>

class RQTextField;
#include <QStringList>
#include <optional>

// "筛选" of the copy-to tasks, empty each time: bill number, bill names, the person and the
// approval states. "确  定" hands the filter (never absent) back; "清空" drops every criterion.
class RQTaskFilterController : public BaseTableViewController
{
    Q_OBJECT
public:
    explicit RQTaskFilterController(QWidget *parent = nullptr);

    // Not owned; a delegate that has gone away is not told.
    void setDelegate(RQTaskFilterControllerDelegate *delegate);
    RQCopyFilterEntity &filterEntity();
    // Row kind: the row number 0 to 3, 4 for any other row.
    static int cellTypeWithIndexPath(const RQIndexPath &indexPath);
    void confirmClick();
    void pressRightBarButton(QObject *sender) override;
    void chooseBillName();
    void chooseBillStatus();
    void billStatusViewLastStatusEntity(const RQBillStatusEntity &entity);
    // A typed row's text as its field ends editing: tag 100 the bill number, 200 the person.
    void textFieldDidEndEditing(RQTextField *textField);

    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForHeaderInSection(RQTableView *tableView, int section) override;
    QWidget *tableViewViewForHeaderInSection(RQTableView *tableView, int section) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    std::optional<RQCopyFilterEntity> m_filterEntity;
    std::optional<RQBillStatusEntity> m_billStatusEntity;
    std::optional<RQBillNameEntity> m_billNameEntity;
    RQTaskFilterControllerDelegate *m_delegate = nullptr;
    QPointer<QObject> m_delegateObject;
};
