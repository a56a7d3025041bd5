#pragma once

#include <QList>

class QWidget;

// The buttons of an action bar's row, side by side: one layout for every bar, kept off the
// screen's edges by a margin and evenly spaced.
class RQButtonRow
{
public:
    static constexpr int kMargin = 10;

    // Places the buttons in order across a row of that width, each `height` high at `top`.
    // The gap between neighbours is the fraction of the row's inner width, or `fixedGap`
    // points when that is 0 or more.
    static void layout(const QList<QWidget *> &buttons, int rowWidth, int top, int height, double gapFraction = 0.05,
                       double fixedGap = -1);
};
