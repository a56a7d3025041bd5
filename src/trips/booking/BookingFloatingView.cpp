#include "BookingFloatingView.h"

#include "BaseImageView.h"
#include "RQNotification.h"
#include "RQNotificationCenter.h"
#include "RQScreen.h"

#include <QMouseEvent>
#include <QPropertyAnimation>

#include <algorithm>

namespace {
bool g_floatingAnimations = true;
}

BookingFloatingView::BookingFloatingView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("bookingFloatingView"));
    m_imageView = new BaseImageView(this);
    m_imageView->setImageName(QStringLiteral("floating_window"));
    m_imageView->setAttribute(Qt::WA_TransparentForMouseEvents);
    const QSize screen = RQScreen::mainScreenBounds().size().toSize();
    const int side = sideForWidth(screen.width());
    setGeometry(QRect(initialOrigin(screen), QSize(side, side)));
    // A phone's keyboard covers the bottom of the screen, the window with it when it rests
    // there; here the keyboard is only its bar, so the window steps aside itself.
    RQNotificationCenter::addObserver(this, QString::fromLatin1(kKeyboardWillShowNotification), [this](const RQNotification &note) {
        keyboardChanged(note.object.toDouble());
    });
    RQNotificationCenter::addObserver(this, QString::fromLatin1(kKeyboardWillHideNotification),
                                      [this](const RQNotification &) { keyboardChanged(0); });
}

void BookingFloatingView::setAnimationsEnabled(bool enabled)
{
    g_floatingAnimations = enabled;
}

int BookingFloatingView::sideForWidth(int width)
{
    return width / 8;
}

int BookingFloatingView::lowestTop(const QSize &screen)
{
    return int(screen.height() - 0.15 * screen.width() - 64);
}

QPoint BookingFloatingView::initialOrigin(const QSize &screen)
{
    const double w = screen.width();
    const double h = screen.height();
    return QPoint(0, int(2 * h / 3 - w / 8 - 64.0 / 3));
}

QPoint BookingFloatingView::restingOrigin(const QRect &frame, const QSize &screen)
{
    const double w = screen.width();
    const double h = screen.height();
    double y = frame.y() <= 0 ? 0 : frame.y();
    if (y > h - 0.15 * w - 5 - w / 8 - 64)
        y = h - 0.15 * w - 64;
    const double x = frame.x() < w / 2 ? 0 : w - w / 8;
    return QPoint(int(x), int(y));
}

void BookingFloatingView::relocationFloatingView()
{
    const QPoint target = restingOrigin(geometry(), RQScreen::mainScreenBounds().size().toSize());
    if (!g_floatingAnimations) {
        move(target);
        return;
    }
    auto *animation = new QPropertyAnimation(this, "pos", this);
    animation->setDuration(kRelocationMs);
    animation->setEndValue(target);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void BookingFloatingView::setVisible(bool visible)
{
    m_wantsVisible = visible;
    QWidget::setVisible(visible && !m_coveredByKeyboard);
}

void BookingFloatingView::keyboardChanged(double coveredHeight)
{
    m_keyboardHeight = coveredHeight;
    applyVisibility();
}

bool BookingFloatingView::liesUnderKeyboard() const
{
    if (m_keyboardHeight <= 0)
        return false;
    const QWidget *top = window();
    if (!top || top == this)
        return false;
    const int keyboardTop = top->height() - std::max(int(m_keyboardHeight), kPhoneKeyboardCover);
    return mapTo(top, QPoint(0, height())).y() > keyboardTop;
}

void BookingFloatingView::applyVisibility()
{
    const bool covered = liesUnderKeyboard();
    if (covered == m_coveredByKeyboard)
        return;
    m_coveredByKeyboard = covered;
    QWidget::setVisible(m_wantsVisible && !covered);
}

void BookingFloatingView::mousePressEvent(QMouseEvent *event)
{
    m_moving = true;
    m_moved = false;
    m_lastGlobal = event->globalPosition();
    event->accept();
}

void BookingFloatingView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_moving)
        return;
    const QPointF delta = event->globalPosition() - m_lastGlobal;
    m_lastGlobal = event->globalPosition();
    if (!delta.isNull()) {
        m_moved = true;
        move(pos() + delta.toPoint());
    }
}

void BookingFloatingView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_moving)
        return;
    m_moving = false;
    event->accept();
    if (m_moved)
        relocationFloatingView();
    else
        emit pressed();
}

void BookingFloatingView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_imageView->setGeometry(rect());
}

bool BookingFloatingView::event(QEvent *event)
{
    // A drag taken away before its release (a popup grabbing the mouse) still ends at rest.
    if (event->type() == QEvent::UngrabMouse && m_moving) {
        m_moving = false;
        if (m_moved)
            relocationFloatingView();
    }
    return QWidget::event(event);
}

void BookingFloatingView::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (m_keyboardHeight > 0)
        applyVisibility();
}

#include "moc_BookingFloatingView.cpp"
