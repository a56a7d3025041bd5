#include "RQViewTween.h"

#include "RQAlertAnimation.h"

QVariantAnimation *RQViewTween::animate(QObject *context, double seconds, std::function<void(double)> step,
                                        std::function<void()> completion)
{
    const int ms = RQAlertAnimation::durationMs(seconds);
    if (ms <= 0 || !context) {
        if (step)
            step(1.0);
        if (completion)
            completion();
        return nullptr;
    }
    auto *animation = new QVariantAnimation(context);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(ms);
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    if (step)
        QObject::connect(animation, &QVariantAnimation::valueChanged, context,
                         [step](const QVariant &value) { step(value.toDouble()); });
    QObject::connect(animation, &QVariantAnimation::finished, context, [animation, completion] {
        if (completion)
            completion();
        animation->deleteLater();
    });
    animation->start();
    return animation;
}
