#pragma once

#include <QPointer>
#include <QVariantAnimation>
#include <functional>

class QObject;

// One timed change of view values (opacity, position, scale) with the default timing curve.
// Lengths follow the overlays' duration scale (RQAlertAnimation), so with durations scaled to
// 0 the last step and the completion run at once and tests never wait.
class RQViewTween
{
public:
    // Calls `step` with the progress from 0 to 1 and `completion` at the end. Answers the
    // running animation (owned by the context), or null when it ended at once. Stopping the
    // animation runs neither step nor completion again.
    static QVariantAnimation *animate(QObject *context, double seconds, std::function<void(double progress)> step,
                                      std::function<void()> completion = {});
    static double mix(double from, double to, double progress) { return from + (to - from) * progress; }
};
