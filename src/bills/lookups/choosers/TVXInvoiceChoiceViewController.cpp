/*
 * Shows invoices as sections that open to reveal their lines, and lets the user tick lines and
 * edit their amounts. The invoices are requested when the view loads; an invoice's lines are
 * requested on the first tap of its header. m_invoices keeps the full list in server order, while
 * m_shown holds the indexes that pass the search, so a table section is a position in m_shown.
 * Ticks are stored as an index in m_invoices plus a line row, which lets them survive filtering.
 * Confirming hands the ticked lines to the block and pops the screen.
 */
#include "TVXInvoiceChoiceViewController.h"

#include "BaseNavigationController.h"
#include "RQAssociationDataViewController.h"
#include "RQColor.h"
#include "RQHTTPManager.h"
#include "RQLookupText.h"
#include "RQProgressHUB.h"
#include "RQRelatedInvoiceCell.h"
#include "RQSearchHeadView.h"
#include "RQServerAction.h"
#include "ResponseData.h"

#include <QLineEdit>
#include <QPointer>

namespace {
// The id as text, the form in which ifSelected compares lines.
QString invoiceLineId(const QJsonObject &line)
{
    return RQLookupText::valueText(line, QStringLiteral("id"));
}
} // namespace

TVXInvoiceChoiceViewController::TVXInvoiceChoiceViewController(QWidget *parent) : BaseTableViewController(parent)
{
    setObjectName(QStringLiteral("TVXInvoiceChoiceViewController"));
}

void TVXInvoiceChoiceViewController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    // "确定" stands above the keyboard's bar while the search or an amount is typed, so one tap acts.
    setBackgroundViewCoverBottomView(false);
    m_searchHead = new RQSearchHeadView();
    m_searchHead->setObjectName(QStringLiteral("invoiceChoiceSearch"));
    connect(m_searchHead->searchBar(), &QLineEdit::textChanged, this, &TVXInvoiceChoiceViewController::filterSearchText);
    QLineEdit *bar = m_searchHead->searchBar();
    // Filters once more when typing ends; the same text over the rows already kept gives the same
    // rows.
    connect(bar, &QLineEdit::editingFinished, this, [this, bar] { filterSearchText(bar->text()); });
    setTopView(m_searchHead);
    // Without a block the screen is for viewing only: no confirm button, and didClickOpenButton
    // and toggleLine return early. The block must therefore be set before the view loads.
    if (m_block)
        setBottomViewButtonWithTitle(QStringLiteral("确定"), this, [this] { confirm(); }, QString());
    requestSearchFieldData();
}

// Turns a table section into its invoice. If the search has left m_shown = {0, 3}, section 1 is
// m_invoices[3]. The pointer goes into the list, so it must not be kept across anything that
// changes m_invoices; null means there is no such section.
TVXInvoiceChoiceViewController::Invoice *TVXInvoiceChoiceViewController::invoiceAt(int section)
{
    if (section < 0 || section >= m_shown.size())
        return nullptr;
    return &m_invoices[m_shown.at(section)];
}

void TVXInvoiceChoiceViewController::requestSearchFieldData()
{
    setTableViewBackgroundViewWithLoadingState(RQWarningView::Loading);
    const std::optional<QString> action = RQServerAction::accepted(m_requestUrl);
    // An action that is not accepted is never sent; the user sees the same error in the prompt and
    // in the empty list.
    if (!action) {
        const RQError refused = RQError::errorWithErrorInf(QStringLiteral("请求服务器失败, 请重试"));
        RQProgressHUB::showWithText(refused.domain());
        setTableViewBackgroundViewWithError(refused);
        return;
    }
    RQProgressHUB::showLoadingWithText(QString());
    QPointer<TVXInvoiceChoiceViewController> self(this);
    RQHTTPManager::postURL(*action, m_infoDict, this, [self](bool success, const ResponseData &response, const RQError &error) {
        if (!self)
            return;
        if (success) {
            RQProgressHUB::dismiss();
            const QJsonObject payload = response.rspData.toObject();
            self->m_head = payload.value(QLatin1String("head")).toArray();
            // Marks a new list, so line replies still on their way for the old one are dropped.
            // The ticks are cleared below for the same reason: they are indexes into the list
            // being replaced.
            ++self->m_listGeneration;
            self->m_invoices.clear();
            self->m_shown.clear();
            self->m_selectedLines.clear();
            for (const QJsonValue &row : payload.value(QLatin1String("data")).toArray()) {
                // Appended before the invoice itself, so the size is the index it is about to get:
                // 0 for the first, 1 for the second.
                self->m_shown.append(int(self->m_invoices.size()));
                Invoice invoice;
                invoice.row = row.toObject();
                self->m_invoices.append(invoice);
            }
            self->tableView()->reloadData();
        } else {
            RQProgressHUB::showWithText(error.domain());
            // Nothing listed: the list shows the state of the error.
            if (self->m_shown.isEmpty()) {
                self->setTableViewBackgroundViewWithError(error);
                return;
            }
        }
        // Also reached after a failure with invoices already listed, which then stay visible.
        self->setTableViewBackgroundViewWithLoadingState(self->m_shown.isEmpty() ? RQWarningView::NoData : RQWarningView::Hidden);
    });
}

// The first tap fetches the lines; once a reply has come, later taps only flip the open state.
void TVXInvoiceChoiceViewController::didClickOpenButton(int section)
{
    BaseViewController::resignViewFirstResponder();
    Invoice *invoice = invoiceAt(section);
    if (!m_block || !invoice)
        return;
    if (invoice->loaded) {
        invoice->open = !invoice->open;
        tableView()->reloadData();
        return;
    }
    // The same reading of a server-named detail address as the associated-data picker: a gateway
    // action and its parameters, or nothing asked at all.
    const auto request = RQAssociationDataViewController::detailRequestOf(invoice->row.value(QLatin1String("ajaxUrl")).toString());
    if (!request) {
        RQProgressHUB::showWithText(QStringLiteral("请求服务器失败, 请重试"));
        return;
    }
    // Set before the lines exist: the section counts zero rows until the reply fills them in and
    // reloads the table.
    invoice->open = true;
    RQProgressHUB::showNoInteractionsLoadingWithText(QStringLiteral("请稍等..."));
    // The lines go back to the invoice that asked for them, whatever its "id" (an invoice may
    // carry none, or a number): the list is loaded once and never reordered.
    const int index = m_shown.at(section);
    const quint64 generation = m_listGeneration;
    QPointer<TVXInvoiceChoiceViewController> self(this);
    RQHTTPManager::postURL(request->first, request->second, this,
                           [self, index, generation](bool success, const ResponseData &response, const RQError &error) {
        if (!self)
            return;
        // A reply for a replaced list is discarded; its index could now point at a different
        // invoice.
        if (generation == self->m_listGeneration && index >= 0 && index < self->m_invoices.size()) {
            Invoice &each = self->m_invoices[index];
            // Asked once: after a failure the invoice stays open without lines, and later taps
            // only open and close it.
            each.loaded = true;
            if (success) {
                // The lines come as {"head", "data"}, or as rows under a head the envelope carries.
                const std::optional<RQAssociationEntity> detail = BaseEntity::dataWithResponseData<RQAssociationEntity>(response);
                each.lineHead = detail ? detail->head : QJsonArray();
                QJsonArray rows = detail ? detail->data : QJsonArray();
                // A head in the envelope wins over the one read from the payload, and the payload
                // itself is then the array of rows.
                if (!response.head.isEmpty()) {
                    each.lineHead = response.head;
                    rows = response.rspData.toArray();
                }
                each.lines.clear();
                for (const QJsonValue &line : std::as_const(rows))
                    each.lines.append(line.toObject());
                RQProgressHUB::dismiss();
            } else {
                RQProgressHUB::showWithText(error.domain());
            }
        } else {
            RQProgressHUB::dismiss();
        }
        self->tableView()->reloadData();
    });
}

bool TVXInvoiceChoiceViewController::ifSelected(const QJsonObject &line) const
{
    const QString id = invoiceLineId(line);
    // Keys are looked up without a range check, so code that shortens m_invoices or an invoice's
    // lines must drop the matching keys first, as a new list load does.
    for (const LineKey &key : m_selectedLines) {
        if (invoiceLineId(m_invoices.at(key.first).lines.at(key.second)) == id)
            return true;
    }
    return false;
}

void TVXInvoiceChoiceViewController::toggleLine(int section, int row)
{
    Invoice *invoice = invoiceAt(section);
    if (!m_block || !invoice || row < 0 || row >= invoice->lines.size())
        return;
    // The tick goes by id, the choice by the line itself: a tick shown for another line of the
    // same id is taken off only by that line.
    const LineKey key(m_shown.at(section), row);
    if (ifSelected(invoice->lines.at(row)))
        m_selectedLines.removeAll(key);
    else
        m_selectedLines.append(key);
    tableView()->reloadData();
}

// Writes the amount as text into the stored line, where confirm picks it up. The table is not
// reloaded, since that would replace the cell being typed in.
void TVXInvoiceChoiceViewController::changeAmount(int section, int row, const QString &amount)
{
    Invoice *invoice = invoiceAt(section);
    if (!invoice || row < 0 || row >= invoice->lines.size())
        return;
    invoice->lines[row].insert(QStringLiteral("detail_originalCurrencySum"), amount);
}

void TVXInvoiceChoiceViewController::confirm()
{
    // With nothing ticked the tap has no effect and the screen stays open.
    if (m_selectedLines.isEmpty())
        return;
    // The ticked lines as they stand now, lowered amounts included.
    QList<QJsonObject> chosen;
    // Lines go out in the order they were ticked, including those of invoices that the search
    // hides or that are closed.
    for (const LineKey &key : std::as_const(m_selectedLines))
        chosen.append(m_invoices.at(key.first).lines.at(key.second));
    if (m_block)
        m_block(chosen);
    if (BaseNavigationController *navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

// Rebuilds m_shown and leaves m_invoices alone, so ticks, loaded lines and open states are kept.
// Empty text lists every invoice again; other text keeps the shown invoices that match it.
void TVXInvoiceChoiceViewController::filterSearchText(const QString &text)
{
    RQProgressHUB::dismiss();
    m_searchText = text;
    if (text.isEmpty()) {
        m_shown.clear();
        for (int i = 0; i < m_invoices.size(); ++i)
            m_shown.append(i);
    } else {
        // The fields to search come from the list's head, under either key name. Only the
        // invoice's own fields are looked at, not its lines.
        QStringList keys;
        for (const QJsonValue &value : std::as_const(m_head)) {
            const QJsonObject head = value.toObject();
            for (const char *name : {"fieldId", "CODE"}) {
                if (head.contains(QLatin1String(name)))
                    keys.append(head.value(QLatin1String(name)).toString());
            }
        }
        QList<int> kept;
        for (int index : std::as_const(m_shown)) {
            const QJsonObject &row = m_invoices.at(index).row;
            for (const QString &key : std::as_const(keys)) {
                // A case-sensitive match anywhere in the value: "12" keeps "A123". One matching
                // field is enough, and the break stops the invoice being added twice.
                if (row.contains(key) && RQLookupText::valueText(row, key).contains(text)) {
                    kept.append(index);
                    break;
                }
            }
        }
        m_shown = kept;
    }
    tableView()->reloadData();
}

int TVXInvoiceChoiceViewController::numberOfSectionsInTableView(RQTableView *)
{
    return int(m_shown.size());
}

// A closed invoice reports no rows while its lines and ticks stay stored, so reopening needs no
// new request.
int TVXInvoiceChoiceViewController::tableViewNumberOfRowsInSection(RQTableView *, int section)
{
    const Invoice *invoice = invoiceAt(section);
    return invoice && invoice->open ? int(invoice->lines.size()) : 0;
}

BaseTableViewCell *TVXInvoiceChoiceViewController::tableViewCellForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    Invoice *invoice = invoiceAt(indexPath.section);
    if (!invoice || indexPath.row < 0 || indexPath.row >= invoice->lines.size())
        return nullptr;
    // A fresh cell each time, so its amountChanged connection belongs to exactly one section and
    // row.
    auto *cell = new RQRelatedInvoiceCell();
    cell->setObjectName(QStringLiteral("invoiceLine%1_%2").arg(indexPath.section).arg(indexPath.row));
    cell->setHeadArray(invoice->lineHead, invoice->lines.at(indexPath.row));
    cell->setIsShowInvoiceAmount(true);
    cell->setHeadLabelColor(RQColor::blueFillColor());
    cell->setTailLabelColor(RQColor::redTextColor());
    cell->setIsSelect(ifSelected(invoice->lines.at(indexPath.row)));
    const int section = indexPath.section;
    const int row = indexPath.row;
    // The section and row stay right because filtering and opening reload the table and rebuild
    // the cells. Only the amount is taken from the line sent.
    connect(cell, &RQRelatedInvoiceCell::amountChanged, this, [this, section, row](const QJsonObject &line) {
        changeAmount(section, row, line.value(QLatin1String("detail_originalCurrencySum")).toString());
    });
    return cell;
}

// Measured from the same head and line that fill the cell; change the two methods together.
double TVXInvoiceChoiceViewController::tableViewHeightForRowAtIndexPath(RQTableView *table, const RQIndexPath &indexPath)
{
    Invoice *invoice = invoiceAt(indexPath.section);
    if (!invoice || indexPath.row < 0 || indexPath.row >= invoice->lines.size())
        return 0;
    return RQRelatedInvoiceCell::cellHeightWithArray(invoice->lineHead, invoice->lines.at(indexPath.row), true, table->width());
}

// Every header gets the height measured for the first invoice of the full list, so searching does
// not change it. Without a head or invoices it falls back to 65.
double TVXInvoiceChoiceViewController::tableViewHeightForHeaderInSection(RQTableView *table, int)
{
    if (m_head.isEmpty() || m_invoices.isEmpty())
        return 65;
    return RQRelatedInvoiceCell::cellHeightWithArray(m_head, m_invoices.first().row, false, table->width());
}

QWidget *TVXInvoiceChoiceViewController::tableViewViewForHeaderInSection(RQTableView *, int section)
{
    Invoice *invoice = invoiceAt(section);
    if (!invoice)
        return nullptr;
    auto *header = new RQRelatedInvoiceCell();
    header->setObjectName(QStringLiteral("invoiceHeader%1").arg(section));
    // An invoice's head stands out white above its grey lines.
    QPalette white = header->palette();
    white.setColor(QPalette::Window, RQColor::whiteColor());
    header->setPalette(white);
    header->setHeadArray(m_head, invoice->row);
    header->updateUIWithOpen(invoice->open);
    // Shown only when there is a block, as tapping the header does nothing without one.
    header->selectImageView()->setVisible(bool(m_block));
    QPointer<TVXInvoiceChoiceViewController> self(this);
    // Queued: opening reloads the list, which replaces this very header.
    connect(header, &BaseTableViewCell::tapped, this, [self, section] {
        if (self)
            self->didClickOpenButton(section);
    }, Qt::QueuedConnection);
    return header;
}

// The bounds and block checks are in toggleLine.
void TVXInvoiceChoiceViewController::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    toggleLine(indexPath.section, indexPath.row);
}

#include "moc_TVXInvoiceChoiceViewController.cpp"
