#include "RQMyHotelViewController.h"

#include "RQMyHotelCell.h"

RQMyHotelViewController::RQMyHotelViewController(QWidget *parent) : RQOrderPageViewController(parent)
{
    setObjectName(QStringLiteral("myHotelOrders"));
}

void RQMyHotelViewController::requestOrderPage(qint64 page, PageArrived arrived)
{
    requestPageInto(m_dataSource, page, std::move(arrived));
}

BaseTableViewCell *RQMyHotelViewController::orderCell(RQTableView *table, qsizetype row)
{
    auto *cell = static_cast<RQMyHotelCell *>(table->dequeueReusableCellWithIdentifier(BaseTableViewCell::identifier<RQMyHotelCell>()));
    if (!cell)
        cell = new RQMyHotelCell();
    cell->setEntity(m_dataSource.dataList.at(row));
    return cell;
}

double RQMyHotelViewController::orderRowHeight(qsizetype row) const
{
    return RQMyHotelCell::heightWithOrder(m_dataSource.dataList.at(row));
}

#include "moc_RQMyHotelViewController.cpp"
