#pragma once

#include "RQCopyFilterEntity.h"
#include "RQCopyTaskEntity.h"
#include "RQTaskFilterControllerDelegate.h"
#include "RQTaskPageController.h"

#include <QList>
#include <optional>

// "抄送任务": the bills and trip plans colleagues copied to the user, page by page. A row opens
// its trip plan, or its bill in the copy-task mode; "kNotificationCCAction" starts over without
// the filter.
class RQCopyTaskController : public RQTaskPageController, public RQTaskFilterControllerDelegate
{
    Q_OBJECT
public:
    explicit RQCopyTaskController(QWidget *parent = nullptr);

    const QList<RQCopyTaskEntity> &dataSource() const { return m_dataSource; }
    const std::optional<RQCopyFilterEntity> &filterEntity() const { return m_filterEntity; }
    void reloadDatas();
    // The filter handed back by the filter screen; the list starts over with it.
    void taskFilterControllerDidSelectedFilterEntity(const RQCopyFilterEntity &filter) override;
    void pressRightBarButton(QObject *sender) override;

    int numberOfSectionsInTableView(RQTableView *tableView) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void refreshPage() override { reloadDatas(); }

private:
    QList<RQCopyTaskEntity> m_dataSource;
    std::optional<RQCopyFilterEntity> m_filterEntity;
};
