#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>

class QObject;
class QrnDimButton;

// What the bottom sheets, pickers and popup menus share: the window they lay themselves over,
// the screen-height tiers of their rows and fonts, and their slide animations (whose durations
// tests set to zero).
class QrnOverlay
{
public:
    // Parents an overlay to the key window at the main screen's bounds, or makes it a window of
    // its own when there is none, so it is never left hidden while taking taps.
    static void attachToKeyWindow(QWidget *overlay);

    // Row, title and cancel-panel height: 45 below 500, 47 below 600, 49 below 700, else 50.
    static int sheetRowHeight();
    static int sheetRowHeight(double screenHeight);
    // 18 pt, 20 pt on a screen exactly 667 tall, 21 pt on a taller one.
    static double sheetFontPoints();
    static QFont sheetFont(bool bold = false);

    // Colours of the platform's sheet look that the palette does not name.
    static QColor systemBlueColor() { return QColor(0, 122, 255); }
    static QColor marginBandColor() { return QColor(230, 230, 230); }

    // 1 real time, 0 every animation ends at once (tests).
    static void setDurationScale(double scale);
    static double durationScale();
    // Moves a widget's frame and/or a dimming alpha over ms milliseconds; done runs once at the
    // end (synchronously when the scaled duration is 0). The owner bounds the animation's life.
    static void animate(QWidget *owner, int ms, const std::function<void(double progress)> &step,
                        const std::function<void()> &done = {});
    // One view's move in a slide: from its frame when the slide starts to this one. A view that is
    // gone (or none) is left out.
    struct Slide {
        QPointer<QWidget> view;
        QRect to;
    };
    // Slides the views to their frames and the dimming from its alpha to alphaTo, as one
    // animation of the owner; done as with animate.
    static void slide(QWidget *owner, int ms, const QList<Slide> &slides, QrnDimButton *dim, double alphaTo,
                      const std::function<void()> &done = {});
    // Linear interpolation of two frames at progress t.
    static QRect lerp(const QRect &from, const QRect &to, double t);

    // Runs the block after the (scaled) delay in seconds, unless the context is gone by then.
    // Delays keep their order when several fall due together.
    static void after(double seconds, QObject *context, const std::function<void()> &block);
    // Replaces how delays are run (tests queue them and advance a virtual time); an empty
    // function goes back to timers.
    using DelayRunner = std::function<void(double seconds, QObject *context, const std::function<void()> &block)>;
    static void setDelayRunner(const DelayRunner &runner);
};
