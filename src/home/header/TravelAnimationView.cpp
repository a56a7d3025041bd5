#include "TravelAnimationView.h"

#include "RQAlertAnimation.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQImage.h"
#include "RQLayoutButton.h"
#include "RQScreen.h"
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
        if (i < 3) {
            auto *line = new QWidget(m_panel);
            line->setAutoFillBackground(true);
            QPalette p = line->palette();
            p.setColor(QPalette::Window, QColor(255, 255, 255, 153));
            line->setPalette(p);
            line->setGeometry(int(std::lround(quarter * (i + 1))), 18, 1, 44);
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

void TravelAnimationView::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    m_panning = true;
    m_moved = false;
    m_pressGlobal = m_lastGlobal = event->globalPosition().toPoint();
    m_pressedHandle = m_handle->geometry().contains(event->position().toPoint());
    m_startY = y();
}

void TravelAnimationView::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (!m_panning)
        return;
    const QPoint global = event->globalPosition().toPoint();
    if (!m_moved && (global - m_pressGlobal).manhattanLength() <= 3)
        return;
    m_moved = true;
    const int dy = global.y() - m_lastGlobal.y();
    m_lastGlobal = global;
    const double top = y() + dy;
    if (top < m_minY || top > m_originY) {
        // Pushed past either end: the pan is cancelled and decides at once.
        endPan();
        doEndAnimationToOriginLocation(top > m_startY);
        return;
    }
    move(0, int(std::lround(top)));
}

void TravelAnimationView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (!m_panning)
        return;
    if (!m_moved) {
        // A tap: on the handle it opens or closes the drawer; elsewhere it does nothing.
        endPan();
        if (m_pressedHandle && m_handle->geometry().contains(event->position().toPoint()))
            topViewTap();
        return;
    }
    const double top = y();
    endPan();
    // A drag that ends lower than it began closes the drawer; any other opens it.
    doEndAnimationToOriginLocation(top > m_startY);
}

void TravelAnimationView::endPan()
{
    m_panning = false;
}

#include "moc_TravelAnimationView.cpp"
