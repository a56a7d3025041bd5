#include "RQAssociationDataViewController.h"

#include "BaseNavigationController.h"
#include "RQBaseButton.h"
#include "RQColor.h"
#include "RQHTTPManager.h"
#include "RQLookupText.h"
#include "RQProgressHUB.h"
#include "RQRelatedHeaderView.h"
#include "RQRelatedReceiptCell.h"
#include "RQSearchHeadView.h"
#include "RQServerAction.h"
#include "ResponseData.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QUrl>
#include <algorithm>

namespace {
std::function<double()> g_associationClock;
// When the filter last ran, shared by every picker; -1: it may run at once.
double g_associationFilterStamp = -1;

double associationNow()
{
    if (g_associationClock)
        return g_associationClock();
    // A steady clock: a change of the system time neither blocks nor frees the filter.
    static QElapsedTimer steady;
    if (!steady.isValid())
        steady.start();
    return double(steady.elapsed()) / 1000.0;
}
} // namespace

RQAssociationDataViewController::RQAssociationDataViewController(QWidget *parent) : BaseTableViewController(parent)
{
    setObjectName(QStringLiteral("RQAssociationDataViewController"));
}

void RQAssociationDataViewController::setClock(std::function<double()> clock)
{
    g_associationClock = std::move(clock);
    g_associationFilterStamp = -1;
}

std::optional<QPair<QString, QVariantMap>> RQAssociationDataViewController::detailRequestOf(const QString &ajaxUrl)
{
    const qsizetype cut = ajaxUrl.indexOf(QLatin1String(".ajax"));
    const QString actionPart = cut >= 0 ? ajaxUrl.left(cut) : ajaxUrl.section(QLatin1Char('?'), 0, 0);
    const std::optional<QString> action = RQServerAction::accepted(actionPart);
    if (!action)
        return std::nullopt;
    QVariantMap parameters;
    const qsizetype question = ajaxUrl.lastIndexOf(QLatin1Char('?'));
    if (question >= 0) {
        // The address's query holds its values escaped, as a URL does; the request road escapes
        // every value it sends, so each is read back once here rather than sent escaped twice.
        for (const QString &item : ajaxUrl.mid(question + 1).split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
            const QStringList parts = item.split(QLatin1Char('='));
            parameters.insert(QUrl::fromPercentEncoding(parts.first().toUtf8()),
                              QUrl::fromPercentEncoding(parts.last().toUtf8()));
        }
    }
    return qMakePair(*action, parameters);
}

void RQAssociationDataViewController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    tableView()->setBackgroundColor(RQColor::grayCellBgColor());
    if (m_columnCode == QLatin1String("main_reqUser") || m_columnCode == QLatin1String("standard_businesser")
        || m_columnCode == QLatin1String("detail_invoice_detail_id")) {
        setHasMorePages(true);
        m_infoDict.insert(QStringLiteral("pageNum"), 1);
        m_infoDict.insert(QStringLiteral("pageSize"), kPageSize);
        setRefreshingEnabled(true, RefreshHeader);
        setRefreshingEnabled(true, RefreshFooter);
    }
    auto *search = new RQSearchHeadView();
    search->setObjectName(QStringLiteral("associationSearch"));
    connect(search->searchBar(), &QLineEdit::textChanged, this, &RQAssociationDataViewController::searchTextDidChange);
    connect(search->searchBar(), &QLineEdit::editingFinished, this, &RQAssociationDataViewController::searchDidEndEditing);
    setTopView(search);
    requestSearchFieldData();
}

void RQAssociationDataViewController::requestSearchFieldData()
{
    setTableViewBackgroundViewWithLoadingState(RQWarningView::Loading);
    const std::optional<QString> action = RQServerAction::accepted(m_requestUrl);
    if (!action) {
        const RQError refused = RQError::errorWithErrorInf(QStringLiteral("请求服务器失败, 请重试"));
        RQProgressHUB::showWithText(refused.domain());
        if (m_data.isEmpty())
            setTableViewBackgroundViewWithError(refused);
        else
            setTableViewBackgroundViewWithLoadingState(RQWarningView::Hidden);
        return;
    }
    RQProgressHUB::showLoadingWithText(QString());
    const quint64 sequence = ++m_requestSequence;
    const qint64 page = m_pageNum;
    QPointer<RQAssociationDataViewController> self(this);
    RQHTTPManager::postURL(*action, m_infoDict, this,
                           [self, sequence, page](bool success, const ResponseData &response, const RQError &error) {
        // Only the latest question's answer is shown: an older page or search arriving late is dropped.
        if (!self || sequence != self->m_requestSequence)
            return;
        self->endRefreshing();
        if (success) {
            // Each reply replaces the whole list: paging shows one page at a time.
            QJsonArray rows;
            if (response.rspData.isObject()) {
                const QJsonObject payload = response.rspData.toObject();
                self->m_head = payload.value(QLatin1String("head")).toArray();
                rows = payload.value(QLatin1String("data")).toArray();
            }
            if (!response.head.isEmpty()) {
                self->m_head = response.head;
                rows = response.rspData.toArray();
            }
            self->m_tmpData.clear();
            for (const QJsonValue &row : rows)
                self->m_tmpData.append(Record{row.toObject(), false, std::nullopt});
            self->m_data = self->m_tmpData;
            self->tableView()->reloadData();
            RQProgressHUB::dismiss();
        } else {
            RQProgressHUB::showWithText(error.domain());
            // A page that failed is asked again by the next load-more rather than skipped.
            if (page > 1 && self->m_pageNum == page) {
                self->m_pageNum = page - 1;
                self->m_infoDict.insert(QStringLiteral("pageNum"), self->m_pageNum);
            }
            // Nothing listed: the list shows the state of the error (the HUD says why).
            if (self->m_data.isEmpty()) {
                self->setTableViewBackgroundViewWithError(error);
                return;
            }
        }
        self->setTableViewBackgroundViewWithLoadingState(self->m_data.isEmpty() ? RQWarningView::NoData : RQWarningView::Hidden);
    });
}

void RQAssociationDataViewController::didClickOpenButton(int section)
{
    BaseViewController::resignViewFirstResponder();
    if (section < 0 || section >= m_data.size())
        return;
    Record &record = m_data[section];
    if (record.detail) {
        record.open = !record.open;
        tableView()->reloadData();
        return;
    }
    const QString ajaxUrl = record.row.value(QLatin1String("ajaxUrl")).toString();
    if (ajaxUrl.isEmpty()) {
        if (m_block)
            m_block(record.row);
        close();
        return;
    }
    const auto request = detailRequestOf(ajaxUrl);
    if (!request) {
        RQProgressHUB::showWithText(QStringLiteral("请求服务器失败, 请重试"));
        return;
    }
    RQProgressHUB::showNoInteractionsLoadingWithText(QStringLiteral("请稍等..."));
    QPointer<RQAssociationDataViewController> self(this);
    RQHTTPManager::postURL(request->first, request->second, this,
                           [self, ajaxUrl](bool success, const ResponseData &response, const RQError &error) {
                               if (!self)
                                   return;
                               if (!success) {
                                   RQProgressHUB::showWithText(error.domain());
                                   return;
                               }
                               for (Record &each : self->m_data) {
                                   if (each.row.value(QLatin1String("ajaxUrl")).toString() == ajaxUrl) {
                                       each.detail = BaseEntity::dataWithResponseData<RQAssociationEntity>(response);
                                       each.open = true;
                                       break;
                                   }
                               }
                               RQProgressHUB::dismiss();
                               self->tableView()->reloadData();
                           });
}

void RQAssociationDataViewController::pickLine(int section, int row)
{
    if (section < 0 || section >= m_data.size() || !m_data.at(section).detail)
        return;
    const QJsonArray lines = m_data.at(section).detail->data;
    if (row < 0 || row >= lines.size())
        return;
    if (m_block) {
        QJsonObject line = lines.at(row).toObject();
        if (m_columnCode == QLatin1String("rever_jkBillNo")) {
            line.insert(QStringLiteral("label"), line.value(QLatin1String("rever_jkBillNo")));
            line.insert(QStringLiteral("value"), line.value(QLatin1String("rever_jkBillNo")));
        }
        m_block(line);
    }
    close();
}

void RQAssociationDataViewController::searchTextDidChange(const QString &text)
{
    m_searchText = text;
    filterSearchText();
}

void RQAssociationDataViewController::searchDidEndEditing()
{
    // The final text is always filtered.
    g_associationFilterStamp = -1;
    filterSearchText();
    m_pageNum = 1;
    // The server searches the applicant list by this one key, whatever the column.
    m_infoDict.insert(QStringLiteral("main_reqUser"), m_searchText);
    m_infoDict.insert(QStringLiteral("pageNum"), m_pageNum);
    if (hasMorePages().toBool())
        requestSearchFieldData();
}

bool RQAssociationDataViewController::matchesSearch(const Record &record) const
{
    if (m_searchText.isEmpty())
        return true;
    QStringList parts;
    for (auto it = record.row.begin(); it != record.row.end(); ++it)
        parts.append(RQLookupText::valueText(it.value()));
    return parts.join(QLatin1Char('&')).contains(m_searchText);
}

void RQAssociationDataViewController::filterSearchText()
{
    // At most once a second while the user types: the first change filters at once.
    const double now = associationNow();
    if (g_associationFilterStamp != -1 && now - g_associationFilterStamp < 1.0)
        return;
    g_associationFilterStamp = now;
    m_data.clear();
    for (const Record &record : std::as_const(m_tmpData)) {
        if (matchesSearch(record))
            m_data.append(record);
    }
    tableView()->reloadData();
}

void RQAssociationDataViewController::refreshViewBeginRefreshingAction(qint64 action)
{
    m_pageNum = action == RefreshFooter ? m_pageNum + 1 : 1;
    m_infoDict.insert(QStringLiteral("pageNum"), m_pageNum);
    requestSearchFieldData();
}

void RQAssociationDataViewController::close()
{
    if (BaseNavigationController *navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

int RQAssociationDataViewController::numberOfSectionsInTableView(RQTableView *)
{
    return int(m_data.size());
}

int RQAssociationDataViewController::tableViewNumberOfRowsInSection(RQTableView *, int section)
{
    if (section < 0 || section >= m_data.size() || !m_data.at(section).open || !m_data.at(section).detail)
        return 0;
    return int(m_data.at(section).detail->data.size());
}

BaseTableViewCell *RQAssociationDataViewController::tableViewCellForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    if (indexPath.section < 0 || indexPath.section >= m_data.size() || !m_data.at(indexPath.section).detail)
        return nullptr;
    const RQAssociationEntity &detail = *m_data.at(indexPath.section).detail;
    auto *cell = new RQRelatedReceiptCell();
    cell->setHeadArray(detail.head, detail.data.at(indexPath.row).toObject());
    return cell;
}

double RQAssociationDataViewController::tableViewHeightForRowAtIndexPath(RQTableView *table, const RQIndexPath &indexPath)
{
    if (indexPath.section < 0 || indexPath.section >= m_data.size() || !m_data.at(indexPath.section).detail)
        return 0;
    const RQAssociationEntity &detail = *m_data.at(indexPath.section).detail;
    return RQRelatedReceiptCell::cellHeightWithArray(detail.head, detail.data.at(indexPath.row).toObject(), table->width());
}

double RQAssociationDataViewController::tableViewHeightForHeaderInSection(RQTableView *table, int)
{
    if (m_head.isEmpty() || m_data.isEmpty())
        return RQRelatedHeaderView::kHeight;
    // The header row shows its arrow beside the values.
    return RQRelatedReceiptCell::cellHeightWithArray(m_head, m_data.first().row,
                                                     table->width() - RQRelatedReceiptCell::kArrowRoom);
}

QWidget *RQAssociationDataViewController::tableViewViewForHeaderInSection(RQTableView *, int section)
{
    if (section < 0 || section >= m_data.size())
        return nullptr;
    const Record &record = m_data.at(section);
    QPointer<RQAssociationDataViewController> self(this);
    auto open = [self, section] {
        if (self)
            self->didClickOpenButton(section);
    };
    if (m_head.isEmpty()) {
        auto *header = new RQRelatedHeaderView();
        header->setObjectName(QStringLiteral("associationHeader%1").arg(section));
        QJsonObject row = record.row;
        if (record.open)
            row.insert(QStringLiteral("open"), true);
        header->setDataDict(row);
        // Queued: opening reloads the list, which replaces this very header.
        connect(header->button(), &QAbstractButton::clicked, this, open, Qt::QueuedConnection);
        return header;
    }
    auto *header = new RQRelatedReceiptCell();
    header->setObjectName(QStringLiteral("associationHeader%1").arg(section));
    // White on the grey list, unlike the grey detail lines below it.
    QPalette white = header->palette();
    white.setColor(QPalette::Window, RQColor::whiteColor());
    header->setPalette(white);
    header->setHeadArray(m_head, record.row);
    header->updateUIWithOpen(record.open);
    connect(header, &BaseTableViewCell::tapped, this, open, Qt::QueuedConnection);
    return header;
}

void RQAssociationDataViewController::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    pickLine(indexPath.section, indexPath.row);
}

#include "moc_RQAssociationDataViewController.cpp"
