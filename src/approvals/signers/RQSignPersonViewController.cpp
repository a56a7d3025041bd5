#include "RQSignPersonViewController.h"

#include "BaseImageView.h"
#include "PassengerEntityListRequest.h"
#include "RQContactSearchBar.h"
#include "RQProgressHUB.h"
#include "RQSignPersonCell.h"
#include "UserInfo.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>

namespace {
constexpr quint64 kSignPersonPageSize = 30;
constexpr qint64 kSignPersonColleagues = 4;

// The picker's search bar is a lighter grey (246) than the contact lists' band.
class SignPersonSearchBar : public RQContactSearchBar
{
public:
    using RQContactSearchBar::RQContactSearchBar;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(246, 246, 246));
    }
};
} // namespace

RQSignPersonViewController::RQSignPersonViewController(const QString &taskID, const QString &billNum, QWidget *parent)
    : BaseTableViewController(parent), m_taskID(taskID), m_billNumber(billNum)
{
    setObjectName(QStringLiteral("signPerson"));
    setTitle(QStringLiteral("加签人列表"));
    m_searchList.setPageIndex(1);
}

void RQSignPersonViewController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    m_searchBar = new SignPersonSearchBar();
    m_searchBar->setObjectName(QStringLiteral("signPersonSearchBar"));
    m_searchBar->setFixedHeight(44);
    m_searchBar->setPlaceholder(QStringLiteral("搜索加签人"));
    connect(m_searchBar, &RQContactSearchBar::textChanged, this, [this](const QString &text) { searchText(text); });
    // "取消" empties the text without a change signal: it counts as a change to no text.
    connect(m_searchBar, &RQContactSearchBar::cancelled, this, [this] { searchText(QString()); });
    setTopView(m_searchBar);
    QPointer<RQSignPersonViewController> self(this);
    setBottomViewButtonWithTitle(QStringLiteral("确定"), this,
                                 [self] {
                                     if (self)
                                         self->pressConfirm();
                                 },
                                 QString());
    setConfirmVisible(false);
    // "确定" stands above the keyboard's bar while a name is typed, so one tap confirms.
    setBackgroundViewCoverBottomView(false);
    // Each row draws its own divider.
    tableView()->setSeparatorStyle(RQTableView::SeparatorStyleNone);
    setRefreshingEnabled(true, RefreshFooter);
    queryDefaultList();
}

bool RQSignPersonViewController::confirmShown() const
{
    return bottomView() && !bottomView()->isHidden();
}

void RQSignPersonViewController::setConfirmVisible(bool visible)
{
    if (bottomView())
        bottomView()->setVisible(visible);
}

void RQSignPersonViewController::updateListState()
{
    setTableViewBackgroundViewWithLoadingState(m_dataSource.dataList.isEmpty() ? RQWarningView::NoData : RQWarningView::Hidden);
    endRefreshing();
}

void RQSignPersonViewController::queryDefaultList()
{
    setTableViewBackgroundViewWithLoadingState(RQWarningView::Loading);
    QPointer<RQSignPersonViewController> self(this);
    PassengerEntityListRequest::queryUserOftenPersonsCommentInfo(
        this, [self](bool success, const PassengerEntityList &list, const RQError &error) {
            if (!self)
                return;
            if (success) {
                RQProgressHUB::dismiss();
                self->m_defaultList = list;
            } else {
                RQProgressHUB::showWithText(error.domain());
            }
            if (self->m_isDefault) {
                self->redraw();
                self->setConfirmVisible(!self->m_defaultList.dataList.isEmpty());
                self->updateListState();
            }
        });
}

void RQSignPersonViewController::searchText(const QString &text)
{
    m_searchList.setPageIndex(1);
    if (text.isEmpty()) {
        m_isDefault = true;
        redraw();
        setConfirmVisible(!m_defaultList.dataList.isEmpty());
        updateListState();
        return;
    }
    m_isDefault = false;
    requestSearch();
}

void RQSignPersonViewController::requestSearch()
{
    const QString text = m_searchBar ? m_searchBar->text() : QString();
    const quint64 page = m_searchList.pageIndex();
    if (page == 1)
        m_searchList.dataList.clear();
    QPointer<RQSignPersonViewController> self(this);
    if (m_searchBar)
        m_searchBar->startSpinner();
    PassengerEntityListRequest::queryContactPersonKeyword(
        text, page, kSignPersonPageSize, kSignPersonColleagues, this,
        [self, text, page](bool success, const PassengerEntityList &list, const RQError &) {
            // A reply for a text the user has since changed is not shown.
            if (!self || !self->m_searchBar)
                return;
            if (self->m_searchBar->text() != text) {
                // A later search is under way (its own reply stops the spinner), or none is.
                if (self->m_isDefault)
                    self->m_searchBar->stopSpinner();
                return;
            }
            self->m_searchBar->stopSpinner();
            if (self->m_isDefault)
                return;
            if (success) {
                if (page == 1)
                    self->m_searchList.dataList.clear();
                self->m_searchList.dataList.append(list.dataList);
                if (!list.dataList.isEmpty())
                    self->m_searchList.setPageIndex(page + 1);
                self->redraw();
                self->setConfirmVisible(!self->m_searchList.dataList.isEmpty());
            }
            self->updateListState();
        });
}

void RQSignPersonViewController::redraw()
{
    m_dataSource = m_isDefault ? m_defaultList : m_searchList;
    m_selectEntity.reset();
    m_selectRow = -1;
    tableView()->reloadData();
}

void RQSignPersonViewController::refreshViewBeginRefreshingAction(qint64)
{
    if (m_isDefault)
        endRefreshing();
    else
        requestSearch();
}

int RQSignPersonViewController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return int(m_dataSource.dataList.size());
}

BaseTableViewCell *RQSignPersonViewController::tableViewCellForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= m_dataSource.dataList.size())
        return nullptr;
    auto *cell = new RQSignPersonCell();
    cell->signInfoLabel()->setText(m_dataSource.dataList.at(indexPath.row).descriptionUI());
    cell->signMark()->setVisible(indexPath.row == m_selectRow);
    return cell;
}

double RQSignPersonViewController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &)
{
    return 50;
}

void RQSignPersonViewController::tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath)
{
    BaseViewController::resignViewFirstResponder();
    if (indexPath.row < 0 || indexPath.row >= m_dataSource.dataList.size())
        return;
    for (BaseTableViewCell *visible : tableView->visibleCells()) {
        if (auto *cell = qobject_cast<RQSignPersonCell *>(visible))
            cell->signMark()->hide();
    }
    m_selectRow = indexPath.row;
    m_selectEntity = m_dataSource.dataList.at(indexPath.row);
    if (auto *cell = qobject_cast<RQSignPersonCell *>(tableView->cellForRowAtIndexPath(indexPath)))
        cell->signMark()->show();
}

void RQSignPersonViewController::pressConfirm()
{
    if (!m_selectEntity) {
        RQProgressHUB::showWithText(QStringLiteral("请选择加签人"));
        return;
    }
    if (!m_userId.isEmpty() && m_selectEntity->empid == m_userId) {
        RQProgressHUB::showWithText(QStringLiteral("加签人不能为单据提交人"));
        return;
    }
    const auto user = UserInfo::userInfo();
    if (user && !user->employeeId.isEmpty() && m_selectEntity->empid == user->employeeId) {
        RQProgressHUB::showWithText(QStringLiteral("加签人不能为自己"));
        return;
    }
    if (m_selectSignBlock)
        m_selectSignBlock(*m_selectEntity);
}

#include "moc_RQSignPersonViewController.cpp"
