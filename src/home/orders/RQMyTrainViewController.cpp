#include "RQMyTrainViewController.h"

#include "RQMyTrainCell.h"

RQMyTrainViewController::RQMyTrainViewController(QWidget *parent) : RQOrderPageViewController(parent)
{
    setObjectName(QStringLiteral("myTrainOrders"));
}

void RQMyTrainViewController::requestOrderPage(qint64 page, PageArrived arrived)
{
    requestPageInto(m_dataSource, page, std::move(arrived));
}

BaseTableViewCell *RQMyTrainViewController::orderCell(RQTableView *table, qsizetype row)
{
    auto *cell = static_cast<RQMyTrainCell *>(table->dequeueReusableCellWithIdentifier(BaseTableViewCell::identifier<RQMyTrainCell>()));
    if (!cell)
        cell = new RQMyTrainCell();
    cell->setEntity(m_dataSource.dataList.at(row));
    return cell;
}

double RQMyTrainViewController::orderRowHeight(qsizetype row) const
{
    return RQMyTrainCell::heightWithOrder(m_dataSource.dataList.at(row));
}

#include "moc_RQMyTrainViewController.cpp"
