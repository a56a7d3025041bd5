#pragma once

#include "BaseTableViewController.h"
#include "ItineraryEntity.h"
#include "RQError.h"

#include <QPointer>
#include <functional>
#include <optional>

// A page of my orders over one kind of booked node: the user's orders page by page, 15 at a time
// (pull down for the first page, up for the next), each row opening the node detail pages of
// every loaded order on the tapped one, each page with its own order's plan.
class RQOrderPageViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    explicit RQOrderPageViewController(QWidget *parent = nullptr);

    // The page to ask for next.
    qint64 pageNum() const { return m_pageNum; }

    void requestDate();
    void refreshViewBeginRefreshingAction(qint64 action) override;

    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

    // Told whether a page came and how many orders it held; the subclass has kept them (in
    // place of its rows when the page was the first).
    using PageArrived = std::function<void(bool success, qsizetype received, const RQError &error)>;
    virtual void requestOrderPage(qint64 page, PageArrived arrived) = 0;
    virtual qsizetype orderCount() const = 0;
    virtual BaseTableViewCell *orderCell(RQTableView *tableView, qsizetype row) = 0;
    virtual double orderRowHeight(qsizetype row) const = 0;
    // The plan an order belongs to, and its node added to a trip of the detail pages.
    virtual ItineraryEntity orderPlan(qsizetype row) const = 0;
    virtual void addOrderNode(ItineraryEntity &trip, qsizetype row) const = 0;
    // Whether a changed trip plan (the notification's object is its bill number) reloads the list.
    virtual bool reloadsForPlan(const QVariant &billNumber) const
    {
        Q_UNUSED(billNumber);
        return true;
    }

    // Asks for a page of an order list and keeps its orders in `into` (a member of this page),
    // in place of its rows when the page is the first: the old rows go only once it has come.
    template <typename List>
    void requestPageInto(List &into, qint64 page, PageArrived arrived)
    {
        QPointer<RQOrderPageViewController> self(this);
        List::requestOrderListWithpageNum(page, this, [self, &into, page, arrived](bool success, const std::optional<List> &list, const RQError &error) {
            if (!self)
                return;
            const bool came = success && list;
            if (came) {
                if (page == 1)
                    into.dataList.clear();
                into.dataList.append(list->dataList);
            }
            arrived(came, came ? list->dataList.size() : 0, error);
        });
    }

private:
    void loadPage(qint64 page);

    qint64 m_pageNum = 1;
};
