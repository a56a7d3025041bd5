#include "RQBillFieldBinding.h"

#include "RQBillAmountCell.h"
#include "RQBillControlCell.h"
#include "RQBillFieldHost.h"
#include "RQBillLabelImageViewCell.h"
#include "RQBillTailLabelCell.h"
#include "RQBillTailTextFieldCell.h"
#include "RQBillTailTextViewCell.h"
#include "RQColumnViewModel.h"
#include "RQSwitchControl.h"

#include <QPointer>

RQBillFieldBinding::RQBillFieldBinding(BaseTableViewCell *cell, BaseAreaRef row, const QString &columnCode)
    : QObject(cell), m_cell(cell), m_row(std::move(row)), m_columnCode(columnCode)
{
    setObjectName(QStringLiteral("fieldBinding"));
}

double RQBillFieldBinding::heightForColumn(const RQColumnEntity &column)
{
    return RQColumnViewModel::columnHeightWithColumn(column);
}

QString RQBillFieldBinding::makeUpKey(const BaseAreaRef &row, const QString &columnCode)
{
    const RQColumnEntity *column = row ? row->findColumnWithKey(columnCode) : nullptr;
    if (!column)
        return QString();
    // Everything makeCell fixes when it builds the cell; the value is shown by refresh.
    return columnCode + QLatin1Char('\x1f') + QString::number(column->showType)
        + QLatin1Char('\x1f') + column->displayName() + QLatin1Char('\x1f') + QString::number(column->maxLength())
        + QLatin1Char(row->isEdit ? 'e' : '-') + QLatin1Char(column->isEdit() ? 'e' : '-')
        + QLatin1Char(column->hasLookup() ? 'l' : '-');
}

RQBillFieldBinding *RQBillFieldBinding::bindingOf(const BaseTableViewCell *cell)
{
    return cell ? cell->findChild<RQBillFieldBinding *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

BaseAreaRef RQBillFieldBinding::rowOf(const BaseTableViewCell *cell)
{
    const RQBillFieldBinding *binding = bindingOf(cell);
    return binding ? binding->m_row : BaseAreaRef();
}

void RQBillFieldBinding::setRow(const BaseAreaRef &row)
{
    m_row = row;
    refresh();
}

BaseTableViewCell *RQBillFieldBinding::makeCell(const BaseAreaRef &row, const QString &columnCode, RQBillFieldHost *host)
{
    const RQColumnEntity *column = row ? row->findColumnWithKey(columnCode) : nullptr;
    if (!column)
        return nullptr;
    BaseTableViewCell *cell = nullptr;
    // The cell may be shown again for another row of the same make-up (setRow): its handlers
    // read the row from the cell's binding rather than keeping the first one. A column that may
    // not be changed is a read-only row whatever its type (a yes/no column shows its "0" or "1").
    switch (column->showType) {
    case RQColumnEntity::ShowText:
    case RQColumnEntity::ShowAmount:
    case RQColumnEntity::ShowNumber: {
        auto *field = new RQBillTailTextFieldCell();
        field->setColumnCode(columnCode);
        field->setLeftContent(column->displayName());
        field->setFillLength(column->maxLength());
        field->setShowDecimalPad(column->showType != RQColumnEntity::ShowText, column->showType == RQColumnEntity::ShowNumber);
        field->setChangeText([columnCode, host](RQBillTailTextFieldCell *edited, const QString &text) {
            const BaseAreaRef row = rowOf(edited);
            if (!row)
                return;
            RQColumnEntity *target = row->findColumnWithKey(columnCode);
            if (!target || target->displayValue() == text)
                return;
            if (host)
                host->billFieldWillChange(row, columnCode);
            target->rightData().label = text;
            const QPointer<RQBillTailTextFieldCell> shown(edited);
            if (host)
                host->billFieldDidChange(row, columnCode, edited);
            // The row's rules may have put another amount in its place (the last payable amount
            // follows the lines): the field shows what the bill holds. A text that stands as
            // typed is left alone.
            if (RQBillFieldBinding *binding = shown ? bindingOf(shown) : nullptr)
                binding->refresh();
        });
        // The invoice code's field carries the scan button wherever the field is typed in.
        if (columnCode == QLatin1String("detail_invoicecode")) {
            field->setScanHandler([columnCode, host](RQBillTailTextFieldCell *scanned) {
                if (const BaseAreaRef row = rowOf(scanned); host && row)
                    host->billFieldDidScan(row, columnCode);
            });
        }
        cell = field;
        break;
    }
    case RQColumnEntity::ShowTextArea: {
        auto *area = new RQBillTailTextViewCell();
        area->setLeftContent(column->displayName());
        area->setMaxTextCount(column->maxLength());
        area->setChangeText([columnCode, host](RQBillTailTextViewCell *edited, const QString &text) {
            const BaseAreaRef row = rowOf(edited);
            if (!row)
                return;
            RQColumnEntity *target = row->findColumnWithKey(columnCode);
            if (!target || target->rightData().label == text)
                return;
            target->rightData().label = text;
            if (host)
                host->billFieldDidEditText(row, columnCode);
        });
        cell = area;
        break;
    }
    case RQColumnEntity::ShowReadOnly: {
        auto *label = new RQBillTailLabelCell();
        label->headLabel()->setText(column->displayName());
        // Its value ends where the typed values of the fields beside it end. A tap does nothing.
        label->tailLabel()->setContentsMargins(0, 0, 15, 0);
        cell = label;
        break;
    }
    case RQColumnEntity::ShowSelect:
    case RQColumnEntity::ShowDate:
    case RQColumnEntity::ShowTime:
    case RQColumnEntity::ShowOperation: {
        auto *label = new RQBillLabelImageViewCell();
        label->setLeftContent(column->displayName());
        const bool chooser = column->showType == RQColumnEntity::ShowSelect || column->showType == RQColumnEntity::ShowDate
            || column->showType == RQColumnEntity::ShowTime;
        // Only what may be changed shows the arrow.
        label->setShowArrow(chooser);
        if (chooser || column->hasLookup()) {
            QObject::connect(label, &BaseTableViewCell::tapped, label, [columnCode, host](BaseTableViewCell *tapped) {
                if (const BaseAreaRef row = rowOf(tapped); host && row)
                    host->billFieldDidSelect(row, columnCode);
            });
        }
        cell = label;
        break;
    }
    case RQColumnEntity::ShowSwitch: {
        auto *control = new RQBillControlCell();
        control->setLeftContent(column->displayName());
        control->switchControl()->setEnabled(row->isEdit && column->isEdit());
        control->setTurned([columnCode, host](RQBillControlCell *turned, bool isShow) {
            const BaseAreaRef row = rowOf(turned);
            if (!row)
                return;
            RQColumnEntity *target = row->findColumnWithKey(columnCode);
            if (!target)
                return;
            target->rightData().label = isShow ? QStringLiteral("1") : QStringLiteral("0");
            if (host)
                host->billControlCellIsShow(row, columnCode, isShow);
        });
        cell = control;
        break;
    }
    default:
        return nullptr;
    }
    cell->setObjectName(QStringLiteral("field_") + columnCode);
    auto *binding = new RQBillFieldBinding(cell, row, columnCode);
    binding->refresh();
    return cell;
}

RQBillAmountCell *RQBillFieldBinding::makeAmountCell(const RQColumnViewModel &model)
{
    if (!model.columnEntity())
        return nullptr;
    auto *cell = new RQBillAmountCell();
    cell->configModel(model);
    cell->setObjectName(QStringLiteral("field_") + model.columnCode());
    new RQBillFieldBinding(cell, model.row(), model.columnCode());
    return cell;
}

void RQBillFieldBinding::refresh()
{
    const RQColumnEntity *column = m_row ? m_row->findColumnWithKey(m_columnCode) : nullptr;
    if (!column || !m_cell)
        return;
    if (auto *field = qobject_cast<RQBillTailTextFieldCell *>(m_cell))
        field->setTailContent(column->displayValue());
    else if (auto *amount = qobject_cast<RQBillAmountCell *>(m_cell))
        amount->configModel(amount->model());
    else if (auto *area = qobject_cast<RQBillTailTextViewCell *>(m_cell))
        area->setText(column->displayValue());
    else if (auto *control = qobject_cast<RQBillControlCell *>(m_cell))
        control->setOn(column->rightData().label == QLatin1String("1"));
    else if (auto *readOnly = qobject_cast<RQBillTailLabelCell *>(m_cell))
        readOnly->tailLabel()->setText(column->displayValue());
    else if (auto *label = qobject_cast<RQBillLabelImageViewCell *>(m_cell))
        label->setRightContent(column->displayValueAndUnit(),
                               column->isEdit() ? QStringLiteral("请选择") + column->displayName() : QString());
}

#include "moc_RQBillFieldBinding.cpp"
