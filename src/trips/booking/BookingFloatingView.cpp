#include "BookingFloatingView.h"

#include "BaseImageView.h"
#include "RQScreen.h"

#include <QMouseEvent>
#include <QPropertyAnimation>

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
}

void BookingFloatingView::setAnimationsEnabled(bool enabled)
{
    g_floatingAnimations = enabled;
}

int BookingFloatingView::sideForWidth(int width)
{
    return width / 8;
}

QPoint BookingFloatingView::initialOrigin(const QSize &screen)
{
    const double w = screen.width();
    const double h = screen.height();
    return QPoint(0, int(2.0 * h / 3.0 - w / 8.0 - 64.0 / 3.0));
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
    const QSize screen = RQScreen::mainScreenBounds().size().toSize();
    const QPoint target = restingOrigin(geometry(), screen);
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
