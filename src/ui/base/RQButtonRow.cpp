#include "RQButtonRow.h"

#include <QWidget>
#include <cmath>

void RQButtonRow::layout(const QList<QWidget *> &buttons, int rowWidth, int top, int height, double gapFraction, double fixedGap)
{
    if (buttons.isEmpty())
        return;
    const int n = int(buttons.size());
    const double gap = fixedGap >= 0 ? fixedGap : rowWidth * gapFraction;
    const double each = (rowWidth - gap * (n - 1)) / n;
    // Edges rounded to whole points one by one, so the last button ends on the row's right edge.
    for (int i = 0; i < n; ++i) {
        const double left = i * (each + gap);
        const int x = int(std::lround(left));
        buttons.at(i)->setGeometry(x, top, int(std::lround(left + each)) - x, height);
    }
}
