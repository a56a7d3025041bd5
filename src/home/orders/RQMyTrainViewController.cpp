#include "RQMyTrainViewController.h"

#include "RQMyTrainCell.h"

#include <QPointer>

RQMyTrainViewController::RQMyTrainViewController(QWidget *parent) : RQOrderPageViewController(parent)
{
    setObjectName(QStringLiteral("myTrainOrders"));
}

void RQMyTrainViewController::requestOrderPage(qint64 page, PageArrived arrived)
{
    QPointer<RQMyTrainViewController> self(this);
    RQOrderTrainEntityList::requestOrderListWithpageNum(
        page, this, [self, page, arrived](bool success, const std::optional<RQOrderTrainEntityList> &list, const RQError &error) {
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
