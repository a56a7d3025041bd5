#pragma once

#include "BaseTableViewController.h"
#include "InvoiceEntityList.h"
#include "RQQueryMbillParameter.h"
#include "RQScreeningEntity.h"

#include <QVariantMap>
#include <optional>

// My bills ("我的单据", kind 2) page by page, and the report drill-downs ("单据列表", kinds 3 to
// 8) with the opener's parameters. Rows open the bill (or its trip plan); a bill deleted there
// leaves the list at once, any other finished action reloads it.
class InvoiceListViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    static constexpr quint64 kPageSize = 15;

    explicit InvoiceListViewController(QWidget *parent = nullptr);
    explicit InvoiceListViewController(qint64 type, QWidget *parent = nullptr);

    qint64 type() const { return m_type; }
    const InvoiceEntityList &dataSource() const { return m_dataSource; }
    void setParameter(const std::optional<RQQueryMbillParameter> &parameter) { m_parameter = parameter; }
    void setDeptId(const QString &deptId) { m_deptId = deptId; }
    // The criteria last confirmed on the screening screen; none until then.
    std::optional<RQScreeningEntity> screeningEntity() const
    {
        return m_screeningEntity ? std::optional(*m_screeningEntity) : std::nullopt;
    }
    // What the screening screen's confirm does: keep the criteria, empty the list, load page 1.
    void screeningDidConfirm(const RQScreeningEntity &criteria);

    void reloadUIDataWithLoadingAnimation(bool animated);
    void reloadNotification();
    void refreshViewBeginRefreshingAction(qint64 action) override;
    void pressRightBarButton(QObject *sender) override;
    // What the bill document's reload block does for the row it opened.
    void billDidFinishAction(int row, const QString &action);

    int numberOfSectionsInTableView(RQTableView *tableView) override;
    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForHeaderInSection(RQTableView *tableView, int section) override;
    QWidget *tableViewViewForHeaderInSection(RQTableView *tableView, int section) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    qint64 m_type = 2;
    InvoiceEntityList m_dataSource;
    std::optional<RQQueryMbillParameter> m_parameter;
    QString m_deptId;
    RQScreeningEntityRef m_screeningEntity; // the list's own criteria, which its filter screen edits
    quint64 m_requestSequence = 0;
};
