#include "BookingFloatingView.h"

#include "BaseImageView.h"
#include "RQScreen.h"

#include <QMouseEvent>
#include <QPropertyAnimation>

#include <cstdlib>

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
    m_floor = screenFloor(screen);
    setGeometry(QRect(initialOrigin(screen, m_floor), QSize(side, side)));
}

void BookingFloatingView::setAnimationsEnabled(bool enabled)
{
    g_floatingAnimations = enabled;
}

int BookingFloatingView::sideForWidth(int width)
{
    return width / 8;
}

int BookingFloatingView::lowestTop(int width, int floor)
{
    return int(floor - 0.15 * width);
}

int BookingFloatingView::screenFloor(const QSize &screen)
{
    return screen.height() - 64;
}

QPoint BookingFloatingView::initialOrigin(const QSize &screen, int floor)
{
    return QPoint(0, lowestTop(screen.width(), floor));
}

QPoint BookingFloatingView::restingOrigin(const QRect &frame, const QSize &screen, int floor)
{
    const double w = screen.width();
    const double lowest = floor - 0.15 * w;
    double y = frame.y() <= 0 ? 0 : frame.y();
    if (y > lowest - 5 - w / 8)
        y = lowest;
    const double x = frame.x() < w / 2 ? 0 : w - w / 8;
    return QPoint(int(x), int(y));
}

QPoint BookingFloatingView::restingOrigin(const QRect &frame, const QSize &screen)
{
    return restingOrigin(frame, screen, screenFloor(screen));
}

void BookingFloatingView::setFloor(int floor)
{
    if (floor == m_floor)
        return;
    const bool lowest = !m_placedByUser || isRestingLowest();
    m_floor = floor;
    if (lowest) {
        move(x(), lowestTop(RQScreen::mainScreenBounds().width(), m_floor));
        emit placeChanged();
    }
}

bool BookingFloatingView::isRestingLowest() const
{
    return std::abs(y() - lowestTop(RQScreen::mainScreenBounds().width(), m_floor)) <= 1;
}

void BookingFloatingView::relocationFloatingView()
{
    const QSize screen = RQScreen::mainScreenBounds().size().toSize();
    const QPoint target = restingOrigin(geometry(), screen, m_floor);
    if (!g_floatingAnimations) {
        move(target);
        emit placeChanged();
        return;
    }
    auto *animation = new QPropertyAnimation(this, "pos", this);
    animation->setDuration(kRelocationMs);
    animation->setEndValue(target);
    connect(animation, &QPropertyAnimation::finished, this, &BookingFloatingView::placeChanged);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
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
    if (m_moved) {
        m_placedByUser = true;
        relocationFloatingView();
    } else {
        emit pressed();
    }
}

void BookingFloatingView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_imageView->setGeometry(rect());
}

void BookingFloatingView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    emit placeChanged();
}

void BookingFloatingView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    emit placeChanged();
}

#include "moc_BookingFloatingView.cpp"
