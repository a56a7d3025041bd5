#pragma once

#include "BaseTableViewController.h"

#include <QList>

// The task lists of approvals ("抄送任务", "任务委托"): one card a section, fetched page by page;
// pulling the header starts over at page 1, pulling the footer asks for the next page.
class RQTaskPageController : public BaseTableViewController
{
    Q_OBJECT
public:
    static constexpr qint64 kPageSize = 15;

    using BaseTableViewController::BaseTableViewController;

    qint64 pageNum() const { return m_pageNum; }
    void refreshViewBeginRefreshingAction(qint64 action) override;

    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForHeaderInSection(RQTableView *tableView, int section) override;

protected:
    // Asks for page m_pageNum after a pull of the list.
    virtual void refreshPage() = 0;

    // A page has come: page 1 replaces the rows, a later page adds to them; the next page follows.
    template <typename Row>
    void takePage(QList<Row> &rows, qint64 page, const QList<Row> &arrived)
    {
        if (page == 1)
            rows.clear();
        rows.append(arrived);
        m_pageNum = page + 1;
        setTableViewBackgroundViewWithLoadingState(rows.isEmpty() ? RQWarningView::NoData : RQWarningView::Hidden);
    }
    void endPage();

    qint64 m_pageNum = 1;
};
