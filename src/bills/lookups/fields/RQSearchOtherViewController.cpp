#include "RQSearchOtherViewController.h"

#include "BaseNavigationController.h"
#include "BaseTableViewCell.h"
#include "RQFont.h"
#include "RQLookupText.h"
#include "RQSearchFieldDataApp.h"
#include "RQStringSize.h"

#include <QPointer>

namespace {
constexpr double kSearchOtherMinRowHeight = 50;
constexpr double kSearchOtherTextInset = 15;
} // namespace

RQSearchOtherViewController::RQSearchOtherViewController(const RQColumnInfo &columnInfo, QWidget *parent)
    : BaseTableViewController(parent), m_columnInfo(columnInfo)
{
    setObjectName(QStringLiteral("RQSearchOtherViewController"));
}

void RQSearchOtherViewController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    setNeedCellLastLineOnPlainTableView(true);
    requestSearchFieldData();
}

void RQSearchOtherViewController::requestSearchFieldData()
{
    setTableViewBackgroundViewWithLoadingState(RQWarningView::Loading);
    const qint64 page = m_dataSource ? qint64(m_dataSource->pageIndex()) : 0;
    QPointer<RQSearchOtherViewController> self(this);
    RQSearchFieldDataApp::requestSearchFieldDataAppWithInfo(
        m_columnInfo, QString(), page, this,
        [self](bool success, const RQSearchFieldDataApp::Reply &reply, const RQError &) {
            if (!self)
                return;
            if (success && reply.others) {
                if (self->m_dataSource && self->m_dataSource->pageIndex() > 1) {
                    self->m_dataSource->dataList.append(reply.others->dataList);
                } else {
                    self->m_dataSource = *reply.others;
                    self->m_dataSource->setPageIndex(1);
                }
                self->m_dataSource->setPageIndex(self->m_dataSource->pageIndex() + 1);
                self->tableView()->reloadData();
            }
            self->endRefreshing();
            const bool hasRows = self->m_dataSource && !self->m_dataSource->dataList.isEmpty();
            self->setTableViewBackgroundViewWithLoadingState(hasRows ? RQWarningView::Hidden : RQWarningView::NoData);
        });
}

QString RQSearchOtherViewController::rowText(const RQSearchFieldOther &value) const
{
    if (m_columnInfo.dbColumn == QLatin1String("detail_taxRate"))
        return RQLookupText::taxRateText(value.name);
    return value.name;
}

int RQSearchOtherViewController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return m_dataSource ? int(m_dataSource->dataList.size()) : 0;
}

BaseTableViewCell *RQSearchOtherViewController::tableViewCellForRowAtIndexPath(RQTableView *table,
                                                                             const RQIndexPath &indexPath)
{
    const auto value = m_dataSource ? m_dataSource->dataAtIndex(indexPath.row) : std::nullopt;
    if (!value)
        return nullptr;
    BaseTableViewCell *cell = table->dequeueReusableCellWithIdentifier(QStringLiteral("cell"));
    if (!cell)
        cell = new BaseTableViewCell(QStringLiteral("cell"));
    cell->textLabel()->setFont(RQFont::systemFontOfSize(15));
    cell->textLabel()->setWordWrap(true);
    cell->textLabel()->setStyleSheet(QStringLiteral("color: black;"));
    cell->textLabel()->setText(rowText(*value));
    return cell;
}

double RQSearchOtherViewController::tableViewHeightForRowAtIndexPath(RQTableView *table, const RQIndexPath &indexPath)
{
    const auto value = m_dataSource ? m_dataSource->dataAtIndex(indexPath.row) : std::nullopt;
    if (!value)
        return kSearchOtherMinRowHeight;
    const double width = qMax(50.0, table->width() - 2 * kSearchOtherTextInset);
    const double text = RQStringSize::heightWithFont(rowText(*value), RQFont::systemFontOfSize(15), width);
    return qMax(kSearchOtherMinRowHeight, std::ceil(text) + 2 * kSearchOtherTextInset);
}

void RQSearchOtherViewController::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    const auto value = m_dataSource ? m_dataSource->dataAtIndex(indexPath.row) : std::nullopt;
    if (!value)
        return;
    if (m_block)
        m_block(*value);
    if (BaseNavigationController *navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

#include "moc_RQSearchOtherViewController.cpp"
