#include "TestListScreen.h"

#include "BaseTableViewCell.h"

#include <QJsonArray>
#include <QPointer>

TestListScreen::TestListScreen(PageLoader loader, QWidget *parent)
    : BaseTableViewController(parent), m_loader(std::move(loader))
{
    setTitle(QStringLiteral("我的单据"));
    setReloadCallBack([this] { startFirstLoad(); });
}

void TestListScreen::startFirstLoad()
{
    setRefreshingEnabled(true, RefreshHeader);
    setRefreshingEnabled(true, RefreshFooter);
    setTableViewBackgroundViewWithLoadingState(RQWarningView::Loading);
    load(1);
}

void TestListScreen::refreshViewBeginRefreshingAction(qint64 action)
{
    load(action == RefreshFooter ? m_page + 1 : 1);
}

void TestListScreen::load(int page)
{
    ++m_requests;
    QPointer<TestListScreen> self(this);
    m_loader(page, [self, page](bool success, const ResponseData &reply, const RQError &error) {
        if (!self)
            return;
        self->endRefreshing();
        if (!success) {
            self->setTableViewBackgroundViewWithError(error);
            return;
        }
        QStringList names;
        for (const QJsonValue &value : reply.rspData.toArray())
            names.append(value.toObject().value(QStringLiteral("name")).toString());
        if (page == 1)
            self->m_names = names;
        else
            self->m_names += names;
        if (!names.isEmpty() || page == 1)
            self->m_page = page;
        self->tableView()->reloadData();
        self->setTableViewBackgroundViewWithLoadingState(self->m_names.isEmpty() ? RQWarningView::NoData : RQWarningView::Hidden);
    });
}

int TestListScreen::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return static_cast<int>(m_names.size());
}

BaseTableViewCell *TestListScreen::tableViewCellForRowAtIndexPath(RQTableView *table, const RQIndexPath &indexPath)
{
    auto *cell = table->dequeueReusableCellWithIdentifier(BaseTableViewCell::identifier<BaseTableViewCell>());
    if (!cell)
        cell = new BaseTableViewCell;
    cell->textLabel()->setText(m_names.value(indexPath.row));
    return cell;
}

#include "moc_TestListScreen.cpp"
