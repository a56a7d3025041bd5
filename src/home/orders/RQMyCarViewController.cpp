#include "RQMyCarViewController.h"

#include "RQMyCarCell.h"

RQMyCarViewController::RQMyCarViewController(QWidget *parent) : RQOrderPageViewController(parent)
{
    setObjectName(QStringLiteral("myCarOrders"));
}

void RQMyCarViewController::requestOrderPage(qint64 page, PageArrived arrived)
{
    requestPageInto(m_dataSource, page, std::move(arrived));
}

BaseTableViewCell *RQMyCarViewController::orderCell(RQTableView *table, qsizetype row)
{
    auto *cell = static_cast<RQMyCarCell *>(table->dequeueReusableCellWithIdentifier(BaseTableViewCell::identifier<RQMyCarCell>()));
    if (!cell)
        cell = new RQMyCarCell();
    cell->setEntity(m_dataSource.dataList.at(row));
    return cell;
}

double RQMyCarViewController::orderRowHeight(qsizetype row) const
{
    return RQMyCarCell::heightWithOrder(m_dataSource.dataList.at(row));
}

ItineraryEntity RQMyCarViewController::orderPlan(qsizetype row) const
{
    ItineraryEntity own = m_dataSource.dataList.at(row).itineraryEntity;
    own.carinfoList = {m_dataSource.dataList.at(row).entity};
    return own;
}

#include "moc_RQMyCarViewController.cpp"
