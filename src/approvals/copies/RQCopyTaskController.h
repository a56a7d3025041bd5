#pragma once

#include "BaseTableViewController.h"
#include "RQCopyFilterEntity.h"
#include "RQCopyTaskEntity.h"

#include <QList>
#include <optional>

// "抄送任务": the bills and trip plans colleagues copied to the user, page by page. A row opens
// its trip plan, or its bill in the copy-task mode; "kNotificationCCAction" starts over without
// the filter.
class RQCopyTaskController : public BaseTableViewController
{
    Q_OBJECT
public:
    static constexpr quint64 kPageSize = 15;

    explicit RQCopyTaskController(QWidget *parent = nullptr);

    const QList<RQCopyTaskEntity> &dataSource() const { return m_dataSource; }
    quint64 pageNum() const { return m_pageNum; }
    const std::optional<RQCopyFilterEntity> &filterEntity() const { return m_filterEntity; }
    void reloadDatas();
    // The filter handed back by the filter screen; the list starts over with it.
    void taskFilterControllerDidSelectedFilterEntity(const RQCopyFilterEntity &filter);
    void refreshViewBeginRefreshingAction(qint64 action) override;
    void pressRightBarButton(QObject *sender) override;

    int numberOfSectionsInTableView(RQTableView *tableView) override;
    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForHeaderInSection(RQTableView *tableView, int section) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    QList<RQCopyTaskEntity> m_dataSource;
    quint64 m_pageNum = 1;
    std::optional<RQCopyFilterEntity> m_filterEntity;
};
