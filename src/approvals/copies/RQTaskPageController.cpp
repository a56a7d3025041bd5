#include "RQTaskPageController.h"

#include "RQTableView.h"

void RQTaskPageController::refreshViewBeginRefreshingAction(qint64 action)
{
    if (action == RefreshHeader)
        m_pageNum = 1;
    refreshPage();
}

int RQTaskPageController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return 1;
}

double RQTaskPageController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &)
{
    return 95;
}

double RQTaskPageController::tableViewHeightForHeaderInSection(RQTableView *, int section)
{
    return section == 0 ? 15 : 10;
}

void RQTaskPageController::endPage()
{
    tableView()->reloadData();
    endRefreshing();
}

#include "moc_RQTaskPageController.cpp"
