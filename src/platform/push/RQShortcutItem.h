#pragma once

#include <QString>

// One home-screen quick action: its type is the decimal text of its kind (1 flight, 2 hotel,
// 4 car, 8 train, 16 supplementary item, 32 my trips, 64 my bills, -999 quick login).
struct RQShortcutItem
{
    QString type;
    QString localizedTitle;
    QString localizedSubtitle;
    QString iconType; // "search", "compose" or "contact"

    bool operator==(const RQShortcutItem &other) const = default;
};
