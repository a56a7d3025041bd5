#include "RQCarChooseViewController.h"

#include "RQCarLevelCell.h"

#include <QPushButton>

RQCarChooseViewController::RQCarChooseViewController(QWidget *parent)
    : BaseTableViewController(parent)
{
    setObjectName(QStringLiteral("carChoose"));
}

void RQCarChooseViewController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    setTitle(QStringLiteral("车费预估"));
    tableView()->setSeparatorStyle(RQTableView::SeparatorStyleNone);
    setHidesPlainTableViewLines(true);
    auto *footer = new QWidget();
    footer->setFixedHeight(135);
    footer->setStyleSheet(QStringLiteral("background: white;"));
    tableView()->setTableFooterView(footer);
    tableView()->reloadData();
}

void RQCarChooseViewController::setCarLevelList(std::shared_ptr<RQCarSelectEntityList> list)
{
    m_carLevelList = std::move(list);
    m_cellHeightArray.clear();
    const qsizetype count = m_carLevelList ? m_carLevelList->dataList.size() : 0;
    for (qsizetype i = 0; i < count; ++i)
        m_cellHeightArray.append(RQCarLevelCell::kClosedHeight);
    if (isViewLoaded())
        tableView()->reloadData();
}

void RQCarChooseViewController::carLevelCellHeadBtnClick(int row)
{
    if (!m_carLevelList || row < 0 || row >= m_carLevelList->dataList.size())
        return;
    RQCarSelectEntity &entity = m_carLevelList->dataList[row];
    entity.isOpen = !entity.isOpen;
    m_cellHeightArray[row] = entity.isOpen ? RQCarLevelCell::kOpenHeight : RQCarLevelCell::kClosedHeight;
    tableView()->reloadData();
}

void RQCarChooseViewController::pressLeftBarButton(QObject *sender)
{
    // The next opening starts with every row closed.
    if (m_carLevelList)
        m_carLevelList->reductionIsOpenData();
    BaseTableViewController::pressLeftBarButton(sender);
}

int RQCarChooseViewController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return m_carLevelList ? int(m_carLevelList->dataList.size()) : 0;
}

BaseTableViewCell *RQCarChooseViewController::tableViewCellForRowAtIndexPath(RQTableView *table, const RQIndexPath &indexPath)
{
    if (!m_carLevelList || indexPath.row < 0 || indexPath.row >= m_carLevelList->dataList.size())
        return nullptr;
    auto *cell = static_cast<RQCarLevelCell *>(table->dequeueReusableCellWithIdentifier(BaseTableViewCell::identifier<RQCarLevelCell>()));
    if (!cell)
        cell = new RQCarLevelCell();
    cell->setEntity(m_carLevelList->dataList.at(indexPath.row));
    cell->headBtn()->disconnect(this);
    const int row = indexPath.row;
    connect(cell->headBtn(), &QPushButton::clicked, this, [this, row] { carLevelCellHeadBtnClick(row); });
    return cell;
}

double RQCarChooseViewController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= m_cellHeightArray.size())
        return 0;
    return m_cellHeightArray.at(indexPath.row);
}

#include "moc_RQCarChooseViewController.cpp"
