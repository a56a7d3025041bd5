#pragma once

#include "BaseTableViewController.h"
#include "DepartmentInfo.h"
#include "NqTableViewCellDelegate.h"

#include <QList>

// "切换部门": the user's departments; a tap switches the department in use (every request
// then carries its id), a swipe sets the default one.
class RQChangeDepartViewController : public BaseTableViewController, public NqTableViewCellDelegate
{
    Q_OBJECT
public:
    static inline const QString kScreenName = QStringLiteral("RQChangeDepartViewController");

    explicit RQChangeDepartViewController(QWidget *parent = nullptr);
    static void registerScreen();

    const QList<DepartmentInfo> &dataArray() const { return m_dataArray; }
    const DepartmentInfo &selectDepart() const { return m_selectDepart; }

    void switchToDepartmentAtRow(int row);
    void setDefaultDepartmentAtRow(int row);

    // The default department of the user record: its default record, else the membership
    // marked "Y".
    static QString defaultDepartmentId();

    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    void swippableTableViewCellDidTriggerRightUtilityButtonWithIndex(NqTableViewCell *cell, qint64 index) override;
    void viewWillAppear(bool animated) override;

protected:
    void viewDidLoad() override;

private:
    QList<DepartmentInfo> m_dataArray;
    DepartmentInfo m_selectDepart;
    bool m_switching = false;
};
