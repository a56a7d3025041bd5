#pragma once

#include "BaseAreaEntity.h"

#include <QObject>
#include <QPointer>

class BaseTableViewCell;
class RQBillFieldHost;

// Ties one field cell to its row and column: made with the cell (as its child), it writes what
// the user types into that column and shows the column's current value again on refresh.
class RQBillFieldBinding : public QObject
{
    Q_OBJECT
public:
    // The field cell for a column by its display kind; null for hidden columns.
    static BaseTableViewCell *makeCell(const BaseAreaRef &row, const QString &columnCode, RQBillFieldHost *host);
    // The row height for the column.
    static double heightForColumn(const RQColumnEntity &column);

    BaseAreaRef row() const { return m_row; }
    QString columnCode() const { return m_columnCode; }
    // Shows the column's value again.
    void refresh();

private:
    RQBillFieldBinding(BaseTableViewCell *cell, BaseAreaRef row, const QString &columnCode);

    QPointer<BaseTableViewCell> m_cell;
    BaseAreaRef m_row;
    QString m_columnCode;
};
