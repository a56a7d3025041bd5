#include "RQColumnViewModel.h"

#include "RQFont.h"
#include "RQScreen.h"
#include "RQStringSize.h"

#include <algorithm>

namespace {

double columnTextHeight(const QString &text, double width)
{
    if (text.isEmpty())
        return 0;
    return RQStringSize::heightWithFont(text, RQFont::systemFontOfSize(15), width);
}

} // namespace

RQColumnEntity *RQColumnViewModel::columnEntity() const
{
    return m_row ? m_row->findColumnWithKey(m_columnCode) : nullptr;
}

double RQColumnViewModel::cellHeight() const
{
    if (cellType == CellAreaButtons || cellType == CellInvoiceToggle || cellType == CellOverStandard)
        return 44;
    const RQColumnEntity *column = columnEntity();
    if (!column)
        return 44;
    if (cellType == CellAmount)
        return amountCellHeight(*column, hiddenTailLabel, hiddenTailButton);
    return columnHeightWithColumn(*column);
}

double RQColumnViewModel::amountCellHeight(const RQColumnEntity &column, bool hiddenTailLabel, bool hiddenTailButton)
{
    double width = RQScreen::mainScreenBounds().width() - 140;
    if (!hiddenTailLabel)
        width -= 60;
    if (!hiddenTailButton)
        width -= 80;
    return columnTextHeight(column.displayValueAndUnit(), width) > 20 ? 70 : 50;
}

double RQColumnViewModel::columnHeightWithColumn(const RQColumnEntity &column)
{
    const double screenWidth = RQScreen::mainScreenBounds().width();
    switch (column.showType) {
    case RQColumnEntity::ShowSelect:
    case RQColumnEntity::ShowDate:
    case RQColumnEntity::ShowTime:
    case RQColumnEntity::ShowReadOnly: {
        const double valueWidth = screenWidth - (column.showType == RQColumnEntity::ShowReadOnly ? 130 : 150);
        const double text = std::max(columnTextHeight(column.displayValue(), valueWidth),
                                     columnTextHeight(column.displayName(), 90));
        return std::max(44.0, text + 20);
    }
    case RQColumnEntity::ShowText:
    case RQColumnEntity::ShowAmount:
    case RQColumnEntity::ShowNumber:
        return std::max(44.0, columnTextHeight(column.displayName(), 90) + 20);
    case RQColumnEntity::ShowTextArea:
        return 88;
    default:
        return 44;
    }
}

QList<std::shared_ptr<RQColumnViewModel>> RQColumnViewModel::viewModelsWithColumns(const BaseAreaRef &row)
{
    QList<std::shared_ptr<RQColumnViewModel>> models;
    if (!row)
        return models;
    for (const RQColumnEntity &column : std::as_const(row->columns))
        models.append(std::make_shared<RQColumnViewModel>(row, column.COL_CODE));
    return models;
}
