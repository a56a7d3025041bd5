#pragma once

#include <QRectF>

// Top, left, bottom and right distances in points: how far a rectangle is pulled in (positive)
// or pushed out (negative) on each side.
struct RQEdgeInsets
{
    double top = 0;
    double left = 0;
    double bottom = 0;
    double right = 0;

    bool operator==(const RQEdgeInsets &other) const = default;
    bool isZero() const { return top == 0 && left == 0 && bottom == 0 && right == 0; }
    QRectF inset(const QRectF &rect) const
    {
        return rect.adjusted(left, top, -right, -bottom);
    }
};
