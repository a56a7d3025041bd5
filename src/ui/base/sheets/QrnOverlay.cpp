#include "QrnOverlay.h"

#include "QrnDimButton.h"
#include "RQProgressHUB.h"
#include "RQFont.h"
#include "RQScreen.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QVariantAnimation>
#include <QWidget>

namespace {
double g_durationScale = 1;
QrnOverlay::DelayRunner g_delayRunner;
}

void QrnOverlay::attachToKeyWindow(QWidget *overlay)
{
    const QRect bounds = RQScreen::mainScreenBounds().toRect();
    if (QWidget *window = RQProgressHUB::keyWindow()) {
        overlay->setParent(window);
    } else {
        overlay->setParent(nullptr);
        overlay->setWindowFlag(Qt::FramelessWindowHint);
    }
    overlay->setGeometry(bounds);
    overlay->show();
    overlay->raise();
}

int QrnOverlay::sheetRowHeight(double h)
{
    if (h < 500)
        return 45;
    if (h < 600)
        return 47;
    if (h < 700)
        return 49;
    return 50;
}

int QrnOverlay::sheetRowHeight()
{
    return sheetRowHeight(RQScreen::mainScreenBounds().height());
}

double QrnOverlay::sheetFontPoints()
{
    const double h = RQScreen::mainScreenBounds().height();
    if (h == 667)
        return 20;
    return h > 667 ? 21 : 18;
}

QFont QrnOverlay::sheetFont(bool bold)
{
    return bold ? RQFont::boldSystemFontOfSize(sheetFontPoints())
                : RQFont::systemFontOfSize(sheetFontPoints());
}

void QrnOverlay::setDurationScale(double scale)
{
    g_durationScale = scale < 0 ? 0 : scale;
}

double QrnOverlay::durationScale()
{
    return g_durationScale;
}

QRect QrnOverlay::lerp(const QRect &from, const QRect &to, double t)
{
    auto mix = [t](int a, int b) { return int(qRound(a + (b - a) * t)); };
    return QRect(mix(from.x(), to.x()), mix(from.y(), to.y()), mix(from.width(), to.width()),
                 mix(from.height(), to.height()));
}

void QrnOverlay::animate(QWidget *owner, int ms, const std::function<void(double)> &step,
                         const std::function<void()> &done)
{
    const int duration = int(ms * g_durationScale);
    if (duration <= 0) {
        step(1);
        if (done)
            done();
        return;
    }
    auto *animation = new QVariantAnimation(owner);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(duration);
    QObject::connect(animation, &QVariantAnimation::valueChanged, owner,
                     [step](const QVariant &value) { step(value.toDouble()); });
    QPointer<QWidget> guard(owner);
    QObject::connect(animation, &QVariantAnimation::finished, owner, [guard, step, done] {
        if (!guard)
            return;
        step(1);
        if (done)
            done();
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void QrnOverlay::slide(QWidget *owner, int ms, const QList<Slide> &slides, QrnDimButton *dim, double alphaTo,
                       const std::function<void()> &done)
{
    QList<Slide> moves;
    QList<QRect> froms;
    for (const Slide &slide : slides) {
        if (!slide.view)
            continue;
        moves << slide;
        froms << slide.view->geometry();
    }
    QPointer<QrnDimButton> dimmer(dim);
    const double alphaFrom = dim ? dim->alpha() : 0;
    animate(owner, ms, [moves, froms, dimmer, alphaFrom, alphaTo](double t) {
        for (qsizetype i = 0; i < moves.size(); ++i) {
            if (moves.at(i).view)
                moves.at(i).view->setGeometry(lerp(froms.at(i), moves.at(i).to, t));
        }
        if (dimmer)
            dimmer->setAlpha(alphaFrom + (alphaTo - alphaFrom) * t);
    }, done);
}

void QrnOverlay::setDelayRunner(const DelayRunner &runner)
{
    g_delayRunner = runner;
}

void QrnOverlay::after(double seconds, QObject *context, const std::function<void()> &block)
{
    if (!block)
        return;
    if (g_delayRunner) {
        g_delayRunner(seconds, context, block);
        return;
    }
    const int ms = qMax(0, qRound(seconds * 1000 * g_durationScale));
    // Precise: Qt's default lets a delay of seconds fire up to 5% early (a 5 s fade at 4.75 s).
    if (!context) {
        QTimer::singleShot(ms, Qt::PreciseTimer, block);
        return;
    }
    QTimer::singleShot(ms, Qt::PreciseTimer, context, block);
}
