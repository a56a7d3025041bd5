#include "RQAlertAnimation.h"

#include <QGraphicsOpacityEffect>
#include <QPointer>
#include <QPropertyAnimation>
#include <QTimer>
#include <QWidget>

namespace {
double g_scale = 1.0;
}

void RQAlertAnimation::setDurationScale(double scale)
{
    g_scale = scale < 0 ? 0 : scale;
}

double RQAlertAnimation::durationScale()
{
    return g_scale;
}

int RQAlertAnimation::durationMs(double seconds)
{
    return qRound(seconds * 1000.0 * g_scale);
}

void RQAlertAnimation::fade(QWidget *view, double from, double to, double seconds, std::function<void()> finished)
{
    if (!view)
        return;
    const int ms = durationMs(seconds);
    if (ms <= 0) {
        if (to >= 1.0) {
            view->setGraphicsEffect(nullptr);
        } else {
            auto *effect = new QGraphicsOpacityEffect(view);
            effect->setOpacity(to);
            view->setGraphicsEffect(effect);
        }
        if (finished)
            finished();
        return;
    }
    auto *effect = new QGraphicsOpacityEffect(view);
    effect->setOpacity(from);
    view->setGraphicsEffect(effect);
    auto *animation = new QPropertyAnimation(effect, "opacity", effect);
    animation->setDuration(ms);
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    QPointer<QWidget> guard(view);
    QObject::connect(animation, &QPropertyAnimation::finished, view, [guard, to, finished]() {
        // A fully opaque view draws without the effect, which also keeps its text crisp.
        if (guard && to >= 1.0)
            guard->setGraphicsEffect(nullptr);
        if (finished)
            finished();
    });
    animation->start();
}

double RQAlertAnimation::opacity(const QWidget *view)
{
    if (!view)
        return 0;
    if (auto *effect = qobject_cast<QGraphicsOpacityEffect *>(view->graphicsEffect()))
        return effect->opacity();
    return 1.0;
}

void RQAlertAnimation::after(double seconds, QWidget *context, std::function<void()> block)
{
    QTimer::singleShot(durationMs(seconds), context, std::move(block));
}
