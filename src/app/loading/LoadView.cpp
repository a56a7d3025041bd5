#include "LoadView.h"

#include "RQAlertAnimation.h"

#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVariantAnimation>
#include <cmath>

namespace {
constexpr double kRadToDeg = 180.0 / 3.14159265358979323846;
}

LoadView::LoadView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LoadView"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

LoadView::LoadView(const QRect &frame, QWidget *parent) : LoadView(parent)
{
    setGeometry(frame);
}

LoadView::~LoadView()
{
    if (m_timer)
        m_timer->stop();
}

void LoadView::setMode(int mode)
{
    m_mode = mode;
    update();
}

void LoadView::setLineWidth(double width)
{
    m_lineWidth = width;
    update();
}

void LoadView::setLineColor(const QColor &color)
{
    m_lineColor = color;
    update();
}

void LoadView::setAnglePer(double anglePer)
{
    m_anglePer = anglePer;
    update();
}

void LoadView::startAnimation()
{
    if (m_isAnimating)
        stopAnimation();
    // Also drops the fade of an earlier stop, whose end would otherwise empty the new arc.
    removeAllAnimations();
    m_isAnimating = true;
    setAnglePer(0);
    if (m_timer)
        m_timer->deleteLater();
    m_timer = new QTimer(this);
    m_timer->setInterval(RQAlertAnimation::durationMs(kStepSeconds));
    connect(m_timer, &QTimer::timeout, this, &LoadView::drawPathAnimation);
    m_timer->start();
}

void LoadView::drawPathAnimation()
{
    setAnglePer(m_anglePer + kStep);
    if (m_anglePer < 1)
        return;
    setAnglePer(1);
    if (m_timer) {
        m_timer->stop();
        m_timer->deleteLater();
        m_timer = nullptr;
    }
    startRotateAnimation();
}

void LoadView::startRotateAnimation()
{
    if (m_rotationAnimation)
        delete m_rotationAnimation;
    auto *animation = new QVariantAnimation(this);
    animation->setStartValue(0.0);
    animation->setEndValue(360.0);
    // Even with durations scaled away the turn keeps a length, or it would spin without pause.
    animation->setDuration(qMax(1, RQAlertAnimation::durationMs(1.0)));
    animation->setLoopCount(-1);
    connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_rotation = value.toDouble();
        update();
    });
    m_rotationAnimation = animation;
    animation->start();
}

bool LoadView::isRotating() const
{
    return m_rotationAnimation && m_rotationAnimation->state() == QAbstractAnimation::Running;
}

void LoadView::stopAnimation()
{
    m_isAnimating = false;
    if (m_timer) {
        m_timer->stop();
        m_timer->deleteLater();
        m_timer = nullptr;
    }
    stopRotateAnimation();
}

void LoadView::stopRotateAnimation()
{
    QPointer<LoadView> guard(this);
    RQAlertAnimation::fade(this, RQAlertAnimation::opacity(this), 0.0, 0.3, [guard] {
        if (!guard)
            return;
        guard->setAnglePer(0);
        guard->removeAllAnimations();
    });
}

void LoadView::removeAllAnimations()
{
    if (m_rotationAnimation)
        delete m_rotationAnimation;
    m_rotation = 0;
    // Dropping the opacity effect also drops a fade still running, and shows the view again.
    setGraphicsEffect(nullptr);
    update();
}

void LoadView::paintEvent(QPaintEvent *)
{
    if (m_anglePer <= 0) {
        m_anglePer = 0;
        return;
    }
    const QColor color = m_lineColor.isValid() ? m_lineColor : QColor(Qt::white);
    const double lineWidth = m_lineWidth == 0 ? 2.0 : m_lineWidth;
    const QPointF centre = QRectF(rect()).center();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_rotation != 0) {
        painter.translate(centre);
        painter.rotate(m_rotation);
        painter.translate(-centre);
    }
    // Angles grow clockwise on screen (y points down); Qt's grow the other way.
    const double startDegrees = -kStartAngle * kRadToDeg;
    const double sweepDegrees = -m_anglePer * kFullArc * kRadToDeg;
    if (m_mode == ModeStroke) {
        const double radius = width() / 2.0 - lineWidth;
        const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
        QPen pen(color, lineWidth);
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        painter.drawArc(box, qRound(startDegrees * 16), qRound(sweepDegrees * 16));
    } else if (m_mode == ModeFill) {
        const double radius = width() / 2.0 - 5;
        const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
        QPainterPath path;
        path.arcMoveTo(box, startDegrees);
        path.arcTo(box, startDegrees, sweepDegrees);
        painter.fillPath(path, Qt::black);
    }
}

#include "moc_LoadView.cpp"
