#pragma once

#include <functional>

class QWidget;

// Fades of the overlays. Durations are scaled in one place so that tests run them at once.
class RQAlertAnimation
{
public:
    // 1 = real time, 0 = every fade and delay finishes at once.
    static void setDurationScale(double scale);
    static double durationScale();
    static int durationMs(double seconds);

    // Animates the view's opacity; `finished` runs when the end value is reached (at once when
    // durations are scaled to 0).
    static void fade(QWidget *view, double from, double to, double seconds, std::function<void()> finished = {});
    // The opacity the view is drawn with (1 without a fade).
    static double opacity(const QWidget *view);
    // Runs the block after the (scaled) delay, unless the context object is gone by then.
    static void after(double seconds, QWidget *context, std::function<void()> block);
};
