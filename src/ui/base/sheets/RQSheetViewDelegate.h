#pragma once

#include <QString>

// The listener of a sheet list: told the tapped row (from 0) and its text.
class RQSheetViewDelegate
{
public:
    virtual ~RQSheetViewDelegate() = default;
    virtual void sheetViewDidSelectIndex(qint64 index, const QString &selectTitle) = 0;
};
