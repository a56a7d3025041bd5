#include "FwCodeScannerMatchView.h"

#include "RQScreen.h"

#include <QEasingCurve>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kPulseMs = 1000;
constexpr int kMoveMs = 300;
constexpr int kFlashMs = 100;
constexpr int kFlashRepeats = 3;

double easeInOut(double t)
{
    static const QEasingCurve curve(QEasingCurve::InOutQuad);
    return curve.valueForProgress(std::clamp(t, 0.0, 1.0));
}

// Runs there and back: 0 → 1 over the first half of the span, 1 → 0 over the second.
double thereAndBack(double t)
{
    return t <= 1 ? easeInOut(t) : easeInOut(2 - t);
}

FwCodeScannerMatchView::Corners blend(const FwCodeScannerMatchView::Corners &from, const FwCodeScannerMatchView::Corners &to,
                                      double progress)
{
    FwCodeScannerMatchView::Corners corners;
    for (size_t i = 0; i < corners.size(); ++i)
        corners[i] = from[i] + (to[i] - from[i]) * progress;
    return corners;
}

QColor blend(const QColor &from, const QColor &to, double progress)
{
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * progress),
                            float(from.greenF() + (to.greenF() - from.greenF()) * progress),
                            float(from.blueF() + (to.blueF() - from.blueF()) * progress),
                            float(from.alphaF() + (to.alphaF() - from.alphaF()) * progress));
}

QPainterPath outlinePath(const FwCodeScannerMatchView::Corners &c)
{
    const QPointF &tl = c[0], &tr = c[1], &bl = c[2], &br = c[3];
    QPainterPath path;
    path.moveTo(tl);
    path.lineTo(tr);
    path.lineTo(br);
    path.lineTo(bl);
    path.closeSubpath();
    const auto tick = [&path](const QPointF &from, const QPointF &offset) {
        path.moveTo(from);
        path.lineTo(from + offset);
    };
    tick(FwCodeScannerMatchView::halfWayPointFromPoint(tl, tr), QPointF(0, 5));
    tick(FwCodeScannerMatchView::halfWayPointFromPoint(tl, bl), QPointF(5, 0));
    tick(FwCodeScannerMatchView::halfWayPointFromPoint(tr, br), QPointF(-5, 0));
    tick(FwCodeScannerMatchView::halfWayPointFromPoint(bl, br), QPointF(0, -5));
    return path;
}

} // namespace

FwCodeScannerMatchView::FwCodeScannerMatchView(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("codeScannerMatchView"));
    setGeometry(frame);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    reset();
}

double FwCodeScannerMatchView::distanceBetweenPoint(const QPointF &a, const QPointF &b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

void FwCodeScannerMatchView::extraPolatePoint(QPointF &p, QPointF &q, double minHeight)
{
    const double d = distanceBetweenPoint(p, q);
    const double e = (minHeight - d) / 2;
    if (e <= 0 || d <= 0)
        return;
    const QPointF oldP = p, oldQ = q;
    p = oldP + (oldP - oldQ) * (e / d);
    q = oldQ + (oldQ - oldP) * (e / d);
}

FwCodeScannerMatchView::Corners FwCodeScannerMatchView::stretched(const Corners &corners, double minHeight)
{
    Corners c = corners;
    extraPolatePoint(c[0], c[2], minHeight);
    extraPolatePoint(c[1], c[3], minHeight);
    return c;
}

QPainterPath FwCodeScannerMatchView::createPath(const Corners &corners, double minHeight)
{
    return outlinePath(stretched(corners, minHeight));
}

FwCodeScannerMatchView::Corners FwCodeScannerMatchView::insetCorners(double insetX, double insetY) const
{
    const double w = width(), h = height();
    return stretched({QPointF(insetX, insetY), QPointF(w - insetX, insetY), QPointF(insetX, h - insetY),
                      QPointF(w - insetX, h - insetY)},
                     m_minMatchBoxHeight);
}

FwCodeScannerMatchView::Corners FwCodeScannerMatchView::scanningFromCorners() const
{
    if (RQScreen::isPad())
        return insetCorners(50, 250);
    return insetCorners((width() - 160) / 2.0, (height() - 160) / 2.0);
}

FwCodeScannerMatchView::Corners FwCodeScannerMatchView::scanningToCorners() const
{
    if (RQScreen::isPad())
        return insetCorners(150, 150);
    return insetCorners(40, (height() - 80) / 2.0);
}

void FwCodeScannerMatchView::removeAllAnimations()
{
    if (m_animation) {
        m_animation->disconnect(this);
        m_animation->stop();
        m_animation->deleteLater();
        m_animation = nullptr;
    }
    m_running.clear();
}

void FwCodeScannerMatchView::reset()
{
    removeAllAnimations();
    m_strokeColor = m_scanningColor;
    m_set = false;
    startScanningAnimating();
    update();
}

void FwCodeScannerMatchView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!m_set)
        startScanningAnimating();
}

void FwCodeScannerMatchView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_set)
        startScanningAnimating();
}

void FwCodeScannerMatchView::startScanningAnimating()
{
    if (m_running == kAnimateScanning)
        return;
    const Corners from = scanningFromCorners();
    const Corners to = scanningToCorners();
    m_shown = from;
    // A hidden outline waits for its first showing before it pulses.
    if (!isVisible())
        return;
    removeAllAnimations();
    m_animation = new QVariantAnimation(this);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(2.0);
    m_animation->setDuration(2 * kPulseMs);
    m_animation->setLoopCount(-1);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this, from, to](const QVariant &value) {
        m_shown = blend(from, to, thereAndBack(value.toDouble()));
        update();
    });
    m_running = kAnimateScanning;
    m_animation->start();
}

void FwCodeScannerMatchView::setFoundMatchWithTopLeftPoint(const QPointF &topLeft, const QPointF &topRight,
                                                           const QPointF &bottomLeft, const QPointF &bottomRight)
{
    m_set = true;
    // A move under way is not interrupted.
    if (m_running == kAnimateMatch)
        return;
    removeAllAnimations();
    const Corners from = m_shown;
    const Corners to = stretched({topLeft, topRight, bottomLeft, bottomRight}, m_minMatchBoxHeight);
    m_animation = new QVariantAnimation(this);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setDuration(kMoveMs);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this, from, to](const QVariant &value) {
        m_shown = blend(from, to, easeInOut(value.toDouble()));
        update();
    });
    connect(m_animation, &QVariantAnimation::finished, this, [this, to] {
        m_shown = to;
        animationDidStop();
    });
    m_running = kAnimateMatch;
    m_animation->start();
}

void FwCodeScannerMatchView::animationDidStop()
{
    removeAllAnimations();
    m_strokeColor = m_matchFoundColor;
    const QColor found = m_matchFoundColor, scanning = m_scanningColor;
    m_animation = new QVariantAnimation(this);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(2.0);
    m_animation->setDuration(2 * kFlashMs);
    m_animation->setLoopCount(kFlashRepeats);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this, found, scanning](const QVariant &value) {
        m_strokeColor = blend(found, scanning, thereAndBack(value.toDouble()));
        update();
    });
    // The outline then stays in the match colour.
    connect(m_animation, &QVariantAnimation::finished, this, [this] {
        removeAllAnimations();
        m_strokeColor = m_matchFoundColor;
        update();
    });
    m_running = kAnimateFlash;
    m_animation->start();
    update();
}

void FwCodeScannerMatchView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(m_strokeColor, 2));
    painter.drawPath(outlinePath(m_shown));
}

#include "moc_FwCodeScannerMatchView.cpp"
