/*
 * Lets the user drag the view and sends it to a side edge on release. A press makes it opaque and
 * records the pointer, moves shift it by the pointer's steps, and the release starts the glide and
 * schedules the fade back to alphaValue. A release without a real drag also counts as a tap.
 * Opacity goes through a graphics effect owned by the view.
 */
#include "BaseFloatingView.h"

#include "QrnOverlay.h"

#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPointer>
#include <cmath>

BaseFloatingView::BaseFloatingView(QWidget *parent)
    : QWidget(parent)
{
    initilazier();
}

BaseFloatingView::BaseFloatingView(const QRect &frame, QWidget *parent)
    : QWidget(parent)
{
    setGeometry(frame);
    initilazier();
}

// Called from the constructors, where virtual calls stop at this class: a subclass override does
// not run then.
void BaseFloatingView::initilazier()
{
    setObjectName(QStringLiteral("BaseFloatingView"));
    needAlphaChanged = true;
    alphaValue = 0.7;
    alphaChangedSeconds = 2.0;
    if (!m_opacity) {
        m_opacity = new QGraphicsOpacityEffect(this);
        m_opacity->setOpacity(1);
        setGraphicsEffect(m_opacity);
    }
    // A new floating view starts resting.
    updateViewAplha(alphaValue);
}

double BaseFloatingView::alpha() const
{
    return m_opacity ? m_opacity->opacity() : 1.0;
}

void BaseFloatingView::setAlpha(double alpha)
{
    if (m_opacity)
        m_opacity->setOpacity(alpha);
}

void BaseFloatingView::updateViewAplha(double alpha)
{
    if (needAlphaChanged)
        setAlpha(float(alpha));
}

void BaseFloatingView::pressFloatingView() {}

void BaseFloatingView::mousePressEvent(QMouseEvent *event)
{
    floatingViewMoving = rect().contains(event->position().toPoint());
    m_lastGlobal = event->globalPosition();
    m_pressGlobal = event->globalPosition();
    m_dragged = false;
    updateViewAplha(1);
    event->accept();
}

void BaseFloatingView::mouseMoveEvent(QMouseEvent *event)
{
    if (!floatingViewMoving)
        return;
    // Global positions, because local ones shift with the view as it moves.
    const QPointF delta = event->globalPosition() - m_lastGlobal;
    m_lastGlobal = event->globalPosition();
    // From (100, 100), a move to (102, 101) measures 3 and is still a tap; (102, 102) measures 4
    // and is a drag, even if the pointer returns.
    if ((event->globalPosition() - m_pressGlobal).manhattanLength() > 3)
        m_dragged = true;
    // Not held inside the parent while it is dragged.
    move(pos() + delta.toPoint());
    event->accept();
}

void BaseFloatingView::mouseReleaseEvent(QMouseEvent *event)
{
    const bool tapped = !m_dragged && rect().contains(event->position().toPoint());
    relocationFloatingView();
    if (tapped)
        pressFloatingView();
    event->accept();
}

// In a parent of 400 by 800, a 60 by 60 view let go at (150, 790) goes to (5, 735); from x 210 it
// goes to x 335. Without a parent it stays where it is.
QRect BaseFloatingView::relocatedFrame() const
{
    if (!parentWidget())
        return geometry();
    const double W = parentWidget()->width();
    const double H = parentWidget()->height();
    const QRect frame = geometry();
    double y = frame.y();
    if (y <= kEdgeMargin)
        y = kEdgeMargin;
    else if (y >= H - frame.height() - kEdgeMargin)
        y = H - frame.height() - kEdgeMargin;
    // The left edge decides the side, not the centre.
    const double x = frame.x() < W / 2 ? kEdgeMargin : W - frame.width() - kEdgeMargin;
    return QRect(int(std::round(x)), int(std::round(y)), frame.width(), frame.height());
}

void BaseFloatingView::relocationFloatingView()
{
    const QRect from = geometry();
    const QRect to = relocatedFrame();
    // Each glide takes a new number, so the steps of an earlier one stop moving the view once
    // another starts.
    const quint64 run = ++m_glide;
    QPointer<BaseFloatingView> guard(this);
    QrnOverlay::animate(this, kRelocationMs, [guard, from, to, run](double t) {
        if (guard && guard->m_glide == run)
            guard->setGeometry(QrnOverlay::lerp(from, to, t));
    });
    if (needAlphaChanged) {
        // A fade scheduled by an earlier release is not cancelled.
        QrnOverlay::after(alphaChangedSeconds, this, [guard] {
            // alphaValue and needAlphaChanged are read when the fade is due, so changes made
            // during the wait count.
            if (guard)
                guard->updateViewAplha(guard->alphaValue);
        });
    }
}

#include "moc_BaseFloatingView.cpp"
