#include "RQAreaTableViewCell.h"

#include "RQAreaButtonsCell.h"
#include "RQAreaTableViewCellDelegate.h"
#include "RQBillButtonCell.h"
#include "RQBillFieldBinding.h"
#include "RQCertificationCell.h"
#include "BaseViewController.h"
#include "RQColor.h"
#include "RQFont.h"

#include <QLabel>
#include <QPushButton>

RQAreaTableViewCell::RQAreaTableViewCell(QWidget *parent) : BaseTableViewCell(QStringLiteral("RQAreaTableViewCell"), parent)
{
    setSelectionStyle(SelectionStyleNone);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, RQColor::grayCellBgColor());
    setPalette(p);
}

void RQAreaTableViewCell::setDataSource(const std::shared_ptr<RQAreaViewModel> &model)
{
    m_model = model;
    rebuild();
}

QList<BaseTableViewCell *> RQAreaTableViewCell::innerCells() const
{
    QList<BaseTableViewCell *> cells;
    for (const QPointer<BaseTableViewCell> &cell : m_inner) {
        if (cell)
            cells.append(cell);
    }
    return cells;
}

QString RQAreaTableViewCell::makeUpKey() const
{
    if (!m_model || !m_model->area())
        return QString();
    QString key;
    const BaseAreaRef row = m_model->area();
    for (RQColumnEntity *column : m_model->displayColumns())
        key += RQBillFieldBinding::makeUpKey(row, column->COL_CODE) + QLatin1Char('\x1e');
    for (const auto &extra : std::as_const(m_model->cellArray))
        key += QString::number(extra->cellType) + QLatin1Char(',');
    return key;
}

void RQAreaTableViewCell::rebuild()
{
    // A row of the same make-up as the one shown (the lines of one area mostly are) keeps the
    // inner cells: they only show the new row's values, so scrolling builds no editors.
    const QString key = makeUpKey();
    if (!key.isEmpty() && key == m_makeUp && refill())
        return;
    m_makeUp = key;
    for (const QPointer<BaseTableViewCell> &cell : std::as_const(m_inner))
        delete cell.data();
    m_inner.clear();
    m_heights.clear();
    if (!m_model || !m_model->area())
        return;
    const BaseAreaRef row = m_model->area();
    for (RQColumnEntity *column : m_model->displayColumns()) {
        BaseTableViewCell *cell = RQBillFieldBinding::makeCell(row, column->COL_CODE, m_fieldHost);
        if (!cell)
            cell = new BaseTableViewCell();
        cell->setParent(this);
        cell->show();
        m_inner.append(cell);
        m_heights.append(RQBillFieldBinding::heightForColumn(*column));
    }
    for (const auto &extra : std::as_const(m_model->cellArray)) {
        BaseTableViewCell *cell = nullptr;
        if (extra->cellType == BaseViewModel::CellAreaButtons) {
            auto *buttons = new RQAreaButtonsCell(this);
            connect(buttons->deleteButton(), &QPushButton::clicked, this, [this] { deleteButton(); });
            connect(buttons->addButton(), &QPushButton::clicked, this, [this] { addButton(); });
            connect(buttons->shareButton(), &QPushButton::clicked, this, [this] { shareButton(); });
            cell = buttons;
        } else if (extra->cellType == BaseViewModel::CellOverStandard) {
            cell = new RQCertificationCell(this);
        } else if (extra->cellType == BaseViewModel::CellInvoiceToggle) {
            auto *toggle = new RQBillButtonCell(this);
            toggle->setObjectName(QStringLiteral("invoiceToggle"));
            // Queued: the rebuild that follows deletes the line that was tapped.
            connect(toggle, &BaseTableViewCell::tapped, this, [this] { toggleInvoice(); }, Qt::QueuedConnection);
            cell = toggle;
        } else {
            cell = new BaseTableViewCell(this);
        }
        cell->show();
        m_inner.append(cell);
        m_heights.append(extra->cellHeight());
        fillExtra(cell, *extra);
    }
    layoutInner();
}

void RQAreaTableViewCell::fillExtra(BaseTableViewCell *cell, const RQColumnViewModel &extra)
{
    if (auto *buttons = qobject_cast<RQAreaButtonsCell *>(cell)) {
        buttons->shareButton()->setText(m_model->shareButtonTitle());
        buttons->updateButtonsWithDelete(m_model->canDelete, m_model->canAdd, m_model->isShowShareButton());
    } else if (auto *mark = qobject_cast<RQCertificationCell *>(cell)) {
        const RQColumnEntity *held = extra.columnEntity();
        mark->setStandard_alertFlag(held ? held->displayValue() : QString());
    } else if (auto *toggle = qobject_cast<RQBillButtonCell *>(cell)) {
        // It offers to show the fields while they are hidden; a tap on the line flips them.
        toggle->setSelectedState(!m_model->isShowInvoice());
    }
}

bool RQAreaTableViewCell::refill()
{
    const BaseAreaRef row = m_model->area();
    const QList<RQColumnEntity *> columns = m_model->displayColumns();
    if (m_inner.size() != columns.size() + m_model->cellArray.size())
        return false;
    for (const QPointer<BaseTableViewCell> &cell : std::as_const(m_inner)) {
        if (!cell)
            return false;
    }
    m_heights.clear();
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (RQBillFieldBinding *binding = RQBillFieldBinding::bindingOf(m_inner.at(i)))
            binding->setRow(row);
        m_heights.append(RQBillFieldBinding::heightForColumn(*columns.at(i)));
    }
    for (qsizetype i = 0; i < m_model->cellArray.size(); ++i) {
        const auto &extra = m_model->cellArray.at(i);
        fillExtra(m_inner.at(columns.size() + i), *extra);
        m_heights.append(extra->cellHeight());
    }
    layoutInner();
    return true;
}

void RQAreaTableViewCell::layoutInner()
{
    double y = 0;
    for (int i = 0; i < m_inner.size(); ++i) {
        if (m_inner.at(i))
            m_inner.at(i)->setGeometry(0, int(y), width(), int(m_heights.at(i)));
        y += m_heights.at(i);
    }
}

void RQAreaTableViewCell::resizeEvent(QResizeEvent *event)
{
    BaseTableViewCell::resizeEvent(event);
    layoutInner();
}

void RQAreaTableViewCell::toggleInvoice()
{
    if (!m_model)
        return;
    BaseViewController::resignViewFirstResponder();
    m_model->setIsShowInvoice(!m_model->isShowInvoice());
    // The screen gives the row its new height.
    if (m_delegate)
        m_delegate->reloadTableViewCell(this);
    else
        rebuild();
}

void RQAreaTableViewCell::deleteButton()
{
    if (m_delegate)
        m_delegate->deleteTableViewCell(this);
}

void RQAreaTableViewCell::addButton()
{
    if (m_delegate)
        m_delegate->addTableViewCell(this);
}

void RQAreaTableViewCell::shareButton()
{
    if (!m_delegate || !m_model || !m_model->area())
        return;
    if (m_model->area()->type() == BaseAreaEntity::AreaPayment)
        m_delegate->reverTableViewCell(this);
    else
        m_delegate->shareTableViewCell(this);
}

#include "moc_RQAreaTableViewCell.cpp"
