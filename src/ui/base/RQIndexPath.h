#pragma once

#include <QMetaType>

// A row of a sectioned list.
struct RQIndexPath
{
    int section = 0;
    int row = 0;

    static RQIndexPath indexPathForRow(int row, int section) { return {section, row}; }
    bool operator==(const RQIndexPath &other) const = default;
    bool isValid() const { return section >= 0 && row >= 0; }
};

Q_DECLARE_METATYPE(RQIndexPath)
