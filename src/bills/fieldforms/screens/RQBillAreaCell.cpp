#include "RQBillAreaCell.h"

#include "BaseNavigationController.h"
#include "BaseViewController.h"
#include "RQBillAreaCellDelegate.h"
#include "RQBillButtonCell.h"
#include "RQBillHeadButtonCell.h"
#include "RQBillLabelImageViewCell.h"
#include "RQBillTailLabelCell.h"
#include "RQBillTailTextFieldCell.h"
#include "RQCertificationCell.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQInvoiceQRCodeScan.h"
#include "RQReceiptCellHeight.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kInvoiceCodeKey = QStringLiteral("detail_invoicecode");

} // namespace

RQBillAreaCell::RQBillAreaCell(QWidget *parent) : BaseTableViewCell(QStringLiteral("RQBillAreaCell"), parent)
{
    setSelectionStyle(SelectionStyleNone);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, RQColor::grayCellBgColor());
    setPalette(palette);
}

void RQBillAreaCell::setNavigationCtrl(BaseNavigationController *navigation)
{
    m_navigation = navigation;
}

quint32 RQBillAreaCell::billShowTypeWithField(qsizetype fieldIndex) const
{
    const RQColumnInfoRef field = m_row ? m_row->columnInfoAtIndex(fieldIndex) : RQColumnInfoRef();
    if (!field)
        return RQColumnInfo::ShowTypeLongText;
    if (field->dbColumn == QLatin1String("share_originalCurrency") && m_row->invoiceType == 2)
        return RQColumnInfo::ShowTypeReadOnly;
    return field->billShowType;
}

QString RQBillAreaCell::structureKey() const
{
    // Lines only change when heights become zero or not, kinds change, or actions change.
    QString key;
    if (!m_row)
        return key;
    key += QString::number(quintptr(m_row.get())) + QLatin1Char(':');
    for (qsizetype i = 0; i < m_row->areaArray().size(); ++i) {
        const RQColumnInfoRef field = m_row->columnInfoAtIndex(i);
        const bool shown = RQReceiptCellHeight::cellHeightWithInfo(*field) > 0;
        key += shown ? QString::number(billShowTypeWithField(i)) : QStringLiteral("-");
        key += m_row->amountAvailableWithInfo(*field).isEmpty() ? QLatin1Char(',') : QLatin1Char(';');
    }
    key += QLatin1Char('|');
    for (quint32 action : m_actions)
        key += QString::number(action);
    key += m_row->isShowAreaName() ? QLatin1Char('n') : QLatin1Char('_');
    key += QString::number(int(m_row->canAddArea) * 2 + int(m_row->canDeleteArea));
    return key;
}

void RQBillAreaCell::setDataSource(const RQBillSingleAreaRef &row)
{
    m_row = row;
    m_actions.clear();
    if (row) {
        if (row->isShowCertifcation())
            m_actions.append(ActionCertification);
        if (row->isShowDetailButton())
            m_actions.append(ActionInvoiceToggle);
        if (row->isEditEqual000())
            m_actions.append(ActionHeadButtons);
    }
    const QString key = structureKey();
    if (key != m_structure) {
        m_structure = key;
        rebuild();
        return;
    }
    reloadValues();
}

void RQBillAreaCell::rebuild()
{
    for (Line &line : m_lines) {
        delete line.cell.data();
        delete line.note.data();
    }
    m_lines.clear();
    delete m_areaHeaderView.data();
    if (!m_row)
        return;
    if (m_row->isShowAreaName()) {
        // The inner list's header: the area's name, over the cell's own grey.
        m_areaHeaderView = BaseView::xibView<BaseSectionHeaderView>(this);
        m_areaHeaderView->setObjectName(QStringLiteral("areaHeaderView"));
        QLabel *name = m_areaHeaderView->leftLabel();
        name->setText(m_row->areaName);
        name->setFont(RQFont::UIFontOfSize(15));
        QPalette namePalette = name->palette();
        namePalette.setColor(QPalette::WindowText, RQColor::importantBlackColor());
        name->setPalette(namePalette);
        m_areaHeaderView->setLeftLabelX(25);
        m_areaHeaderView->show();
    }
    for (qsizetype i = 0; i < m_row->areaArray().size(); ++i) {
        const RQColumnInfoRef field = m_row->columnInfoAtIndex(i);
        const double height = RQReceiptCellHeight::cellHeightWithInfo(*field);
        if (height <= 0)
            continue;
        Line line;
        line.fieldIndex = i;
        line.kind = billShowTypeWithField(i);
        line.height = height;
        const bool noted = !m_row->amountAvailableWithInfo(*field).isEmpty();
        BaseTableViewCell *cell = nullptr;
        if (noted || line.kind == RQColumnInfo::ShowTypeText || line.kind == RQColumnInfo::ShowTypeAmount) {
            auto *text = new RQBillTailTextFieldCell(this);
            const qsizetype index = i;
            text->setChangeText([this, index](RQBillTailTextFieldCell *editor, const QString &typed) { this->typed(editor, index, typed); });
            if (field->dbColumn == kInvoiceCodeKey) {
                QPointer<RQBillAreaCell> self(this);
                text->setScanHandler([self](RQBillTailTextFieldCell *) {
                    if (!self)
                        return;
                    // The bill screen owns the scan: the scan screen is pushed on its navigation.
                    QWidget *owner = self->m_navigation && self->m_navigation->topViewController()
                        ? static_cast<QWidget *>(self->m_navigation->topViewController())
                        : self->window();
                    RQInvoiceQRCodeScan::scan(owner, [self](const QString &scanned) {
                        if (self)
                            self->applyScanResult(scanned);
                    });
                });
            }
            if (noted) {
                line.note = new QLabel(this);
                line.note->setObjectName(QStringLiteral("promptLabel_%1").arg(field->dbColumn));
                line.note->setFont(RQFont::UIFontOfSize(12));
                QPalette palette = line.note->palette();
                palette.setColor(QPalette::WindowText, RQColor::auxiliaryRedColor());
                line.note->setPalette(palette);
                line.note->show();
            }
            cell = text;
        } else if (line.kind == RQColumnInfo::ShowTypeSelected || line.kind == RQColumnInfo::ShowTypeDate) {
            cell = new RQBillLabelImageViewCell(this);
        } else if (line.kind == RQColumnInfo::ShowTypeReadOnly) {
            cell = new RQBillTailLabelCell(this);
        } else {
            cell = new BaseTableViewCell(this);
        }
        cell->setObjectName(QStringLiteral("field_%1").arg(field->dbColumn));
        line.cell = cell;
        m_lines.append(line);
    }
    for (quint32 action : std::as_const(m_actions)) {
        Line line;
        line.kind = action;
        line.height = RQReceiptCellHeight::kLineHeight;
        if (action == ActionCertification) {
            line.cell = new RQCertificationCell(this);
        } else if (action == ActionInvoiceToggle) {
            line.cell = new RQBillButtonCell(this);
        } else {
            auto *buttons = new RQBillHeadButtonCell(this);
            buttons->setButtonBlock([this](RQBillHeadButtonCell *, qint64 index) {
                BaseViewController::resignViewFirstResponder();
                if (m_delegate)
                    m_delegate->billAreaCellAreaOperationalType(this, quint64(index));
            });
            line.cell = buttons;
        }
        m_lines.append(line);
    }
    for (Line &line : m_lines) {
        const Line copy = line;
        connect(line.cell, &BaseTableViewCell::tapped, this, [this, copy](BaseTableViewCell *) { lineTapped(copy); });
        line.cell->show();
        fillLine(line);
    }
    layoutSubviews();
}

void RQBillAreaCell::fillLine(Line &line)
{
    if (line.fieldIndex >= 0) {
        const RQColumnInfoRef field = m_row->columnInfoAtIndex(line.fieldIndex);
        line.height = RQReceiptCellHeight::cellHeightWithInfo(*field) + (line.note ? RQReceiptCellHeight::kNoteHeight : 0);
        if (auto *text = qobject_cast<RQBillTailTextFieldCell *>(line.cell)) {
            const QString note = m_row->amountAvailableWithInfo(*field);
            text->setLeftContent(field->fieldName);
            text->setShowDecimalPad(line.kind == RQColumnInfo::ShowTypeAmount || !note.isEmpty());
            text->setFillLength(qint64(field->fillContentLength));
            text->setTailContent(field->showContent());
            const bool editable = field->isEditEqual000();
            text->tailTextFiled()->setReadOnly(!editable);
            text->tailTextFiled()->setClearButtonEnabled(editable);
            if (line.note)
                line.note->setText(note);
        } else if (auto *pick = qobject_cast<RQBillLabelImageViewCell *>(line.cell)) {
            pick->setLeftContent(field->fieldName);
            pick->setRightContent(field->showContent(), QStringLiteral("请选择") + field->fieldName);
        } else if (auto *label = qobject_cast<RQBillTailLabelCell *>(line.cell)) {
            label->headLabel()->setText(field->fieldName);
            label->tailLabel()->setText(field->showContent());
            label->setIsLink(m_row->isPushViewControllerWithIndexPath(line.fieldIndex));
        }
        return;
    }
    if (auto *certification = qobject_cast<RQCertificationCell *>(line.cell)) {
        certification->setCardStatus(m_row->cardInfo() ? m_row->cardInfo()->cardStatus : QString());
    } else if (auto *toggle = qobject_cast<RQBillButtonCell *>(line.cell)) {
        toggle->setSelectedState(m_row->hiddenInvoiceInfo);
    } else if (auto *buttons = qobject_cast<RQBillHeadButtonCell *>(line.cell)) {
        buttons->setButtonTitle(QStringLiteral("删除"), QStringLiteral("deleteRed"));
        buttons->setButtonTitleColor(RQColor::auxiliaryRedColor());
        buttons->setLeftButtonHidden(!m_row->canDeleteArea, !m_row->canAddArea);
    }
}

void RQBillAreaCell::reloadValues(const QWidget *except)
{
    for (Line &line : m_lines) {
        if (except && line.cell == except)
            continue;
        fillLine(line);
    }
    layoutSubviews();
}

BaseTableViewCell *RQBillAreaCell::lineOfField(qsizetype fieldIndex) const
{
    for (const Line &line : m_lines) {
        if (line.fieldIndex == fieldIndex)
            return line.cell;
    }
    return nullptr;
}

BaseTableViewCell *RQBillAreaCell::lineOfAction(quint32 kind) const
{
    for (const Line &line : m_lines) {
        if (line.fieldIndex < 0 && line.kind == kind)
            return line.cell;
    }
    return nullptr;
}

void RQBillAreaCell::lineTapped(const Line &line)
{
    if (!m_row)
        return;
    BaseViewController::resignViewFirstResponder();
    switch (line.kind) {
    case RQColumnInfo::ShowTypeSelected:
    case RQColumnInfo::ShowTypeDate:
        if (line.fieldIndex >= 0 && m_delegate)
            m_delegate->billAreaCellDidSelectRow(this, line.fieldIndex);
        break;
    case ActionHeadButtons:
        if (m_delegate)
            m_delegate->billAreaCellAreaOperationalType(this, m_row->canDeleteArea ? 0 : 1);
        break;
    case ActionInvoiceToggle:
        if (line.fieldIndex < 0) {
            m_row->setHiddenInvoiceInfo(!m_row->hiddenInvoiceInfo);
            if (auto *toggle = qobject_cast<RQBillButtonCell *>(line.cell))
                toggle->setSelectedState(m_row->hiddenInvoiceInfo);
            if (m_delegate)
                m_delegate->billAreaCellAreaOperationalType(this, 2);
        }
        break;
    case RQColumnInfo::ShowTypeReadOnly:
        if (line.fieldIndex >= 0 && m_delegate)
            m_delegate->billAreaCellInfo(this, m_row->columnInfoAtIndex(line.fieldIndex));
        break;
    default:
        break;
    }
}

void RQBillAreaCell::typed(RQBillTailTextFieldCell *cell, qsizetype fieldIndex, const QString &text)
{
    const RQColumnInfoRef field = m_row ? m_row->columnInfoAtIndex(fieldIndex) : RQColumnInfoRef();
    if (!field)
        return;
    m_row->updateAreaDataWithInfo(*field, text);
    if (billShowTypeWithField(fieldIndex) != RQColumnInfo::ShowTypeAmount)
        return;
    QPointer<RQBillAreaCell> self(this);
    QPointer<RQBillTailTextFieldCell> editor(cell);
    m_row->autofillAmountWithInfo(*field, [self, editor] {
        if (self)
            self->reloadValues(editor);
    });
    if (m_delegate)
        m_delegate->billAreaCellChangeText(this, text);
}

void RQBillAreaCell::applyScanResult(const QString &text)
{
    if (!m_row)
        return;
    QPointer<RQBillAreaCell> self(this);
    m_row->autofillScanningResult(text, [self] {
        if (self)
            self->reloadValues();
    });
    // The rate and the deductible state may change which lines are shown.
    if (m_delegate)
        m_delegate->billAreaCellAreaOperationalType(this, 2);
}

void RQBillAreaCell::layoutSubviews()
{
    int y = 0;
    if (m_row && !m_row->canAddArea && m_row->canDeleteArea)
        y += 15;
    if (m_areaHeaderView) {
        m_areaHeaderView->setGeometry(0, y, width(), int(RQReceiptCellHeight::kAreaNameHeight));
        y += int(RQReceiptCellHeight::kAreaNameHeight);
    }
    for (const Line &line : std::as_const(m_lines)) {
        const int noteHeight = line.note ? int(RQReceiptCellHeight::kNoteHeight) : 0;
        const int cellHeight = int(line.height) - noteHeight;
        line.cell->setGeometry(0, y, width(), cellHeight);
        y += cellHeight;
        if (line.note) {
            line.note->setGeometry(115, y, qMax(0, width() - 130), noteHeight);
            y += noteHeight;
        }
    }
}

#include "moc_RQBillAreaCell.cpp"
