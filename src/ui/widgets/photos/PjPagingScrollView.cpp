/*
 * Turns mouse, wheel and pinch input into page turns, panning, zooming and taps. A press starts as
 * Undecided, movement fixes one mode for the rest of the gesture, and the release acts on that
 * mode and returns to None. Paging slides m_content, and settle then animates it to a page
 * boundary. The pages are children of m_content, found by position through pageAt. m_animation
 * numbers the scroll runs: a new press or a call to the two-argument setContentOffset raises it,
 * and callbacks holding an older number do nothing.
 */
#include "PjPagingScrollView.h"

#include "PjZoomingScrollView.h"
#include "QrnOverlay.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QNativeGestureEvent>
#include <QWheelEvent>
#include <cmath>

namespace {
// Movement that still counts as a tap.
constexpr double kPagingTapSlop = 8;
constexpr int kPagingSettleMs = 250;
} // namespace

PjPagingScrollView::PjPagingScrollView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PjPagingScrollView"));
    // A list around it leaves its sideways drags to it (RQTableView).
    setProperty("takesSidewaysDrags", true);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("PjPagingContent"));
    setAttribute(Qt::WA_AcceptTouchEvents, false);
}

void PjPagingScrollView::setContentWidth(double width)
{
    m_contentWidth = qMax(0.0, width);
    // The content is never narrower than the view, even with few or no pages.
    m_content->setGeometry(int(-m_contentOffset), 0, qMax(this->width(), int(std::ceil(m_contentWidth))), height());
}

void PjPagingScrollView::setContentOffset(double x)
{
    // Three pages of 320 make a content width of 960 and a largest offset of 640. Content narrower
    // than the view gives 0, which keeps the bounds in order.
    const double maxX = qMax(0.0, m_contentWidth - width());
    m_contentOffset = qBound(0.0, x, maxX);
    m_content->move(int(std::round(-m_contentOffset)), 0);
    emit scrolled();
}

void PjPagingScrollView::setContentOffset(double x, bool animated)
{
    // Raised for a plain jump as well, so a jump also stops a running animation.
    // didEndDecelerating comes neither from a jump nor from an animation that was overtaken.
    const quint64 run = ++m_animation;
    if (!animated) {
        setContentOffset(x);
        return;
    }
    const double from = m_contentOffset;
    QrnOverlay::animate(
        this, kPagingSettleMs,
        [this, from, x, run](double t) {
            if (run == m_animation)
                setContentOffset(from + (x - from) * t);
        },
        [this, run] {
            if (run == m_animation)
                emit didEndDecelerating();
        });
}

void PjPagingScrollView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_content->resize(qMax(width(), int(std::ceil(m_contentWidth))), height());
}

PjZoomingScrollView *PjPagingScrollView::pageAt(const QPointF &point, QPointF *pagePoint) const
{
    // The content sits at minus the offset: at offset 320 the view's x of 10 is 330 in the
    // content, which is 10 on a page starting at 320.
    const QPointF contentPoint = point - QPointF(m_content->pos());
    for (QObject *child : m_content->children()) {
        auto *page = qobject_cast<PjZoomingScrollView *>(child);
        if (page && page->isVisible() && page->geometry().contains(contentPoint.toPoint())) {
            if (pagePoint)
                *pagePoint = contentPoint - QPointF(page->pos());
            return page;
        }
    }
    return nullptr;
}

void PjPagingScrollView::cancelLongPress()
{
    delete m_longPress;
}

void PjPagingScrollView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    ++m_animation; // a finger on the pages stops a settling scroll
    m_mode = Mode::Undecided;
    m_pressPosition = event->position();
    m_lastPosition = event->position();
    m_pressOffset = m_contentOffset;
    // The page is kept for the whole gesture, even if the pointer moves off it. The guarded
    // pointer turns null if the page is deleted meanwhile.
    m_pressPage = pageAt(event->position());
    m_longPressFired = false;
    cancelLongPress();
    QObject *longPress = new QObject(this);
    m_longPress = longPress;
    QrnOverlay::after(kLongPressSeconds, longPress, [this, longPress] {
        // A later press may have put its own object here, which must not be cleared.
        if (m_longPress == longPress)
            m_longPress = nullptr;
        longPress->deleteLater();
        // A pointer that has moved past the tap distance or been lifted has another mode by now.
        // Firing leaves the mode Undecided, so m_longPressFired is what stops the release from
        // counting as a tap.
        if (m_mode != Mode::Undecided)
            return;
        m_longPressFired = true;
        emit longPressBegan();
    });
    event->accept();
}

void PjPagingScrollView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_mode == Mode::None)
        return;
    const QPointF delta = event->position() - m_pressPosition;
    if (m_mode == Mode::Undecided) {
        // Straight-line distance counts: a move of (5, 5) is about 7.1 and still a tap, (6, 6) is
        // about 8.5 and decides the mode.
        if (std::hypot(delta.x(), delta.y()) < kPagingTapSlop)
            return;
        cancelLongPress();
        // A page that can pan takes the drag in any direction, so the pager does not turn while
        // the photo has room to move. Otherwise the longer axis decides, and a tie goes to paging.
        if (m_pressPage && m_pressPage->canPan()) {
            m_mode = Mode::Panning;
            m_pressPage->beginDragging();
        } else if (std::fabs(delta.x()) >= std::fabs(delta.y())) {
            m_mode = Mode::Paging;
            emit willBeginDragging();
        } else {
            m_mode = Mode::Vertical;
        }
    }
    if (m_mode == Mode::Panning && m_pressPage)
        m_pressPage->panBy(event->position() - m_lastPosition);
    else if (m_mode == Mode::Paging)
        setContentOffset(m_pressOffset - delta.x());
    m_lastPosition = event->position();
}

void PjPagingScrollView::mouseReleaseEvent(QMouseEvent *event)
{
    const Mode mode = m_mode;
    // Cleared before anything is reported, so isDragging() is already false when settle starts.
    m_mode = Mode::None;
    m_lastTapTime.reset();
    cancelLongPress();
    const QPointF delta = event->position() - m_pressPosition;
    switch (mode) {
    case Mode::Undecided:
        // After a double click the second tap was already sent on the press, so its release must
        // not send another.
        if (m_afterDoubleClick || m_longPressFired)
            break;
        if (QPointF pagePoint; PjZoomingScrollView *page = pageAt(event->position(), &pagePoint)) {
            page->touchesEndedAt(pagePoint, 1);
            m_lastTapTime = event->timestamp();
        }
        break;
    case Mode::Paging:
        settle(delta.x());
        break;
    case Mode::Panning:
        if (m_pressPage)
            m_pressPage->endDragging();
        break;
    case Mode::Vertical:
        // Up and down are reported alike, once the pointer ends more than 50 points from where it
        // was pressed.
        if (std::fabs(delta.y()) > 50)
            emit verticalSwipe();
        break;
    case Mode::None:
        break;
    }
    m_afterDoubleClick = false;
    event->accept();
}

void PjPagingScrollView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The window system calls a second press at the same place a double click whoever took the
    // first one (the button of a question that just closed, say), and Qt then delivers no press.
    // Only right after this view's own tap is it the second tap; otherwise it is a first press.
    const bool secondTap =
        m_lastTapTime
        && event->timestamp() - *m_lastTapTime <= quint64(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    m_lastTapTime.reset();
    if (!secondTap) {
        // With no gesture under way this takes the full press path, including the long press
        // timer; otherwise the running gesture is left alone.
        if (m_mode == Mode::None)
            mousePressEvent(event);
        else
            event->accept();
        return;
    }
    // The first lift already told the page of one tap; this is the second.
    m_afterDoubleClick = true;
    m_mode = Mode::Undecided;
    cancelLongPress();
    if (QPointF pagePoint; PjZoomingScrollView *page = pageAt(event->position(), &pagePoint))
        page->touchesEndedAt(pagePoint, 2);
    event->accept();
}

void PjPagingScrollView::settle(double dragDistance)
{
    const double pageWidth = width();
    if (pageWidth <= 0)
        return;
    // Counted from where the press began, so a long drag also turns one page at most. With pages
    // 320 wide the threshold is 48: a drag of -60 from offset 320 reaches 380, which rounds to
    // page 1, but the flick rule picks page 2 and offset 640. A drag of -30 goes back to page 1.
    const double startPage = std::round(m_pressOffset / pageWidth);
    double target = std::round(m_contentOffset / pageWidth);
    // A decided flick turns one page even when it did not cross half the page.
    if (dragDistance < -pageWidth * 0.15)
        target = startPage + 1;
    else if (dragDistance > pageWidth * 0.15)
        target = startPage - 1;
    const double last = qMax(0.0, std::ceil(m_contentWidth / pageWidth) - 1);
    // Animated even if the offset is already right, so didEndDecelerating still follows unless a
    // newer run takes over.
    setContentOffset(qBound(0.0, target, last) * pageWidth, true);
}

void PjPagingScrollView::wheelEvent(QWheelEvent *event)
{
    PjZoomingScrollView *page = pageAt(event->position());
    if (!page) {
        event->ignore();
        return;
    }
    if (event->modifiers() & Qt::ControlModifier) {
        // The power makes equal turns in opposite directions cancel out: 120 units zoom by about
        // 1.2 and -120 by about 0.84. The position is converted to the page's own coordinates.
        page->zoomBy(std::pow(1.0015, event->angleDelta().y()), event->position() - QPointF(page->mapTo(this, QPoint(0, 0))));
    } else if (page->canPan()) {
        // 120 wheel units pan by 30 points. On a page that cannot pan, a plain wheel turn is
        // accepted without effect.
        page->panBy(QPointF(event->angleDelta()) / 4);
    }
    event->accept();
}

bool PjPagingScrollView::event(QEvent *event)
{
    if (event->type() == QEvent::NativeGesture) {
        auto *gesture = static_cast<QNativeGestureEvent *>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            if (PjZoomingScrollView *page = pageAt(gesture->position()))
                page->zoomBy(1 + gesture->value(), gesture->position() - QPointF(page->mapTo(this, QPoint(0, 0))));
            return true;
        }
    }
    return QWidget::event(event);
}

#include "moc_PjPagingScrollView.cpp"
