#include "IndicatorView.h"

#include "BaseImageView.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <cmath>

IndicatorView::IndicatorView(QWidget *parent) : QWidget(parent)
{
    initliazer();
}

IndicatorView::~IndicatorView()
{
    stopAnimating();
}

void IndicatorView::initliazer()
{
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &IndicatorView::applicationStateChanged);
    m_circleColor = QColor(70, 197, 226);
    circleImageView()->hide();
}

IndicatorView *IndicatorView::defaultIndicatorView(QWidget *parent)
{
    auto *view = new IndicatorView(parent);
    view->setGeometry(0, 0, 55, 55);
    view->logoImageView()->setImageName(QStringLiteral("loadingLogo"));
    view->circleImageView()->setImageName(QStringLiteral("loadingCircle"));
    return view;
}

BaseImageView *IndicatorView::logoImageView()
{
    if (!m_logoImageView) {
        m_logoImageView = new BaseImageView(this);
        layoutImages();
        m_logoImageView->show();
    }
    return m_logoImageView;
}

BaseImageView *IndicatorView::circleImageView()
{
    if (!m_circleImageView) {
        m_circleImageView = new BaseImageView(this);
        layoutImages();
        m_circleImageView->show();
    }
    return m_circleImageView;
}

void IndicatorView::layoutImages()
{
    if (m_logoImageView)
        m_logoImageView->setGeometry(rect().adjusted(13, 13, -13, -13));
    if (m_circleImageView)
        m_circleImageView->setGeometry(rect().adjusted(4, 4, -4, -4));
}

void IndicatorView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutImages();
}

void IndicatorView::startAnimating()
{
    if (!m_rotation) {
        m_rotation = new QVariantAnimation(this);
        m_rotation->setStartValue(0.0);
        m_rotation->setEndValue(360.0);
        m_rotation->setDuration(1000);
        m_rotation->setLoopCount(-1);
        connect(m_rotation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
            if (m_circleImageView)
                m_circleImageView->setRotation(value.toReal());
        });
    }
    // Replaces a rotation already running, as adding the animation again would.
    m_rotation->stop();
    m_rotation->start();
    show();
    m_isAnimating = true;
    circleImageView()->show();
    m_enableCirclePercent = false;
    update();
}

void IndicatorView::stopAnimating()
{
    if (m_rotation)
        m_rotation->stop();
    if (m_hidesWhenStop)
        hide();
    m_isAnimating = false;
    if (m_circleImageView)
        m_circleImageView->hide();
    update();
}

bool IndicatorView::isRotating() const
{
    return m_rotation && m_rotation->state() == QAbstractAnimation::Running;
}

void IndicatorView::updateWithPercent(double percent)
{
    m_enableCirclePercent = true;
    m_percent = percent;
    update();
}

void IndicatorView::setEnableCirclePercent(bool enable)
{
    m_enableCirclePercent = enable;
    update();
}

void IndicatorView::setCircleColor(const QColor &color)
{
    m_circleColor = color;
    update();
}

bool IndicatorView::progressArc(int *startDegrees, int *endDegrees, int *sweepDegrees) const
{
    if (!m_enableCirclePercent || m_isAnimating)
        return false;
    const double p = m_percent;
    int end = static_cast<int>(p * 330 - 90);
    int start = p > 1 ? end + 30 : -90;
    // The remainder keeps the dividend's sign, as C++ % does.
    start %= 360;
    end %= 360;
    if (startDegrees)
        *startDegrees = start;
    if (endDegrees)
        *endDegrees = end;
    if (sweepDegrees)
        *sweepDegrees = ((end - start) % 360 + 360) % 360;
    return true;
}

void IndicatorView::paintEvent(QPaintEvent *)
{
    int start = 0;
    int end = 0;
    int sweep = 0;
    if (!progressArc(&start, &end, &sweep))
        return;
    const QRectF box = QRectF(rect()).adjusted(5, 5, -5, -5);
    const double radius = box.width() / 2;
    const QPointF centre = box.center();
    const QRectF circle(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(m_circleColor, 2);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    // Screen angles run clockwise with y down; Qt's run counter-clockwise.
    painter.drawArc(circle, -start * 16, -sweep * 16);
    if (m_logoImageView)
        m_logoImageView->setAlpha(std::min(m_percent + 0.2, 1.0));
}

bool IndicatorView::event(QEvent *event)
{
    // Entering a window (again) restarts a rotation that was dropped meanwhile.
    if ((event->type() == QEvent::Show || event->type() == QEvent::ParentChange) && m_isAnimating && !isRotating())
        startAnimating();
    return QWidget::event(event);
}

void IndicatorView::applicationStateChanged(Qt::ApplicationState state)
{
    if (state != Qt::ApplicationActive)
        return;
    if (m_isAnimating)
        startAnimating();
    else
        stopAnimating();
}

#include "moc_IndicatorView.cpp"
