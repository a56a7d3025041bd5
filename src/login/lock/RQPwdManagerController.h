#pragma once

#include "RQPwdGroupedTableController.h"

#include <QList>

// "密码管理": the login password change, the gesture lock and, where the device has a
// fingerprint reader, the fingerprint lock.
class RQPwdManagerController : public RQPwdGroupedTableController
{
    Q_OBJECT
public:
    explicit RQPwdManagerController(QWidget *parent = nullptr);

    QList<qint64> dataSource() const { return m_dataSource; }
    void loadDatas();

    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    QList<qint64> m_dataSource;
};
