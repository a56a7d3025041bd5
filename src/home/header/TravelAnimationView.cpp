#include "TravelAnimationView.h"

#include "RQAlertAnimation.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQImage.h"
#include "RQLayoutButton.h"
#include "RQScreen.h"
#include "SeparatorLineView.h"
#include "TravelAnimationViewDelegate.h"

#include <QLabel>
#include <QMouseEvent>
#include <QVariantAnimation>
#include <cmath>
#include <cstdlib>

TravelAnimationView::TravelAnimationView(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("travelAnimationView"));
    setGeometry(frame);
    const int w = frame.width();
    m_handle = new QLabel(this);
    m_handle->setObjectName(QStringLiteral("drawerHandle"));
    m_handle->setGeometry(0, 0, w, kHandleHeight);
    m_handle->setAlignment(Qt::AlignCenter);
    m_handle->setPixmap(RQImage::pixmapNamed(QStringLiteral("抽屉")));
    m_panel = new QLabel(this);
    m_panel->setObjectName(QStringLiteral("drawerPanel"));
    m_panel->setGeometry(0, kHandleHeight, w, kPanelHeight);
    m_panel->setScaledContents(true);
    m_panel->setPixmap(RQImage::pixmapNamed(QStringLiteral("抽屉bg")));
    setAttribute(Qt::WA_TranslucentBackground);
    const double quarter = w / 4.0;
    for (int i = 0; i < 4; ++i) {
        RQLayoutButton *button = RQLayoutButton::buttonWithType(0, m_panel);
        button->setObjectName(QStringLiteral("drawerButton%1").arg(i));
        button->setGeometry(int(std::lround(quarter * i)), 0, int(std::lround(quarter)), kPanelHeight);
        button->setProperty("tag", tagAtIndex(i));
        button->setTitle(nameAtIndex(i));
        button->setTitleColor(RQColor::whiteColor());
        button->setImage(RQImage::pixmapNamed(QStringLiteral("animation_%1").arg(i)));
        button->setTitleFont(RQFont::systemFontOfSize(12));
        button->setStyle(RQLayoutButton::ImageAboveTitle);
        connect(button, &RQLayoutButton::clicked, this, [this, button] { buttonPressed(button); });
        m_buttons.append(button);
        // The pan covers the whole drawer: a drag that starts on a button moves the drawer.
        button->installEventFilter(this);
        if (i < 3) {
            // Half a point wide: one phone pixel.
            auto *line = new SeparatorLineView(QRect(int(std::lround(quarter * (i + 1))), 18, 1, 44), m_panel);
            line->setObjectName(QStringLiteral("drawerSeparator%1").arg(i));
            line->setLineDirection(1);
            line->setLineWidth(1);
            line->setLineColor(QColor(255, 255, 255, 153));
        }
    }
    m_originY = frame.y();
    m_minY = RQScreen::mainScreenBounds().height() - 64 - frame.height() - 49;
}

qint64 TravelAnimationView::tagAtIndex(int index)
{
    static const qint64 tags[] = {1, 2, 4, 8};
    return index >= 0 && index < 4 ? tags[index] : 16;
}

QString TravelAnimationView::nameAtIndex(int index)
{
    switch (index) {
    case 0:
        return QStringLiteral("飞机");
    case 1:
        return QStringLiteral("酒店");
    case 2:
        return QStringLiteral("汽车");
    default:
        return QStringLiteral("火车票");
    }
}

void TravelAnimationView::animateTo(double y, double seconds, bool spring)
{
    if (m_animation) {
        m_animation->stop();
        m_animation->deleteLater();
    }
    const int ms = RQAlertAnimation::durationMs(seconds);
    if (ms <= 0) {
        move(0, int(std::lround(y)));
        return;
    }
    auto *animation = new QVariantAnimation(this);
    animation->setStartValue(double(this->y()));
    animation->setEndValue(y);
    animation->setDuration(ms);
    animation->setEasingCurve(spring ? QEasingCurve::OutBack : QEasingCurve::OutQuad);
    connect(animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { move(0, int(std::lround(value.toDouble()))); });
    // The end sets the same place again, whatever the curve did on its way.
    connect(animation, &QVariantAnimation::finished, this, [this, y] { move(0, int(std::lround(y))); });
    m_animation = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void TravelAnimationView::doEndAnimationToOriginLocation(bool toOrigin)
{
    animateTo(toOrigin ? m_originY : m_minY, 0.3, true);
}

void TravelAnimationView::reset()
{
    if (y() != int(std::lround(m_originY)))
        doEndAnimationToOriginLocation(true);
}

void TravelAnimationView::hiddenView()
{
    animateTo(RQScreen::mainScreenBounds().height() - 64 - 49, 0.3, false);
}

void TravelAnimationView::topViewTap()
{
    if (y() == int(std::lround(m_originY)))
        doEndAnimationToOriginLocation(false);
    else
        reset();
}

void TravelAnimationView::buttonPressed(RQLayoutButton *button)
{
    if (m_delegate)
        m_delegate->travelAnimationViewButtonPressed(button);
    reset();
}

void TravelAnimationView::panBegin(const QPoint &global, bool onHandle)
{
    m_panning = true;
    m_moved = false;
    m_pressGlobal = m_lastGlobal = global;
    m_pressedHandle = onHandle;
    m_startY = y();
}

bool TravelAnimationView::panMove(const QPoint &global)
{
    if (!m_panning)
        return false;
    if (!m_moved && (global - m_pressGlobal).manhattanLength() <= 3)
        return false;
    m_moved = true;
    const int dy = global.y() - m_lastGlobal.y();
    m_lastGlobal = global;
    const double top = y() + dy;
    if (top < m_minY || top > m_originY) {
        // Pushed past either end: the pan is cancelled and decides at once.
        endPan();
        doEndAnimationToOriginLocation(top > m_startY);
        return true;
    }
    move(0, int(std::lround(top)));
    return true;
}

bool TravelAnimationView::panEnd()
{
    if (!m_panning)
        return m_moved;
    const bool moved = m_moved;
    endPan();
    if (moved) {
        // A drag that ends lower than it began closes the drawer; any other opens it.
        doEndAnimationToOriginLocation(y() > m_startY);
    }
    return moved;
}

void TravelAnimationView::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    panBegin(event->globalPosition().toPoint(), m_handle->geometry().contains(event->position().toPoint()));
}

void TravelAnimationView::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    panMove(event->globalPosition().toPoint());
}

void TravelAnimationView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    const bool wasPanning = m_panning;
    const bool pressedHandle = m_pressedHandle;
    if (panEnd() || !wasPanning)
        return;
    // A tap: on the handle it opens or closes the drawer; elsewhere it does nothing.
    if (pressedHandle && m_handle->geometry().contains(event->position().toPoint()))
        topViewTap();
}

bool TravelAnimationView::eventFilter(QObject *watched, QEvent *event)
{
    auto *button = qobject_cast<RQLayoutButton *>(watched);
    if (!button || !m_buttons.contains(button))
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton)
            panBegin(mouse->globalPosition().toPoint(), false);
        // The button still shows its press and takes a tap.
        return false;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const bool wasDragging = m_moved;
        if (!panMove(mouse->globalPosition().toPoint()) && !wasDragging)
            return false;
        // Once the drawer moves, the press is no longer a tap of the button.
        button->setDown(false);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (!panEnd())
            return false;
        button->setDown(false);
        return true;
    }
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void TravelAnimationView::endPan()
{
    m_panning = false;
}

#include "moc_TravelAnimationView.cpp"
