#include "RQMyHotelViewController.h"

#include "RQMyHotelCell.h"

#include <QPointer>

RQMyHotelViewController::RQMyHotelViewController(QWidget *parent) : RQOrderPageViewController(parent)
{
    setObjectName(QStringLiteral("myHotelOrders"));
}

void RQMyHotelViewController::requestOrderPage(qint64 page, PageArrived arrived)
{
    QPointer<RQMyHotelViewController> self(this);
    RQOrderHotelEntityList::requestOrderListWithpageNum(
        page, this, [self, page, arrived](bool success, const std::optional<RQOrderHotelEntityList> &list, const RQError &error) {
            if (!self)
                return;
            const bool came = success && list;
            if (came) {
                // Loaded again from the first page: the old rows go only now that it has come.
                if (page == 1)
                    self->m_dataSource.dataList.clear();
                self->m_dataSource.dataList.append(list->dataList);
            }
            arrived(came, came ? list->dataList.size() : 0, error);
        });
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
