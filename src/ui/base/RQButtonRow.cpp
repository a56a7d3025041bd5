#include "RQButtonRow.h"

#include <QWidget>
#include <cmath>

void RQButtonRow::layout(const QList<QWidget *> &buttons, int rowWidth, int top, int height, double gapFraction, double fixedGap)
{
    if (buttons.isEmpty())
        return;
    const int n = int(buttons.size());
    const double inner = rowWidth - 2.0 * kMargin;
    // Whole points: every button as wide as the next and every gap the same; the point or two
    // left over goes evenly to both margins.
    const int gap = int(std::lround(fixedGap >= 0 ? fixedGap : inner * gapFraction));
    const int each = int((inner - gap * (n - 1)) / n);
    const int spare = int(inner) - (each * n + gap * (n - 1));
    int x = kMargin + spare / 2;
    for (QWidget *button : buttons) {
        button->setGeometry(x, top, each, height);
        x += each + gap;
    }
}
