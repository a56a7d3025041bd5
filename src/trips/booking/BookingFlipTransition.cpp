#include "BookingFlipTransition.h"

#include <QPainter>
#include <QTransform>
#include <QVariantAnimation>

BookingFlipTransition::BookingFlipTransition(const QPixmap &from, QWidget *parent) : QWidget(parent), m_from(from)
{
    setObjectName(QStringLiteral("bookingFlipTransition"));
    // Taps during the turn reach nothing under it.
    setAttribute(Qt::WA_NoMousePropagation);
}

BookingFlipTransition::~BookingFlipTransition()
{
    if (m_animation)
        m_animation->stop();
}

void BookingFlipTransition::start(std::function<void()> finished)
{
    m_finished = std::move(finished);
    auto *animation = new QVariantAnimation(this);
    m_animation = animation;
    animation->setDuration(kDurationMs);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_progress = value.toDouble();
        update();
    });
    connect(animation, &QVariantAnimation::finished, this, [this] { finish(); });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void BookingFlipTransition::finishNow()
{
    if (m_animation)
        m_animation->stop();
    finish();
}

void BookingFlipTransition::finish()
{
    if (!m_finished)
        return;
    const std::function<void()> finished = std::move(m_finished);
    m_finished = nullptr;
    hide();
    deleteLater();
    finished();
}

void BookingFlipTransition::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The first half turns the shown page away to its edge, the second turns the next one in.
    const bool first = m_progress < 0.5;
    const QPixmap &page = first ? m_from : m_to;
    const double angle = first ? m_progress * 180 : (m_progress - 1) * 180;
    const QPointF centre = rect().center();
    QTransform turn;
    turn.translate(centre.x(), centre.y());
    turn.rotate(-angle, Qt::YAxis);
    turn.translate(-centre.x(), -centre.y());
    painter.setTransform(turn);
    painter.drawPixmap(rect(), page);
}

#include "moc_BookingFlipTransition.cpp"
