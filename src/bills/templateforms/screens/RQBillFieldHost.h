#pragma once

#include "BaseAreaEntity.h"

#include <QString>

class QWidget;

// Whoever shows field cells of a bill row (the bill screen, the sharing editor): told when a
// field was typed into and when a chooser or date field was tapped. Each call names the row and
// the column, so a result always goes back to the row that asked for it.
class RQBillFieldHost
{
public:
    virtual ~RQBillFieldHost() = default;
    // Just before a typed text is written into the row.
    virtual void billFieldWillChange(const BaseAreaRef &, const QString &) {}
    virtual void billFieldDidChange(const BaseAreaRef &row, const QString &columnCode, QWidget *editedCell) = 0;
    virtual void billFieldDidSelect(const BaseAreaRef &row, const QString &columnCode) = 0;
    // Text was typed into a note field (no amount follows from it).
    virtual void billFieldDidEditText(const BaseAreaRef &row, const QString &columnCode)
    {
        Q_UNUSED(row) Q_UNUSED(columnCode)
    }
    // A switch field was turned (its column already holds "1" or "0").
    virtual void billControlCellIsShow(const BaseAreaRef &row, const QString &columnCode, bool isShow)
    {
        Q_UNUSED(row) Q_UNUSED(columnCode) Q_UNUSED(isShow)
    }
    // The scan button of an invoice-code field was tapped.
    virtual void billFieldDidScan(const BaseAreaRef &row, const QString &columnCode)
    {
        Q_UNUSED(row) Q_UNUSED(columnCode)
    }
};
