/*
 * Edits one invoice through a table whose rows come from a server template. Loading runs as a
 * chain: the invoice type, then that type's template, then the invoice itself, either new or
 * fetched by its id. After that m_invoice holds all the edits, and cells are only views of it:
 * typed text, chosen rates, scans and photos write to it and the rows are drawn again from it.
 * Section 0 is the invoice and section n is detail line n - 1, an offset used throughout. Saving
 * and submitting both recompute the totals and then post the whole invoice.
 */
#include "RQAddInvoiceViewController.h"

#include "AlertViewController.h"
#include "BaseNavigationController.h"
#include "FwScanViewController.h"
#include "QrnSelectDatePicker.h"
#include "RQAreaButtonsCell.h"
#include "RQBillDataChooseController.h"
#include "RQBillLabelImageViewCell.h"
#include "RQBillTailLabelCell.h"
#include "RQBillTailTextFieldCell.h"
#include "RQCodeSource.h"
#include "RQColumnEntity.h"
#include "RQDefaultEntity.h"
#include "RQHTTPManager.h"
#include "RQIndexPath.h"
#include "RQInvoiceTemplateEntityList.h"
#include "RQMoney.h"
#include "RQProgressHUB.h"
#include "RQReceiptBottomView.h"
#include "RQScreenRegistry.h"
#include "RQTableView.h"
#include "RQVATInvoiceQRCode.h"
#include "VATMediaController.h"

#include <QFontMetrics>
#include <QJsonArray>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

// Text is normalised before parsing, and what still does not parse counts as zero, so one
// unreadable figure adds nothing to a sum instead of stopping it.
RQMoney moneyOf(const QString &text)
{
    return RQMoney::fromText(InvoiceInfoPageApp::normalisedAmount(text)).value_or(RQMoney());
}

} // namespace

RQAddInvoiceViewController::RQAddInvoiceViewController(qint64 viewType, const QString &invoiceId,
                                                       const std::optional<QString> &invoiceTypeValue, QWidget *parent)
    : BaseTableViewController(1, parent), m_viewType(viewType), m_invoiceId(invoiceId), m_invoiceTypeValue(invoiceTypeValue)
{
    setObjectName(QStringLiteral("RQAddInvoiceViewController"));
}

// The two special results differ. A rate that is no decimal gives a zero tax, which callers store
// like any other, while an empty optional means the tax is over the cap and the caller must refuse
// the edit. For example, amount "200.00" at rate "10" gives "20.00".
std::optional<QString> RQAddInvoiceViewController::taxForAmount(const QString &amount, const QString &rate)
{
    if (!RQMoney::isDecimalText(rate))
        return RQMoney().toText();
    const std::optional<RQMoney> tax = moneyOf(amount).multipliedByPercent(rate);
    return tax ? std::optional<QString>(tax->toText()) : std::nullopt;
}

QString RQAddInvoiceViewController::sumOfAmounts(const QString &a, const QString &b)
{
    // Addition clamps at the limit instead of failing, so unlike taxForAmount this always has a
    // text to return. "200.00" and "20.00" give "220.00".
    return moneyOf(a).clampedPlus(moneyOf(b)).toText();
}

void RQAddInvoiceViewController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    // "保存" and "提交" stands above the keyboard's bar while a field is typed, so one tap acts.
    setBackgroundViewCoverBottomView(false);
    if (m_viewType == 0)
        setTitle(QStringLiteral("发票添加"));
    else if (m_viewType == 1)
        setTitle(QStringLiteral("发票编辑"));
    setRightBarButtonWithTitle(QStringLiteral("识别"), QString());
    // The loading background stays until the template and the invoice are in, when it is switched
    // to the NoData state.
    setTableViewBackgroundViewWithLoadingState(RQWarningView::Loading);
    requestInvoiceType();
}

void RQAddInvoiceViewController::requestInvoiceType()
{
    // A type handed to the constructor goes straight to its template. Without one, the first entry
    // of the server's type list becomes the type, and it has to be stored before the template
    // request, which sends it.
    if (m_invoiceTypeValue) {
        requestInvoiceTemplateData();
        return;
    }
    // The answer arrives later, when this screen may already be closed. The QPointer turns null
    // when the screen is destroyed, so the callback tests it before touching a member. The other
    // callbacks that capture self follow the same pattern.
    QPointer<RQAddInvoiceViewController> self(this);
    RQHTTPManager::postURL(QStringLiteral("qryCoditionSelection"),
                           {{QStringLiteral("type"), QStringLiteral("OBJ")}, {QStringLiteral("value"), QStringLiteral("发票类型")}}, this,
                           [self](bool success, const ResponseData &response, const RQError &error) {
                               if (!self)
                                   return;
                               if (!success) {
                                   RQProgressHUB::showWithText(error.domain());
                                   return;
                               }
                               if (!response.rspData.isArray())
                                   return;
                               // The whole entry is kept, not just its value, because
                               // reloadInvoiceData takes a new invoice's label and attrValue from
                               // it.
                               self->m_firstType = response.rspData.toArray().first().toObject();
                               self->m_invoiceTypeValue = self->m_firstType.value(QLatin1String("value")).toString();
                               self->requestInvoiceTemplateData();
                           });
}

// Runs on first load and again when another type is chosen in section 0. The template is replaced
// in both cases, but the invoice is loaded only if there is none yet.
void RQAddInvoiceViewController::requestInvoiceTemplateData()
{
    QPointer<RQAddInvoiceViewController> self(this);
    RQHTTPManager::postURL(QStringLiteral("qryInvoiceRefRuleByType"), {{QStringLiteral("invoice_type"), m_invoiceTypeValue.value_or(QString())}},
                           this, [self](bool success, const ResponseData &response, const RQError &error) {
                               if (!self)
                                   return;
                               RQProgressHUB::showWithText(success ? QString() : error.domain());
                               if (!success)
                                   return;
                               self->m_viewModel.commonInitWithTemplateColumns(
                                   BaseEntityList::dataWithResponseData<RQInvoiceTemplateEntityList>(response).dataList);
                               // With an invoice already present this is a change of type: the
                               // rows are rebuilt on the new template and what the user has
                               // entered stays in m_invoice. Reloading the invoice here would
                               // discard those edits.
                               if (self->m_invoice) {
                                   self->tableView()->reloadData();
                                   self->setTableViewBackgroundViewWithLoadingState(RQWarningView::NoData);
                               } else {
                                   self->reloadInvoiceData();
                               }
                           });
}

void RQAddInvoiceViewController::reloadInvoiceData()
{
    // Lines made on this screen carry the operation "add", and lines that came from the server are
    // marked "update" below. The mark is part of the line, so it has to be set when the line is
    // created or loaded.
    const auto newRow = [] {
        InvoiceInfoPageApp row;
        row.operation = QStringLiteral("add");
        return row;
    };
    // No id means a new invoice, built locally without a request. It is editable, in state "0",
    // and starts with one empty line so that there is a detail section to type in.
    if (m_invoiceId.isEmpty()) {
        MyInvoiceEntity invoice;
        invoice.is_edit = QStringLiteral("true");
        invoice.status = QStringLiteral("0");
        // A new invoice is of the type whose form is shown.
        invoice.invoice_type_value = m_invoiceTypeValue.value_or(QString());
        invoice.invoice_type = invoice.invoice_type_value;
        invoice.invoice_type_label = m_firstType.value(QLatin1String("label")).toString();
        invoice.attrValue = m_firstType.value(QLatin1String("attrValue")).toString();
        invoice.appendDetailRow(newRow());
        // m_invoice must be assigned before the two calls below: the bottom bar depends on its
        // is_edit, and the table counts its sections from the detail lines.
        m_invoice = invoice;
        updateFooterViewAndBottomView();
        tableView()->reloadData();
        setTableViewBackgroundViewWithLoadingState(RQWarningView::NoData);
        return;
    }
    QPointer<RQAddInvoiceViewController> self(this);
    RQHTTPManager::postURL(QStringLiteral("qryInvoiceInfoById"), {{QStringLiteral("main_id"), m_invoiceId}}, this,
                           [self, newRow](bool success, const ResponseData &response, const RQError &error) {
                               if (!self)
                                   return;
                               if (success) {
                                   QJsonValue data = response.rspData;
                                   // The record may come as a bare object or as an array, in which
                                   // case the first element is taken.
                                   if (data.isArray())
                                       data = data.toArray().first();
                                   MyInvoiceEntity invoice;
                                   invoice.mapJsonDictionary(data.toObject());
                                   for (InvoiceInfoPageApp &row : invoice.detailData)
                                       row.operation = QStringLiteral("update");
                                   // An invoice stored without lines gets one empty line.
                                   // deleteInvoiceDetailArea keeps the last line too, so an
                                   // invoice loaded here has at least one.
                                   if (invoice.detailData.isEmpty())
                                       invoice.appendDetailRow(newRow());
                                   self->m_invoice = invoice;
                                   self->updateFooterViewAndBottomView();
                                   self->tableView()->reloadData();
                               }
                               self->setTableViewBackgroundViewWithLoadingState(RQWarningView::NoData);
                               RQProgressHUB::showWithText(success ? QString() : error.domain());
                           });
}

// Matches the bar to the invoice's is_edit: any value but "true" removes it, and an editable
// invoice gets one bar. A bar already in place is left alone, so calling this again does not build
// a second.
void RQAddInvoiceViewController::updateFooterViewAndBottomView()
{
    if (!m_invoice || m_invoice->is_edit != QLatin1String("true")) {
        setBottomView(nullptr);
        return;
    }
    if (bottomView())
        return;
    auto *bar = new RQReceiptBottomView();
    bar->setObjectName(QStringLiteral("invoiceEditorBar"));
    RQDefaultEntity save;
    save.LABEL = QStringLiteral("保存");
    // bottomViewAction compares against these two VALUE strings, so a change here must be made
    // there as well.
    save.VALUE = QStringLiteral("billSave");
    RQDefaultEntity submit;
    submit.LABEL = QStringLiteral("提交");
    submit.VALUE = QStringLiteral("billSubmit");
    bar->setDelegate(this);
    bar->setButtons({save, submit});
    setBottomView(bar);
}

const RQColumnEntity *RQAddInvoiceViewController::columnOfCellForRowAtIndexPath(int section, int row) const
{
    return m_viewModel.columnOfCellForRowAtIndexPath(section, row);
}

// Finds the text for a row from its section and column. Before the invoice is loaded every row is
// empty. The order of the tests matters: the date test comes before the section test, so a date
// row on a detail line also shows the invoice's date.
QString RQAddInvoiceViewController::cellContent(int section, const RQColumnEntity &column) const
{
    if (!m_invoice)
        return QString();
    // Every date row picks the invoice's date, and shows it.
    if (column.showType == RQColumnEntity::ShowDate)
        return m_invoice->invoice_date;
    // invoice_type holds the type's value, so its row is redirected to the label, the text meant
    // for reading. Other columns use their code as the key.
    if (section == 0)
        return m_invoice->textForKey(column.COL_CODE == QLatin1String("invoice_type") ? QStringLiteral("invoice_type_label")
                                                                                    : column.COL_CODE);
    // A line's choice row is its rate, whatever its key: it shows the chosen entry's label
    // ("10%"), as it did when it was chosen.
    if (column.showType == RQColumnEntity::ShowSelect) {
        // A line without a rate label falls through to the text stored under the column's own key.
        const QString label = m_invoice->textForKey(QStringLiteral("tax_rate_label"), section - 1);
        if (!label.isEmpty())
            return label;
    }
    return m_invoice->textForKey(column.COL_CODE, section - 1);
}

// Both the building of a cell and redrawShownRows come through here, so a row shows the same text
// either way. The cell's class decides how the text is set; button cells and plain cells match no
// branch and are left as they are.
void RQAddInvoiceViewController::showCellContent(BaseTableViewCell *cell, int section, const RQColumnEntity &column) const
{
    if (auto *field = qobject_cast<RQBillTailTextFieldCell *>(cell)) {
        field->setTailContent(cellContent(section, column));
    } else if (auto *label = qobject_cast<RQBillLabelImageViewCell *>(cell)) {
        const bool choice = column.showType == RQColumnEntity::ShowSelect || column.showType == RQColumnEntity::ShowDate
                            || column.showType == RQColumnEntity::ShowTime;
        // Only rows that open a choice get a prompt, made from the column's name: a column named
        // "税率" gives "请选择税率".
        label->setRightContent(cellContent(section, column), choice ? QStringLiteral("请选择%1").arg(column.COL_NAME) : QString());
    } else if (auto *tail = qobject_cast<RQBillTailLabelCell *>(cell)) {
        tail->tailLabel()->setText(cellContent(section, column));
    }
}

// Updates the visible cells in place, without rebuilding them as a reload would, so the field
// being typed in can be left out through except. Passing null redraws them all, which is how a
// refused amount is put back in its field.
void RQAddInvoiceViewController::redrawShownRows(const BaseTableViewCell *except)
{
    for (BaseTableViewCell *cell : tableView()->visibleCells()) {
        if (cell == except)
            continue;
        const RQIndexPath indexPath = tableView()->indexPathForCell(cell);
        if (const RQColumnEntity *column = columnOfCellForRowAtIndexPath(indexPath.section, indexPath.row))
            showCellContent(cell, indexPath.section, *column);
    }
}

int RQAddInvoiceViewController::numberOfSectionsInTableView(RQTableView *)
{
    // One section for the invoice plus one for each detail line, so an invoice with 3 lines has 4
    // sections.
    return 1 + (m_invoice ? int(m_invoice->detailData.size()) : 0);
}

int RQAddInvoiceViewController::tableViewNumberOfRowsInSection(RQTableView *, int section)
{
    // The first area describes section 0 and the last describes every detail line, so with fewer
    // than two areas there is nothing to lay out and each section is empty.
    if (m_viewModel.TEMPLATE.size() < 2)
        return 0;
    if (section == 0)
        return int(m_viewModel.TEMPLATE.first()->columns.size());
    const int columns = int(m_viewModel.TEMPLATE.last()->columns.size());
    // The line's delete and add buttons only while the invoice is still saved.
    const bool saved = m_invoice && m_invoice->status == QLatin1String("0");
    // Leaving the buttons out means dropping the last column, which relies on the template putting
    // the operation column at the end of the detail area. With 6 columns, a state other than "0"
    // shows 5. qMax keeps an empty area from giving -1.
    return saved ? columns : qMax(0, columns - 1);
}

// The column's showType picks the cell class, and showCellContent then fills it. A row without a
// column, or with a type not listed here, gets a plain cell, so the table still receives one.
BaseTableViewCell *RQAddInvoiceViewController::tableViewCellForRowAtIndexPath(RQTableView *table, const RQIndexPath &indexPath)
{
    const RQColumnEntity *column = columnOfCellForRowAtIndexPath(indexPath.section, indexPath.row);
    if (!column)
        return new BaseTableViewCell();
    const int section = indexPath.section;
    const QString code = column->COL_CODE;
    const QString name = QStringLiteral("invoiceRow_%1_%2").arg(section).arg(code);
    switch (column->showType) {
    case RQColumnEntity::ShowText:
    case RQColumnEntity::ShowTextArea:
    case RQColumnEntity::ShowAmount:
    case RQColumnEntity::ShowNumber: {
        auto *cell = new RQBillTailTextFieldCell();
        cell->setObjectName(name);
        cell->resize(table->viewport()->width(), 44);
        cell->setColumnCode(code);
        cell->setLeftContent(column->COL_NAME);
        cell->setFillLength(column->maxLength());
        const bool decimal = column->showType == RQColumnEntity::ShowAmount || column->showType == RQColumnEntity::ShowNumber;
        cell->setShowDecimalPad(decimal, column->showType == RQColumnEntity::ShowNumber);
        showCellContent(cell, section, *column);
        QPointer<RQAddInvoiceViewController> self(this);
        // The handler keeps copies of the section and the column code, not the column pointer,
        // because the columns belong to a template that is replaced when the type changes. It
        // passes the edited cell on so that the redraw can skip it.
        cell->setChangeText([self, section, code](RQBillTailTextFieldCell *edited, const QString &text) {
            if (self)
                self->setCellContent(section, code, text, edited);
        });
        // Only the invoice's own code row gets the scan button; a detail column with the same code
        // would not.
        if (section == 0 && code == QLatin1String("invoice_code"))
            cell->setScanHandler([self](RQBillTailTextFieldCell *) {
                if (self)
                    self->openScan();
            });
        return cell;
    }
    case RQColumnEntity::ShowSelect:
    case RQColumnEntity::ShowDate:
    case RQColumnEntity::ShowTime: {
        auto *cell = new RQBillLabelImageViewCell();
        cell->setObjectName(name);
        cell->resize(table->viewport()->width(), 44);
        cell->setLeftContent(column->COL_NAME);
        showCellContent(cell, section, *column);
        cell->setShowArrow(true);
        return cell;
    }
    case RQColumnEntity::ShowHidden:
    case RQColumnEntity::ShowReadOnly: {
        auto *cell = new RQBillTailLabelCell();
        cell->setObjectName(name);
        cell->resize(table->viewport()->width(), 44);
        cell->headLabel()->setText(column->COL_NAME);
        showCellContent(cell, section, *column);
        return cell;
    }
    case RQColumnEntity::ShowOperation: {
        auto *cell = new RQAreaButtonsCell();
        cell->setObjectName(QStringLiteral("invoiceRowButtons_%1").arg(section));
        cell->resize(table->viewport()->width(), 44);
        cell->updateButtonsWithDelete(true, true, false);
        // The section number is fixed when the cell is built, and adding or deleting a line shifts
        // what it refers to. Both actions therefore end in reloadData.
        connect(cell->deleteButton(), &QPushButton::clicked, this, [this, section] { deleteInvoiceDetailArea(section); });
        connect(cell->addButton(), &QPushButton::clicked, this, [this] { addButton(); });
        return cell;
    }
    default:
        return new BaseTableViewCell();
    }
}

// A row grows with its caption, which is measured word-wrapped in a column 90 pixels wide; the
// 10000 is just ample height for the measurement. Twenty pixels of margin are added and 44 is the
// minimum: text 18 high gives 38 and so 44, text 54 high gives 74.
double RQAddInvoiceViewController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    const RQColumnEntity *column = columnOfCellForRowAtIndexPath(indexPath.section, indexPath.row);
    if (!column)
        return 44;
    QFont font;
    font.setPixelSize(15);
    const QRect bounds = QFontMetrics(font).boundingRect(QRect(0, 0, 90, 10000), Qt::TextWordWrap, column->COL_NAME);
    return qMax(44, bounds.height() + 20);
}

double RQAddInvoiceViewController::tableViewHeightForHeaderInSection(RQTableView *, int section)
{
    return section == 0 ? 15 : 10;
}

// Brings one line's derived figures up to date. With fromTaxFree the tax is worked out again from
// amount and rate before the total; without it the tax stands as typed and only the total changes.
// The caller must have checked that m_invoice is set and the index is in range. The tax is tested
// before anything is written, so a refusal leaves the line as the caller passed it.
bool RQAddInvoiceViewController::recomputeRow(int detailIndex, bool fromTaxFree)
{
    InvoiceInfoPageApp &row = m_invoice->detailData[detailIndex];
    if (fromTaxFree) {
        const std::optional<QString> tax = taxForAmount(row.tax_free_amount(), row.tax_rate);
        if (!tax)
            return false;
        row.setTax_amount(*tax);
    }
    row.setAmount(sumOfAmounts(row.tax_free_amount(), row.tax_amount()));
    return true;
}

// An edit on the invoice itself is only stored, while one on a line also runs through the line's
// figures and the invoice's totals. Raising the amount of a line at rate 10 from "100.00" to
// "200.00" makes its tax "20.00" and its total "220.00".
void RQAddInvoiceViewController::setCellContent(int section, const QString &columnCode, const QString &text,
                                                BaseTableViewCell *edited)
{
    if (!m_invoice)
        return;
    if (section == 0) {
        m_invoice->setTextForKey(columnCode, text);
        return;
    }
    const int index = section - 1;
    if (index >= m_invoice->detailData.size())
        return;
    if (columnCode == QLatin1String("tax_free_amount")) {
        InvoiceInfoPageApp &row = m_invoice->detailData[index];
        // The copy is taken before the new amount is stored, since recomputeRow reads the amount
        // from the line itself. If the tax is refused, the old amount has to be put back from this
        // copy.
        const InvoiceInfoPageApp before = row;
        row.setTax_free_amount(text);
        if (!recomputeRow(index, true)) {
            // Its tax would lie past the amount cap: the line keeps its figures.
            row = before;
            RQProgressHUB::showWithText(RQMoney::overLimitMessage());
            redrawShownRows(nullptr);
            return;
        }
    } else if (columnCode == QLatin1String("tax_amount")) {
        m_invoice->detailData[index].setTax_amount(text);
        // The result needs no check: without the tax step recomputeRow cannot fail.
        recomputeRow(index, false);
    } else if (columnCode == QLatin1String("detail_name") || columnCode == QLatin1String("amount")) {
        // A total typed by hand is stored as it is and does not change the line's amount or tax.
        // It lasts until one of those, or the rate, is next changed.
        m_invoice->setTextForKey(columnCode, text, index);
    } else {
        // A line keeps only its name and its figures.
        return;
    }
    updateInvoiceTaxAmount();
    // The other rows show the new figures; the row being typed in keeps its field.
    redrawShownRows(edited);
}

// Adds up the three figures separately over all lines. The grand total comes from the lines' own
// totals, not from amount plus tax, so a line total typed by hand is counted as typed. The results
// overwrite whatever the invoice held for these three fields.
void RQAddInvoiceViewController::updateInvoiceTaxAmount()
{
    if (!m_invoice)
        return;
    RQMoney taxFree, tax, total;
    for (const InvoiceInfoPageApp &row : m_invoice->detailData) {
        taxFree = taxFree.clampedPlus(moneyOf(row.tax_free_amount()));
        tax = tax.clampedPlus(moneyOf(row.tax_amount()));
        total = total.clampedPlus(moneyOf(row.amount()));
    }
    m_invoice->setTax_free_amount(taxFree.toText());
    m_invoice->setTax_amount(tax.toText());
    m_invoice->setAmount(total.toText());
}

// Opens the chooser or date picker that belongs to the row. Rows of other types, time rows
// included, do nothing beyond ending the current text input.
void RQAddInvoiceViewController::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    BaseViewController::resignViewFirstResponder();
    const RQColumnEntity *column = columnOfCellForRowAtIndexPath(indexPath.section, indexPath.row);
    BaseNavigationController *navigation = navigationController();
    if (!column || !m_invoice || !navigation)
        return;
    const int section = indexPath.section;
    QPointer<RQAddInvoiceViewController> self(this);
    if (column->showType == RQColumnEntity::ShowSelect) {
        auto *chooser = new RQBillDataChooseController();
        if (section == 0) {
            chooser->setRequestUrl(QStringLiteral("qryCoditionSelection"));
            chooser->setInfoDict({{QStringLiteral("type"), QStringLiteral("OBJ")}, {QStringLiteral("value"), QStringLiteral("发票类型")}});
            chooser->setTitle(QStringLiteral("发票类型"));
            chooser->setBlock([self](const QJsonObject &entry) {
                if (!self || !self->m_invoice)
                    return;
                const QString value = entry.value(QLatin1String("value")).toString();
                self->m_invoice->invoice_type_label = entry.value(QLatin1String("label")).toString();
                self->m_invoice->invoice_type_value = value;
                self->m_invoice->invoice_type = value;
                self->m_invoice->attrValue = entry.value(QLatin1String("attrValue")).toString();
                // The type must be stored before the template request, which reads it from this
                // member. As the invoice already exists, only the form changes and the entered
                // data stays.
                self->m_invoiceTypeValue = value;
                self->requestInvoiceTemplateData();
            });
        } else {
            chooser->setRequestUrl(QStringLiteral("qryObjectInfoByTypeCode"));
            chooser->setInfoDict({{QStringLiteral("batchCode"), QStringLiteral("TAXRATE")}});
            chooser->setTitle(QStringLiteral("选择税率"));
            const int index = section - 1;
            chooser->setBlock([self, index](const QJsonObject &entry) {
                // The line is looked up again by index when the choice comes back, so a line that
                // has gone by then is ignored and not written past the end of the list.
                if (!self || !self->m_invoice || index >= self->m_invoice->detailData.size())
                    return;
                InvoiceInfoPageApp &row = self->m_invoice->detailData[index];
                // Going through QVariant accepts a rate sent as a JSON number as well as one sent
                // as a string. QJsonValue::toString alone would give an empty text for a number.
                const QString value = entry.value(QLatin1String("value")).toVariant().toString();
                // A rate that is no plain decimal (1e300) or whose tax lies past the cap is not taken.
                if (!RQMoney::isDecimalText(value)) {
                    RQProgressHUB::showWithText(kInvalidTaxRateText);
                    return;
                }
                // Label, value and rate change together, so the copy of the whole line restores
                // all three if the new tax is refused.
                const InvoiceInfoPageApp before = row;
                row.tax_rate_label = entry.value(QLatin1String("label")).toString();
                row.tax_rate_value = value;
                row.tax_rate = value;
                if (!self->recomputeRow(index, true)) {
                    row = before;
                    RQProgressHUB::showWithText(RQMoney::overLimitMessage());
                    return;
                }
                self->updateInvoiceTaxAmount();
                self->redrawShownRows(nullptr);
            });
        }
        navigation->pushViewController(chooser, true);
        return;
    }
    if (column->showType == RQColumnEntity::ShowDate) {
        auto *picker = new QrnSelectDatePicker();
        picker->setObjectName(QStringLiteral("invoiceDatePicker"));
        picker->setDatePickerMode(QrnSelectDatePicker::ModeDate);
        picker->setIsBeforeTime(true);
        picker->setMinSelectDate(QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
        // The upper limit is the moment the picker is opened, so a later date is outside the range
        // given to it.
        picker->setMaxSelectDate(QDateTime::currentDateTime());
        picker->setSelectBlock([self](const QDateTime &date) {
            if (!self || !self->m_invoice)
                return;
            // Whichever date row was tapped, the date is the invoice's.
            self->m_invoice->invoice_date = date.toString(QStringLiteral("yyyy-MM-dd"));
            // All date rows show this one field, so the table is reloaded as a whole and not just
            // the row that was tapped.
            self->tableView()->reloadData();
        });
        picker->pushDatePicker();
    }
}

void RQAddInvoiceViewController::addButton()
{
    if (!m_invoice)
        return;
    InvoiceInfoPageApp row;
    row.operation = QStringLiteral("add");
    m_invoice->appendDetailRow(row);
    tableView()->reloadData();
}

void RQAddInvoiceViewController::deleteInvoiceDetailArea(int section)
{
    if (!m_invoice || m_invoice->detailData.size() < 2)
        return;
    m_invoice->removeDetailRow(section - 1);
    tableView()->reloadData();
}

// Checks that there is a source of codes before opening the scanner, and shows a notice if there
// is none. The scanner is opened by its registered name, and its result comes back through the
// callback as text.
void RQAddInvoiceViewController::openScan()
{
    BaseNavigationController *navigation = navigationController();
    if (!navigation)
        return;
    // No source of codes at all (neither a camera nor a picture to choose): nothing to scan with.
    if (!RQCodeSource::isAvailable()) {
        AlertViewController::alertWithTitle(QStringLiteral("温馨提示"), VATMediaController::kNoCameraText, QStringLiteral("确定"), nullptr)
            ->show();
        return;
    }
    QPointer<RQAddInvoiceViewController> self(this);
    RQScreenRegistry::pushScreen(navigation, FwScanViewController::kScreenName, {{QStringLiteral("codeComeFrom"), 1}},
                                 [self](const QVariant &result) {
                                     if (self)
                                         self->scanViewControllerDidScanResult(result.toString());
                                 });
}

void RQAddInvoiceViewController::scanViewControllerDidScanResult(const QString &text)
{
    // An empty result leaves the invoice untouched.
    if (!m_invoice || text.isEmpty())
        return;
    RQVATInvoiceQRCode::fillInvoice(text, *m_invoice);
    tableView()->reloadData();
}

// Takes over the fields of a recognised photo. An empty result changes nothing, but any other
// replaces every field below: a key missing from the map reads as an empty string and clears the
// field, so values of two photos are not mixed.
void RQAddInvoiceViewController::applyRecognition(const QVariantMap &result)
{
    if (result.isEmpty() || !m_invoice)
        return;
    m_invoice->invoice_code = result.value(QStringLiteral("发票代码")).toString();
    m_invoice->invoice_num = result.value(QStringLiteral("打印发票号码")).toString();
    // The date as read, written yyyy-MM-dd as the record keeps its dates; a date that was not
    // read is empty and empties the date of any photo before.
    const QString date = result.value(QStringLiteral("开票日期")).toString();
    const QString converted = RQVATInvoiceQRCode::convertedDate(date);
    // If the date cannot be converted, the text as read is kept, so the user can still see it and
    // pick the right one.
    m_invoice->invoice_date = converted.isEmpty() ? date : converted;
    m_invoice->check_code = result.value(QStringLiteral("校验码(后6位)")).toString();
    m_invoice->setTax_free_amount(result.value(QStringLiteral("金额合计")).toString());
    tableView()->reloadData();
}

void RQAddInvoiceViewController::pressRightBarButton(QObject *)
{
    BaseViewController::resignViewFirstResponder();
    m_vatMediaController = new VATMediaController(this);
    QPointer<RQAddInvoiceViewController> self(this);
    m_vatMediaController->startRecognizeWithCallBack([self](const QVariantMap &result) {
        if (self)
            self->applyRecognition(result);
    });
}

void RQAddInvoiceViewController::bottomViewAction(qint64, const QString &selName)
{
    if (selName == QLatin1String("billSave"))
        billSave();
    else if (selName == QLatin1String("billSubmit"))
        billSubmit();
}

// Stores the invoice without checking required columns, so an unfinished one can be saved. The
// totals are computed again just before sending, so those posted are the sums of the lines,
// whatever section 0 held until then.
void RQAddInvoiceViewController::billSave()
{
    if (!m_invoice)
        return;
    BaseViewController::resignViewFirstResponder();
    updateInvoiceTaxAmount();
    m_invoice->status = QStringLiteral("0");
    requestModifyInvoiceInfo();
}

void RQAddInvoiceViewController::billSubmit()
{
    if (!m_invoice)
        return;
    BaseViewController::resignViewFirstResponder();
    updateInvoiceTaxAmount();
    // The totals are brought up to date first, so the check sees the figures that would be sent. A
    // message stops the submission before the state is changed, and the invoice stays in the state
    // it had.
    const QString message = m_invoice->checkModifyInvoiceInfoWithTemplate(m_viewModel.templateAreas());
    if (!message.isEmpty()) {
        RQProgressHUB::showWithText(message);
        return;
    }
    m_invoice->status = QStringLiteral("1");
    requestModifyInvoiceInfo();
}

// Posts the whole invoice as one JSON text for both saving and submitting; the state set by the
// caller tells them apart. Callers must have checked that m_invoice is set. A view type other than
// 0 or 1 leaves the operation as it was.
void RQAddInvoiceViewController::requestModifyInvoiceInfo()
{
    if (m_viewType == 0)
        m_invoice->operation = QStringLiteral("add");
    else if (m_viewType == 1)
        m_invoice->operation = QStringLiteral("update");
    RQProgressHUB::showLoadingWithText(QString());
    QPointer<RQAddInvoiceViewController> self(this);
    RQHTTPManager::postURL(QStringLiteral("modifyInvoiceInfo"), {{QStringLiteral("invoiceInfo"), m_invoice->invoiceInfoJsonText()}}, this,
                           [self](bool success, const ResponseData &, const RQError &error) {
                               if (!self)
                                   return;
                               if (!success) {
                                   // A failed submission has already set the state to "1". Putting
                                   // it back to "0" keeps the lines' add and delete buttons, which
                                   // tableViewNumberOfRowsInSection shows only in that state, and
                                   // the user can try again.
                                   self->m_invoice->status = QStringLiteral("0");
                                   RQProgressHUB::showWithText(error.domain());
                                   return;
                               }
                               RQProgressHUB::dismiss();
                               // The reload callback, if one was set, runs before this screen is
                               // popped. On failure neither happens, so the screen stays open with
                               // its data.
                               if (const auto reload = self->reloadCurrentPageCallBack())
                                   reload();
                               if (BaseNavigationController *navigation = self->navigationController())
                                   navigation->popViewControllerAnimated(true);
                           });
}

#include "moc_RQAddInvoiceViewController.cpp"
