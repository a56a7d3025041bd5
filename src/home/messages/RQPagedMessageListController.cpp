#include "RQPagedMessageListController.h"

#include "RQColor.h"
#include "RQMessageCenterUnreadCell.h"
#include "RQProgressHUB.h"
#include "RQTableView.h"
#include "RQWarningView.h"
#include "UserInfo.h"

#include <QPointer>

RQPagedMessageListController::RQPagedMessageListController(QWidget *parent) : BaseTableViewController(parent) {}

void RQPagedMessageListController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    tableView()->setBackgroundColor(RQColor::grayCellBgColor());
    tableView()->setSeparatorStyle(RQTableView::SeparatorStyleNone);
    // A user may keep thousands of messages: only the rows near the screen exist.
    tableView()->setReusesRows(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, RQColor::grayCellBgColor());
    setPalette(p);
    setRefreshingEnabled(true, RefreshHeader);
    setRefreshingEnabled(true, RefreshFooter);
    setReloadCallBack([this] { requestData(); });
    requestData();
}

void RQPagedMessageListController::requestData()
{
    reloadUIDataWithLazzyLoadingAtPageIndex(1);
}

void RQPagedMessageListController::reloadUIDataWithLazzyLoadingAtPageIndex(quint64 pageIndex)
{
    if (isRefreshingOrLoadingState() || !UserInfo::isLogin())
        return;
    m_dataSource.setPageIndex(pageIndex);
    reloadUIDataWithLoadingAnimation(true);
}

void RQPagedMessageListController::reloadUIDataWithLoadingAnimation(bool animated)
{
    if (animated)
        setTableViewBackgroundViewWithLoadingState(RQWarningView::Loading);
    const quint64 pageIndex = m_dataSource.pageIndex();
    QPointer<RQPagedMessageListController> self(this);
    requestPage(pageIndex, m_dataSource.pageSize(),
                [self, pageIndex](bool success, const std::optional<RQMessageEntityList> &list, const RQError &error) {
                    if (!self)
                        return;
                    if (success && list) {
                        if (pageIndex > 1)
                            self->m_dataSource.addDataListFromEntityList(*list);
                        else
                            self->m_dataSource = *list;
                        self->m_dataSource.setPageIndex(pageIndex + 1);
                        self->tableView()->reloadData();
                    }
                    self->showLoadResult(success, error);
                });
}

void RQPagedMessageListController::showLoadResult(bool success, const RQError &error)
{
    endRefreshing();
    // The list state says nothing of a refusal: the reason is the server's text.
    if (!success && error.code() != -999 && !error.domain().isEmpty())
        RQProgressHUB::showWithText(error.domain());
    if (!m_dataSource.dataList.isEmpty())
        setTableViewBackgroundViewWithLoadingState(RQWarningView::Hidden);
    else if (success || error.code() == -999)
        // -999: a reply from before a sign-out; the emptied list stays so.
        setTableViewBackgroundViewWithLoadingState(RQWarningView::NoData);
    else
        // A failure shows the list state of its error.
        setTableViewBackgroundViewWithError(error);
    pageShown();
}

void RQPagedMessageListController::refreshViewBeginRefreshingAction(qint64 action)
{
    if (action == RefreshHeader)
        m_dataSource.setPageIndex(1);
    reloadUIDataWithLoadingAnimation(false);
}

int RQPagedMessageListController::numberOfSectionsInTableView(RQTableView *)
{
    return int(m_dataSource.dataList.size());
}

int RQPagedMessageListController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return 1;
}

double RQPagedMessageListController::tableViewHeightForHeaderInSection(RQTableView *, int section)
{
    return section == 0 ? 0 : 10;
}

RQMessageEntity *RQPagedMessageListController::shownMessageAt(const RQIndexPath &indexPath)
{
    if (indexPath.section < 0 || indexPath.section >= m_dataSource.dataList.size())
        return nullptr;
    RQMessageEntity &entity = m_dataSource.dataList[indexPath.section];
    entity.replaceLastText();
    return &entity;
}

RQMessageCenterUnreadCell *RQPagedMessageListController::reusedMessageCell(RQTableView *table)
{
    return static_cast<RQMessageCenterUnreadCell *>(
        table->dequeueReusableCellWithIdentifier(RQMessageCenterUnreadCell::reuseIdentifierName()));
}

#include "moc_RQPagedMessageListController.cpp"
