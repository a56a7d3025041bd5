#pragma once

#include <QList>

class QWidget;

// The buttons of an action bar's row, side by side from the row's left edge to its right edge,
// evenly spaced.
class RQButtonRow
{
public:
    // Places the buttons in order across a row of that width, each `height` high at `top`.
    // The gap between neighbours is the fraction of the row's width, or `fixedGap` points when
    // that is 0 or more.
    static void layout(const QList<QWidget *> &buttons, int rowWidth, int top, int height, double gapFraction = 0.05,
                       double fixedGap = -1);
};
