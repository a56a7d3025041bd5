#pragma once

#include "BaseAreaEntity.h"
#include "BaseViewModel.h"

#include <QList>
#include <memory>

// One field row (or an extra row under an area row) of a template bill table. The column is
// read from its row each time, so the view model always shows the row's current value.
class RQColumnViewModel : public BaseViewModel
{
public:
    RQColumnViewModel() : BaseViewModel(CellColumn) {}
    RQColumnViewModel(BaseAreaRef row, const QString &columnCode)
        : BaseViewModel(CellColumn), m_row(std::move(row)), m_columnCode(columnCode) {}

    // The column shown; none for the buttons and toggle rows.
    RQColumnEntity *columnEntity() const;
    BaseAreaRef row() const { return m_row; }
    QString columnCode() const { return m_columnCode; }

    bool hiddenTailButton = false;
    bool hiddenTailLabel = false;

    double cellHeight() const override;

    // Height of a field row by the column's display kind, its texts measured in the 15-point font.
    static double columnHeightWithColumn(const RQColumnEntity &column);
    // Height of the amount cell for the column.
    static double amountCellHeight(const RQColumnEntity &column, bool hiddenTailLabel, bool hiddenTailButton);
    static QList<std::shared_ptr<RQColumnViewModel>> viewModelsWithColumns(const BaseAreaRef &row);

private:
    BaseAreaRef m_row;
    QString m_columnCode;
};
