#include "RQRelationPayPlanController.h"

#include "BaseNavigationController.h"
#include "RQProgressHUB.h"
#include "RQRelationPayPlanCell.h"
#include "RQSearchFieldDataApp.h"

#include <QPointer>

RQRelationPayPlanController::RQRelationPayPlanController(const RQColumnInfo &columnInfo, QWidget *parent)
    : BaseTableViewController(parent), m_columnInfo(columnInfo)
{
    setObjectName(QStringLiteral("RQRelationPayPlanController"));
    setTitle(QStringLiteral("关联付款计划"));
}

void RQRelationPayPlanController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    setNeedCellLastLineOnPlainTableView(true);
    requestData();
}

void RQRelationPayPlanController::requestData()
{
    setTableViewBackgroundViewWithLoadingState(RQWarningView::Loading);
    QPointer<RQRelationPayPlanController> self(this);
    RQSearchFieldDataApp::requestRelationPayPlanEntityList(
        m_columnInfo, this,
        [self](bool success, const std::optional<RQRelationPayPlanEntityList> &list, const RQError &error) {
            if (!self)
                return;
            if (success && list) {
                self->m_dataSource = list;
                self->setTableViewBackgroundViewWithLoadingState(RQWarningView::Hidden);
                self->tableView()->reloadData();
            } else {
                // The list state says nothing of a refusal: the reason is the server's text.
                RQProgressHUB::showWithText(error.domain());
                self->setTableViewBackgroundViewWithError(error);
            }
        });
}

int RQRelationPayPlanController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return m_dataSource ? int(m_dataSource->dataList.size()) : 0;
}

BaseTableViewCell *RQRelationPayPlanController::tableViewCellForRowAtIndexPath(RQTableView *table, const RQIndexPath &indexPath)
{
    if (!m_dataSource || indexPath.row < 0 || indexPath.row >= m_dataSource->dataList.size())
        return nullptr;
    auto *cell = static_cast<RQRelationPayPlanCell *>(
        table->dequeueReusableCellWithIdentifier(BaseTableViewCell::identifier<RQRelationPayPlanCell>()));
    if (!cell)
        cell = new RQRelationPayPlanCell();
    cell->setDataSource(m_dataSource->dataList.at(indexPath.row));
    return cell;
}

double RQRelationPayPlanController::tableViewHeightForRowAtIndexPath(RQTableView *table, const RQIndexPath &indexPath)
{
    if (!m_dataSource || indexPath.row < 0 || indexPath.row >= m_dataSource->dataList.size())
        return kRowHeight;
    return RQRelationPayPlanCell::height(m_dataSource->dataList.at(indexPath.row), table->width() > 0 ? table->width() : 375);
}

void RQRelationPayPlanController::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    if (!m_dataSource || indexPath.row < 0 || indexPath.row >= m_dataSource->dataList.size())
        return;
    if (m_block)
        m_block(m_dataSource->dataList.at(indexPath.row));
    if (BaseNavigationController *navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

#include "moc_RQRelationPayPlanController.cpp"
