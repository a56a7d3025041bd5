#pragma once

#include "BaseTableViewController.h"
#include "RQError.h"
#include "ResponseData.h"

#include <QStringList>
#include <functional>

// A paged list screen as feature screens write one: state 1 and a first request, pull for the
// first page, load-more for the next; rows from each reply's rspData (an array of names).
class TestListScreen : public BaseTableViewController
{
    Q_OBJECT
public:
    using Completion = std::function<void(bool success, const ResponseData &reply, const RQError &error)>;
    // Sends the request for one page (from 1); the test answers it when it likes.
    using PageLoader = std::function<void(int page, Completion completion)>;

    explicit TestListScreen(PageLoader loader, QWidget *parent = nullptr);

    void startFirstLoad();
    QStringList names() const { return m_names; }
    int requestCount() const { return m_requests; }
    int currentPage() const { return m_page; }

    void refreshViewBeginRefreshingAction(qint64 action) override;
    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

private:
    void load(int page);

    PageLoader m_loader;
    QStringList m_names;
    int m_page = 0;
    int m_requests = 0;
};
