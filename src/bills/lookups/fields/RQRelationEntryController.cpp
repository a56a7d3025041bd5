#include "RQRelationEntryController.h"

#include "BaseNavigationController.h"
#include "RQRelationEntryCell.h"
#include "RQTableView.h"

RQRelationEntryController::RQRelationEntryController(QWidget *parent) : BaseTableViewController(parent)
{
    setObjectName(QStringLiteral("RQRelationEntryController"));
    setTitle(QStringLiteral("关联明细区条目"));
    // Set before the opener hands the rows over: the line goes under the last row as the rows
    // are shown.
    setNeedCellLastLineOnPlainTableView(true);
}

void RQRelationEntryController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
}

void RQRelationEntryController::setDataSource(const RQBillSingleAreaList &rows)
{
    m_dataSource = rows;
    tableView()->reloadData();
}

void RQRelationEntryController::setRelatedAreas(const RQBillSingleAreaList &rows)
{
    m_relatedAreas = rows;
    tableView()->reloadData();
}

bool RQRelationEntryController::isRelated(const RQBillSingleAreaRef &row) const
{
    return row && m_relatedAreas.contains(row);
}

double RQRelationEntryController::screenWidth() const
{
    const int width = const_cast<RQRelationEntryController *>(this)->tableView()->width();
    return width > 0 ? width : 375;
}

int RQRelationEntryController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return int(m_dataSource.size());
}

BaseTableViewCell *RQRelationEntryController::tableViewCellForRowAtIndexPath(RQTableView *table, const RQIndexPath &indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= m_dataSource.size())
        return nullptr;
    auto *cell = static_cast<RQRelationEntryCell *>(
        table->dequeueReusableCellWithIdentifier(BaseTableViewCell::identifier<RQRelationEntryCell>()));
    if (!cell)
        cell = new RQRelationEntryCell();
    const RQBillSingleAreaRef &row = m_dataSource.at(indexPath.row);
    cell->setCheckmarkShown(isRelated(row));
    cell->setDataSource(*row, screenWidth());
    return cell;
}

double RQRelationEntryController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= m_dataSource.size())
        return 0;
    // The cell works its height out while laying the row out; measure with a spare one.
    RQRelationEntryCell measure;
    measure.setDataSource(*m_dataSource.at(indexPath.row), screenWidth());
    return measure.height();
}

void RQRelationEntryController::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    if (!m_block || indexPath.row < 0 || indexPath.row >= m_dataSource.size())
        return;
    const RQBillSingleAreaRef row = m_dataSource.at(indexPath.row);
    const Block block = m_block;
    block(row);
    if (BaseNavigationController *navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

#include "moc_RQRelationEntryController.cpp"
