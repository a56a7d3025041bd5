#include "RQHUDView.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <algorithm>

namespace {
double g_durationScale = 1.0;
constexpr int kIconSide = 28;
constexpr int kMaxTextWidth = 200;
constexpr int kPadding = 16;
}

RQHUDView::RQHUDView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RQProgressHUB"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    m_dismissTimer.setSingleShot(true);
    connect(&m_dismissTimer, &QTimer::timeout, this, &RQHUDView::dismiss);
    m_spin = new QVariantAnimation(this);
    m_spin->setStartValue(0.0);
    m_spin->setEndValue(360.0);
    m_spin->setDuration(1000);
    m_spin->setLoopCount(-1);
    connect(m_spin, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_spinAngle = v.toReal();
        update();
    });
    hide();
}

void RQHUDView::setDurationScale(double scale)
{
    g_durationScale = scale;
}

double RQHUDView::durationScale()
{
    return g_durationScale;
}

int RQHUDView::displayDurationMs(const QString &text)
{
    const double seconds = std::clamp(text.size() * 0.06 + 0.5, 1.5, 5.0);
    return static_cast<int>(seconds * 1000 * g_durationScale);
}

void RQHUDView::showInWindow(QWidget *window, Mode mode, const QString &text, int maskType)
{
    if (parentWidget() != window) {
        if (parentWidget())
            parentWidget()->removeEventFilter(this);
        setParent(window);
        if (window)
            window->installEventFilter(this);
        else {
            // Alone, the HUD is a small see-through window of its own.
            setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool);
            setAttribute(Qt::WA_TranslucentBackground);
        }
    }
    m_mode = mode;
    m_text = text;
    m_maskType = maskType;
    m_showing = true;
    // Pass-through HUDs take no touches at all; blocking ones swallow every touch of the window.
    setAttribute(Qt::WA_TransparentForMouseEvents, maskType != MaskClear);
    followWindow();
    show();
    raise();
    if (mode == Spinner) {
        m_dismissTimer.stop();
        if (m_spin->state() != QAbstractAnimation::Running)
            m_spin->start();
    } else {
        m_spin->stop();
        m_dismissTimer.start(displayDurationMs(text));
    }
    update();
}

void RQHUDView::dismiss()
{
    m_dismissTimer.stop();
    m_spin->stop();
    m_showing = false;
    hide();
}

void RQHUDView::followWindow()
{
    if (parentWidget()) {
        setGeometry(parentWidget()->rect());
    } else {
        resize(boxSize() + QSize(2, 2));
    }
}

bool RQHUDView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        followWindow();
    // A child added later (a pushed screen) must not cover the HUD.
    if (watched == parentWidget() && event->type() == QEvent::ChildAdded && m_showing)
        QMetaObject::invokeMethod(this, [this] { if (m_showing) { raise(); update(); } }, Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}

void RQHUDView::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void RQHUDView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

void RQHUDView::setBackgroundColor(const QColor &color)
{
    m_background = color;
    update();
}

void RQHUDView::setForegroundColor(const QColor &color)
{
    m_foreground = color;
    update();
}

QSize RQHUDView::boxSize() const
{
    QFont f = font();
    f.setPixelSize(15);
    const QFontMetrics metrics(f);
    QRect textRect;
    if (!m_text.isEmpty())
        textRect = metrics.boundingRect(QRect(0, 0, kMaxTextWidth, 1000), Qt::AlignHCenter | Qt::TextWordWrap, m_text);
    const int width = std::max({100, textRect.width() + 2 * kPadding, kIconSide + 2 * kPadding});
    const int height = kPadding + kIconSide + (m_text.isEmpty() ? 0 : 8 + textRect.height()) + kPadding;
    return QSize(width, std::max(height, 100));
}

QRect RQHUDView::boxRect() const
{
    QRect box(QPoint(0, 0), boxSize());
    box.moveCenter(rect().center());
    // An open alert (the overlays carrying the alert tag) stays readable: the box goes below its
    // card, or above it when there is no room below.
    const QWidget *window = parentWidget();
    if (!window)
        return box;
    QRect card;
    for (const QWidget *overlay : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (overlay == this || !overlay->isVisible() || overlay->property("tag").toLongLong() != kAlertOverlayTag)
            continue;
        for (const QWidget *content : overlay->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (content->isVisible() && content->geometry() != overlay->rect())
                card |= content->geometry().translated(overlay->pos());
        }
    }
    if (card.isEmpty() || !card.intersects(box))
        return box;
    constexpr int kGap = 12;
    if (card.bottom() + kGap + box.height() <= height() - kGap)
        box.moveTop(card.bottom() + kGap);
    else if (card.top() - kGap - box.height() >= kGap)
        box.moveBottom(card.top() - kGap);
    return box;
}

void RQHUDView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect box = boxRect();
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_background);
    painter.drawRoundedRect(box, 14, 14);

    const int top = m_text.isEmpty() ? box.center().y() - kIconSide / 2 : box.top() + kPadding;
    const QRectF icon(box.center().x() - kIconSide / 2.0, top, kIconSide, kIconSide);
    QPen pen(m_foreground, 2.5);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    switch (m_mode) {
    case Spinner:
        painter.drawArc(icon.adjusted(2, 2, -2, -2), static_cast<int>(-m_spinAngle * 16), 270 * 16);
        break;
    case Info:
        painter.drawEllipse(icon.adjusted(2, 2, -2, -2));
        painter.drawLine(QPointF(icon.center().x(), icon.top() + 12), QPointF(icon.center().x(), icon.bottom() - 8));
        painter.drawPoint(QPointF(icon.center().x(), icon.top() + 8));
        break;
    case Success: {
        QPainterPath tick;
        tick.moveTo(icon.left() + 5, icon.center().y());
        tick.lineTo(icon.left() + 11, icon.bottom() - 7);
        tick.lineTo(icon.right() - 4, icon.top() + 7);
        painter.drawPath(tick);
        break;
    }
    case Error:
        painter.drawLine(icon.topLeft() + QPointF(6, 6), icon.bottomRight() - QPointF(6, 6));
        painter.drawLine(icon.topRight() + QPointF(-6, 6), icon.bottomLeft() + QPointF(6, -6));
        break;
    }
    if (!m_text.isEmpty()) {
        QFont f = font();
        f.setPixelSize(15);
        painter.setFont(f);
        painter.setPen(m_foreground);
        const QRect textArea(box.left() + kPadding, static_cast<int>(icon.bottom()) + 8, box.width() - 2 * kPadding,
                             box.bottom() - kPadding - static_cast<int>(icon.bottom()) - 8);
        painter.drawText(textArea, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, m_text);
    }
}

#include "moc_RQHUDView.cpp"
