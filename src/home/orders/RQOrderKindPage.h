#pragma once

#include "RQOrderPageViewController.h"
#include "RQTableView.h"

// An order page over one kind's list and cell: the list holds the orders, the cell shows one and
// gives its height; a subclass adds the order's node to a trip of the detail pages.
template <typename List, typename Cell>
class RQOrderKindPage : public RQOrderPageViewController
{
public:
    explicit RQOrderKindPage(QWidget *parent = nullptr) : RQOrderPageViewController(parent) {}

    const List &dataSource() const { return m_dataSource; }

protected:
    void requestOrderPage(qint64 page, PageArrived arrived) override { requestPageInto(m_dataSource, page, std::move(arrived)); }
    qsizetype orderCount() const override { return m_dataSource.dataList.size(); }
    BaseTableViewCell *orderCell(RQTableView *tableView, qsizetype row) override
    {
        auto *cell = static_cast<Cell *>(tableView->dequeueReusableCellWithIdentifier(BaseTableViewCell::identifier<Cell>()));
        if (!cell)
            cell = new Cell();
        cell->setEntity(m_dataSource.dataList.at(row));
        return cell;
    }
    double orderRowHeight(qsizetype row) const override { return Cell::heightWithOrder(m_dataSource.dataList.at(row)); }
    ItineraryEntity orderPlan(qsizetype row) const override { return m_dataSource.dataList.at(row).itineraryEntity; }

    List m_dataSource;
};
