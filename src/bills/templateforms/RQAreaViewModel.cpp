#include "RQAreaViewModel.h"

#include "RQDetailAreaEntity.h"
#include "RQPaymentAreaEntity.h"

void RQAreaViewModel::setArea(const BaseAreaRef &area)
{
    m_area = area;
    if (m_area && m_area->isEdit) {
        canAdd = m_area->isMore;
        canDelete = m_area->isMore;
    }
}

RQDetailAreaEntity *RQAreaViewModel::detailArea() const
{
    return dynamic_cast<RQDetailAreaEntity *>(m_area.get());
}

RQPaymentAreaEntity *RQAreaViewModel::paymentArea() const
{
    return dynamic_cast<RQPaymentAreaEntity *>(m_area.get());
}

QList<RQColumnEntity *> RQAreaViewModel::displayColumns() const
{
    if (!m_area)
        return {};
    QList<RQColumnEntity *> shown = m_area->displayColumns();
    RQDetailAreaEntity *detail = detailArea();
    if (!detail || !detail->invoiceEntity)
        return shown;
    QStringList invoiceCodes;
    for (const RQColumnEntity &column : std::as_const(detail->invoiceEntity->columns))
        invoiceCodes.append(column.COL_CODE);
    shown.removeIf([&invoiceCodes](RQColumnEntity *column) { return invoiceCodes.contains(column->COL_CODE); });
    if (m_isShowInvoice)
        shown.append(detail->invoiceEntity->displayColumns());
    return shown;
}

QString RQAreaViewModel::shareButtonTitle() const
{
    if (!m_area)
        return QString();
    if (m_area->type() == BaseAreaEntity::AreaDetail)
        return QStringLiteral("分摊");
    if (m_area->type() == BaseAreaEntity::AreaPayment)
        return QStringLiteral("冲抵借款");
    return QString();
}

void RQAreaViewModel::updateButtonsAndCellArray()
{
    QList<std::shared_ptr<RQColumnViewModel>> rows;
    if (RQDetailAreaEntity *detail = detailArea(); detail && detail->invoiceType == 1) {
        auto toggle = std::make_shared<RQColumnViewModel>();
        toggle->cellType = CellInvoiceToggle;
        rows.append(toggle);
    }
    if (canDelete || canAdd || showShareButton) {
        auto buttons = std::make_shared<RQColumnViewModel>();
        buttons->cellType = CellAreaButtons;
        rows.append(buttons);
    }
    const QString alertCode = QStringLiteral("standard_alertFlag");
    if (m_area && m_area->labelOf(alertCode) == QLatin1String("001") && m_area->findColumnWithKey(alertCode)) {
        auto mark = std::make_shared<RQColumnViewModel>(m_area, alertCode);
        mark->cellType = CellOverStandard;
        rows.append(mark);
    }
    cellArray = rows;
}

double RQAreaViewModel::cellHeight() const
{
    double total = footerHeight;
    for (const auto &row : cellArray)
        total += row->cellHeight();
    for (const RQColumnEntity *column : displayColumns())
        total += RQColumnViewModel::columnHeightWithColumn(*column);
    return total;
}
