#pragma once

#include "BaseAreaEntity.h"

#include <QObject>
#include <QPointer>

class BaseTableViewCell;
class RQBillAmountCell;
class RQBillFieldHost;
class RQColumnViewModel;

// Ties one field cell to its row and column: made with the cell (as its child), it writes what
// the user types into that column and shows the column's current value again on refresh.
class RQBillFieldBinding : public QObject
{
    Q_OBJECT
public:
    // The field cell for a column by its display kind; null for hidden columns.
    static BaseTableViewCell *makeCell(const BaseAreaRef &row, const QString &columnCode, RQBillFieldHost *host);
    // The amount cell of a total row (the main amount), showing the column's value with its unit.
    static RQBillAmountCell *makeAmountCell(const RQColumnViewModel &model);
    // The row height for the column.
    static double heightForColumn(const RQColumnEntity &column);
    // What makeCell builds into the cell for the column, its value aside: a cell of the same
    // key shows the column of another row after setRow.
    static QString makeUpKey(const BaseAreaRef &row, const QString &columnCode);
    // The binding of a cell makeCell made (null for any other cell), and its row.
    static RQBillFieldBinding *bindingOf(const BaseTableViewCell *cell);
    static BaseAreaRef rowOf(const BaseTableViewCell *cell);

    BaseAreaRef row() const { return m_row; }
    QString columnCode() const { return m_columnCode; }
    // Shows the column's value again.
    void refresh();
    // The cell shows the same column of another row (of the same make-up key).
    void setRow(const BaseAreaRef &row);

private:
    RQBillFieldBinding(BaseTableViewCell *cell, BaseAreaRef row, const QString &columnCode);

    QPointer<BaseTableViewCell> m_cell;
    BaseAreaRef m_row;
    QString m_columnCode;
};
