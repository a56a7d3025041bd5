#pragma once

#include "BaseTableViewController.h"
#include "RQScreeningEntity.h"

#include <QList>
#include <functional>

class MultipleOptionsView;
class QrnSelectDatePicker;

// "筛选": a list's criteria row by row. The screen edits the list's own record: what is changed
// stays in it also when the screen is left by back; "确 定" also hands it to the list, "清空  "
// clears it but keeps the options.
class RQBillScreeningViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    using Block = std::function<void(const RQScreeningEntity &criteria)>;

    explicit RQBillScreeningViewController(quint32 type, QWidget *parent = nullptr);

    quint32 type() const { return m_type; }
    void setDeptId(const QString &deptId) { m_deptId = deptId; }
    // The list's own criteria, edited in place; none makes a new record of the list kind.
    void setDataSource(RQScreeningEntityRef criteria);
    // A record of the screen's own (copied), or a new record of the list kind.
    void setDataSource(const std::optional<RQScreeningEntity> &criteria);
    const RQScreeningEntity &dataSource() const { return *m_dataSource; }
    void setBlock(Block block) { m_block = std::move(block); }
    const QList<quint32> &dataArray() const { return m_dataArray; }

    void clearCriteria();
    void confirm();
    void pickStartDate(const QDate &date);
    void pickEndDate(const QDate &date);
    MultipleOptionsView *statePanel() const;
    QrnSelectDatePicker *datePicker() const;

    void pressRightBarButton(QObject *sender) override;
    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    void buildRows();
    void openDatePicker(bool start);

    quint32 m_type = 0;
    QString m_deptId;
    RQScreeningEntityRef m_dataSource;
    Block m_block;
    QList<quint32> m_dataArray;
    QPointer<MultipleOptionsView> m_statePanel;
    QPointer<QrnSelectDatePicker> m_datePicker;
};
