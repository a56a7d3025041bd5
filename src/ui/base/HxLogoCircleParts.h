#pragma once

#include <QString>

class IndicatorView;
class QLabel;
class QWidget;

// The turning logo and the state text that the pull-to-refresh header and the load-more footer
// both show; each keeps its own base class and texts.
class HxLogoCircleParts
{
public:
    // Makes the logo (sized to the control's height less 5) and the state label inside `host`.
    static void make(QWidget *host, int controlHeight, IndicatorView *&logo, QLabel *&label);
    // The label fills the host; the logo sits left of the centre, two logo widths away.
    static void place(QWidget *host, IndicatorView *logo, QLabel *label);
    // Shows the text of the new state and turns the logo while refreshing.
    static void applyState(int state, IndicatorView *logo, QLabel *label, const QString &idleText,
                           const QString &pullingText);
};
