#include "RQHorizontalScrollView.h"

#include "RQAlertAnimation.h"
#include "RQHorizontalScrollViewDelegate.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QVariantAnimation>
#include <cmath>
#include <cstdlib>

namespace {

// How far a finger moves before its gesture counts as a drag (the lists use the same).
constexpr int kHorizontalDragThreshold = 8;
// A flick: faster than this (points per millisecond) when the finger lifts.
constexpr double kHorizontalFlickVelocity = 0.5;
// Only the finger's last moves tell its speed; a finger that rested longer has none.
constexpr qint64 kHorizontalVelocityWindowMs = 100;

} // namespace

RQHorizontalScrollView::RQHorizontalScrollView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("scrollView"));
    // A list around it leaves its sideways drags to it (RQTableView).
    setProperty("takesSidewaysDrags", true);
    m_contentView = new QWidget(this);
    m_contentView->setObjectName(QStringLiteral("scrollContentView"));
    // The drag is seen before any child takes the press, so rows and lists inside keep their
    // own taps while a sideways drag still moves the content.
    qApp->installEventFilter(this);
}

RQHorizontalScrollView::~RQHorizontalScrollView()
{
    qApp->removeEventFilter(this);
}

void RQHorizontalScrollView::setContentSize(const QSizeF &size)
{
    m_contentSize = size;
    m_contentView->resize(int(std::ceil(size.width())), int(std::ceil(size.height())));
    applyOffset(m_offset);
}

double RQHorizontalScrollView::maxOffsetX() const
{
    return std::max(0.0, m_contentSize.width() - width());
}

void RQHorizontalScrollView::setScrollEnabled(bool enabled)
{
    m_scrollEnabled = enabled;
}

bool RQHorizontalScrollView::isAnimating() const
{
    return m_glide && m_glide->state() == QAbstractAnimation::Running;
}

void RQHorizontalScrollView::stopAnimation()
{
    if (m_glide) {
        QVariantAnimation *glide = m_glide;
        m_glide = nullptr;
        glide->stop();
        glide->deleteLater();
    }
}

void RQHorizontalScrollView::applyOffset(double x)
{
    const double offset = std::clamp(x, 0.0, maxOffsetX());
    const bool moved = offset != m_offset || m_contentView->x() != -int(std::lround(offset));
    m_offset = offset;
    m_contentView->move(-int(std::lround(offset)), 0);
    if (moved && m_delegate)
        m_delegate->scrollViewDidScroll(this);
}

void RQHorizontalScrollView::setContentOffset(double x, bool animated)
{
    stopAnimation();
    if (m_dragging) {
        // Moved under the finger (a carousel wrapping round): the drag goes on from the new place.
        const double moved = std::clamp(x, 0.0, maxOffsetX()) - m_offset;
        m_dragStartOffset += moved;
        for (Sample &sample : m_samples)
            sample.offset += moved;
    }
    if (!animated) {
        applyOffset(x);
        return;
    }
    const double to = std::clamp(x, 0.0, maxOffsetX());
    if (to == m_offset)
        return;
    glide(to, false);
}

void RQHorizontalScrollView::scrollRectToVisible(const QRectF &rect, bool animated)
{
    double x = m_offset;
    if (rect.right() > x + width())
        x = rect.right() - width();
    if (rect.left() < x)
        x = rect.left();
    setContentOffset(x, animated);
}

void RQHorizontalScrollView::glide(double to, bool fromDrag)
{
    stopAnimation();
    const double from = m_offset;
    const int ms = RQAlertAnimation::durationMs(0.3);
    auto finish = [this, fromDrag] {
        if (!m_delegate)
            return;
        if (fromDrag)
            m_delegate->scrollViewDidEndDecelerating(this);
        else
            m_delegate->scrollViewDidEndScrollingAnimation(this);
    };
    if (ms <= 0) {
        applyOffset(to);
        finish();
        return;
    }
    auto *animation = new QVariantAnimation(this);
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setDuration(ms);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) { applyOffset(value.toDouble()); });
    connect(animation, &QVariantAnimation::finished, this, [this, animation, finish] {
        if (m_glide != animation)
            return;
        m_glide = nullptr;
        animation->deleteLater();
        finish();
    });
    m_glide = animation;
    animation->start();
}

bool RQHorizontalScrollView::isButtonAt(QObject *watched) const
{
    for (QObject *object = watched; object && object != this; object = object->parent()) {
        if (qobject_cast<QAbstractButton *>(object))
            return true;
    }
    return false;
}

void RQHorizontalScrollView::trackPress(const QPoint &global, qint64 time)
{
    m_tracking = true;
    m_dragging = false;
    m_tapCancelled = false;
    m_pressGlobal = global;
    m_pressTime = time;
    m_samples.clear();
    // A touch stops a glide where it is, as a finger catches a moving list.
    m_caughtGlide = isAnimating();
    stopAnimation();
}

void RQHorizontalScrollView::settleOnPage()
{
    if (!m_pagingEnabled || width() <= 0)
        return;
    const double target = std::clamp(std::round(m_offset / width()) * width(), 0.0, maxOffsetX());
    if (target != m_offset)
        glide(target, true);
}

bool RQHorizontalScrollView::trackMove(const QPoint &global, qint64 time)
{
    if (QWidget *grabber = QWidget::mouseGrabber(); grabber && grabber != this) {
        // An inner scroll view took this finger.
        if (!m_dragging)
            m_tracking = false;
        return false;
    }
    const QPoint moved = global - m_pressGlobal;
    if (!m_dragging) {
        if (moved.manhattanLength() <= kHorizontalDragThreshold)
            return false;
        m_tapCancelled = true;
        if (std::abs(moved.x()) <= std::abs(moved.y()) || !m_scrollEnabled || maxOffsetX() <= 0) {
            m_tracking = false;
            return false;
        }
        m_dragging = true;
        m_dragStartOffset = m_offset;
        m_samples = {{m_pressTime, m_offset}};
        grabMouse();
        if (m_delegate)
            m_delegate->scrollViewWillBeginDragging(this);
    }
    // The finger's own travel tells the speed, also where the content already stopped at an end.
    const double fingerOffset = m_dragStartOffset - moved.x();
    applyOffset(fingerOffset);
    m_samples.append({time, fingerOffset});
    return true;
}

double RQHorizontalScrollView::releaseVelocity(qint64 time) const
{
    if (m_samples.size() < 2 || time - m_samples.last().time > kHorizontalVelocityWindowMs)
        return 0;
    const Sample &last = m_samples.last();
    Sample first = last;
    for (auto it = m_samples.crbegin(); it != m_samples.crend(); ++it) {
        if (last.time - it->time > kHorizontalVelocityWindowMs)
            break;
        first = *it;
    }
    const qint64 elapsed = last.time - first.time;
    return elapsed > 0 ? (last.offset - first.offset) / double(elapsed) : 0;
}

double RQHorizontalScrollView::proposedTarget(double velocity) const
{
    if (!m_pagingEnabled || width() <= 0) {
        // A flick carries the content to the end it goes towards; a slow release rests.
        if (velocity >= kHorizontalFlickVelocity)
            return maxOffsetX();
        if (velocity <= -kHorizontalFlickVelocity)
            return 0;
        return m_offset;
    }
    const double pageWidth = width();
    const double startPage = std::round(m_dragStartOffset / pageWidth);
    double page = std::round(m_offset / pageWidth);
    if (velocity >= kHorizontalFlickVelocity && page <= startPage)
        page = startPage + 1;
    else if (velocity <= -kHorizontalFlickVelocity && page >= startPage)
        page = startPage - 1;
    const double lastPage = std::floor(maxOffsetX() / pageWidth + 0.5);
    return std::clamp(page, 0.0, lastPage) * pageWidth;
}

void RQHorizontalScrollView::finishDrag(qint64 time)
{
    m_dragging = false;
    m_tracking = false;
    const double velocity = releaseVelocity(time);
    double target = proposedTarget(velocity);
    if (m_delegate)
        m_delegate->scrollViewWillEndDragging(this, velocity, &target);
    target = std::clamp(target, 0.0, maxOffsetX());
    const bool willDecelerate = target != m_offset;
    if (m_delegate)
        m_delegate->scrollViewDidEndDragging(this, willDecelerate);
    if (willDecelerate)
        glide(target, true);
}

bool RQHorizontalScrollView::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        || !watched->isWidgetType())
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    auto *widget = static_cast<QWidget *>(watched);
    const QPoint global = mouse->globalPosition().toPoint();
    const qint64 time = qint64(mouse->timestamp());
    if (type == QEvent::MouseButtonPress) {
        if (mouse->button() != Qt::LeftButton || !isVisible() || (widget != this && !isAncestorOf(widget)))
            return false;
        // An ignored press travels up through the parents; it is one press.
        if (m_tracking && time == m_pressTime && global == m_pressGlobal)
            return false;
        m_tracking = false;
        if (!isButtonAt(widget))
            trackPress(global, time);
        return false;
    }
    if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton && m_caughtGlide && !m_dragging) {
        // A finger that caught the content between two pages and lifted without dragging it (a
        // tap, or a stroke up or down the screen) leaves it on the nearer page, not half way.
        m_caughtGlide = false;
        settleOnPage();
    }
    if (!m_tracking)
        return false;
    if (type == QEvent::MouseMove)
        return (mouse->buttons() & Qt::LeftButton) && trackMove(global, time);
    if (mouse->button() != Qt::LeftButton)
        return false;
    m_caughtGlide = false;
    if (m_dragging) {
        // The release still goes to this view, which holds the finger, so no row under it takes
        // it for a tap.
        finishDrag(time);
        releaseMouse();
    }
    m_tracking = false;
    return false;
}

void RQHorizontalScrollView::mousePressEvent(QMouseEvent *event)
{
    m_pressedHere = event->button() == Qt::LeftButton;
    event->accept();
}

void RQHorizontalScrollView::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
}

void RQHorizontalScrollView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    const bool pressed = m_pressedHere;
    m_pressedHere = false;
    if (!pressed || event->button() != Qt::LeftButton || m_tapCancelled
        || (event->globalPosition().toPoint() - m_pressGlobal).manhattanLength() > kHorizontalDragThreshold)
        return;
    if (m_delegate)
        m_delegate->scrollViewDidTap(this, event->position() + QPointF(m_offset, 0));
}

void RQHorizontalScrollView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyOffset(m_offset);
}

#include "moc_RQHorizontalScrollView.cpp"
