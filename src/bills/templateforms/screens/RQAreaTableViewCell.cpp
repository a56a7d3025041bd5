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

void RQAreaTableViewCell::rebuild()
{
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
            buttons->shareButton()->setText(m_model->shareButtonTitle());
            buttons->updateButtonsWithDelete(m_model->canDelete, m_model->canAdd, m_model->isShowShareButton());
            connect(buttons->deleteButton(), &QPushButton::clicked, this, [this] { deleteButton(); });
            connect(buttons->addButton(), &QPushButton::clicked, this, [this] { addButton(); });
            connect(buttons->shareButton(), &QPushButton::clicked, this, [this] { shareButton(); });
            cell = buttons;
        } else if (extra->cellType == BaseViewModel::CellOverStandard) {
            auto *mark = new RQCertificationCell(this);
            const RQColumnEntity *held = extra->columnEntity();
            mark->setStandard_alertFlag(held ? held->displayValue() : QString());
            cell = mark;
        } else if (extra->cellType == BaseViewModel::CellInvoiceToggle) {
            auto *toggle = new RQBillButtonCell(this);
            toggle->setObjectName(QStringLiteral("invoiceToggle"));
            // It offers to show the fields while they are hidden; a tap on the line flips them.
            toggle->setSelectedState(!m_model->isShowInvoice());
            // Queued: the rebuild that follows deletes the line that was tapped.
            connect(toggle, &BaseTableViewCell::tapped, this, [this] { toggleInvoice(); }, Qt::QueuedConnection);
            cell = toggle;
        } else {
            cell = new BaseTableViewCell(this);
        }
        cell->show();
        m_inner.append(cell);
        m_heights.append(extra->cellHeight());
    }
    layoutInner();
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
    if (m_model->area()->type == BaseAreaEntity::AreaPayment)
        m_delegate->reverTableViewCell(this);
    else
        m_delegate->shareTableViewCell(this);
}

#include "moc_RQAreaTableViewCell.cpp"
