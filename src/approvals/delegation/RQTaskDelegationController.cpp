#include "RQTaskDelegationController.h"

#include "AddDelegationController.h"
#include "AlertViewController.h"
#include "RQAlertView.h"
#include "BaseNavigationController.h"
#include "NqUtilityButtons.h"
#include "RQColor.h"
#include "RQProgressHUB.h"
#include "RQTaskDelegationCell.h"
#include "RQTaskDelegationEntityList.h"

#include <QPointer>

RQTaskDelegationController::RQTaskDelegationController(QWidget *parent) : RQTaskPageController(parent)
{
    setObjectName(QStringLiteral("taskDelegation"));
    setTitle(QStringLiteral("任务委托"));
}

void RQTaskDelegationController::viewDidLoad()
{
    RQTaskPageController::viewDidLoad();
    tableView()->setBackgroundColor(RQColor::grayCellBgColor());
    setRightBarButtonWithTitle(QString(), QStringLiteral("contact_add"));
    setRefreshingEnabled(true, RefreshHeader);
    setRefreshingEnabled(true, RefreshFooter);
    setReloadCallBack([this] {
        m_pageNum = 1;
        requestData(true);
    });
    requestData(true);
}

void RQTaskDelegationController::requestData(bool showLoading)
{
    if (showLoading)
        setTableViewBackgroundViewWithLoadingState(RQWarningView::Loading);
    const qint64 page = m_pageNum;
    QPointer<RQTaskDelegationController> self(this);
    RQTaskDelegationEntityList::queryDelegateTaskListWithPageNum(
        page, kPageSize, this,
        [self, page](bool success, const std::optional<RQTaskDelegationEntityList> &list, const RQError &error) {
            if (!self)
                return;
            if (success && list)
                self->takePage(self->m_dataSource, page, list->dataList);
            else if (self->m_dataSource.isEmpty())
                self->setTableViewBackgroundViewWithError(error);
            self->endPage();
        });
}

void RQTaskDelegationController::pressRightBarButton(QObject *)
{
    auto *form = new AddDelegationController();
    QPointer<RQTaskDelegationController> self(this);
    form->setBlock([self] {
        if (self)
            self->beginRefreshing(RefreshHeader);
    });
    pushOrDiscard(form);
}

void RQTaskDelegationController::deleteDelegationAtRow(int row)
{
    if (row < 0 || row >= m_dataSource.size())
        return;
    const QString id = m_dataSource.at(row).ID;
    QPointer<RQTaskDelegationController> self(this);
    AlertViewController *alert = AlertViewController::alertWithTitle(
        QStringLiteral("提示"), QStringLiteral("是否确认删除该委托?"), QStringLiteral("取消"), QStringLiteral("确认"),
        [self, id](AlertAction *) {
            RQProgressHUB::showNoInteractionsLoadingWithText(QString());
            RQTaskDelegationEntityList::requestDeleteDelegateTaskWithAutoId(
                id, self, [self, id](bool success, const ResponseData &, const RQError &error) {
                    if (success && self) {
                        for (int i = 0; i < self->m_dataSource.size(); ++i) {
                            if (self->m_dataSource.at(i).ID == id) {
                                self->m_dataSource.removeAt(i);
                                break;
                            }
                        }
                        self->tableView()->reloadData();
                    }
                    // A refusal says why; a delete that went through only takes the HUD away.
                    if (success)
                        RQProgressHUB::dismiss();
                    else
                        RQProgressHUB::showWithText(error.domain());
                });
        });
    alert->show();
}

int RQTaskDelegationController::numberOfSectionsInTableView(RQTableView *)
{
    return int(m_dataSource.size());
}

BaseTableViewCell *RQTaskDelegationController::tableViewCellForRowAtIndexPath(RQTableView *table,
                                                                               const RQIndexPath &indexPath)
{
    if (indexPath.section < 0 || indexPath.section >= m_dataSource.size())
        return nullptr;
    auto *cell = static_cast<RQTaskDelegationCell *>(table->dequeueReusableCellWithIdentifier(QStringLiteral("RQTaskDelegationCell")));
    if (!cell) {
        QList<RQBaseButton *> buttons;
        NqUtilityButtons::addUtilityButtonWithText(buttons, QStringLiteral("删除"), QColor(251, 70, 76));
        cell = new RQTaskDelegationCell(table, buttons);
        cell->setDelegate(this);
    }
    cell->setEntity(m_dataSource.at(indexPath.section));
    return cell;
}

void RQTaskDelegationController::swippableTableViewCellDidTriggerRightUtilityButtonWithIndex(NqTableViewCell *cell, qint64)
{
    const RQIndexPath indexPath = tableView()->indexPathForCell(cell);
    deleteDelegationAtRow(indexPath.section);
}

#include "moc_RQTaskDelegationController.cpp"
