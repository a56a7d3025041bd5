#include "_XKeyboardNumberViewButton.h"

#include "RQColor.h"
#include "RQScreen.h"
#include "RQTapFilter.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
// The keypad's own key colours, as the phone's system keypad has them.
QColor keyColor(double r, double g, double b)
{
    return QColor::fromRgbF(float(r), float(g), float(b));
}
const QColor kWhiteKeyPressed = keyColor(0.82, 0.837, 0.863);
const QColor kGrayKey = keyColor(0.81, 0.837, 0.86);
const QColor kGrayKeyPad = keyColor(0.674, 0.70, 0.744);
const QColor kKeyShadowPad = keyColor(0.533, 0.541, 0.556);
const QColor kDoneKey = keyColor(0, 0.479, 1.0);
} // namespace

_XKeyboardNumberViewButton::_XKeyboardNumberViewButton(QWidget *parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // A key types like a keyboard key, so no tap of it is dropped as a repeat.
    RQTapFilter::exemptKey(this);
    m_delayTimer.setSingleShot(true);
    connect(&m_delayTimer, &QTimer::timeout, this, &_XKeyboardNumberViewButton::_beginContinuousPress);
    connect(&m_repeatTimer, &QTimer::timeout, this, &_XKeyboardNumberViewButton::_handleContinuousPressTimer);
    _buttonStyleDidChange();
}

_XKeyboardNumberViewButton *_XKeyboardNumberViewButton::keyboardButtonWithStyle(quint64 style, QWidget *parent)
{
    auto *button = new _XKeyboardNumberViewButton(parent);
    button->setStyle(style);
    return button;
}

void _XKeyboardNumberViewButton::setStyle(quint64 style)
{
    m_style = style;
    _buttonStyleDidChange();
}

void _XKeyboardNumberViewButton::setImage(const QImage &image)
{
    m_image = image;
    update();
}

void _XKeyboardNumberViewButton::_buttonStyleDidChange()
{
    m_controlColor = RQColor::blackColor();
    m_highlightedControlColor = RQColor::blackColor();
    switch (m_style) {
    case StyleWhite:
        m_fillColor = RQColor::whiteColor();
        m_highlightedFillColor = kWhiteKeyPressed;
        break;
    case StyleGray:
        m_fillColor = RQScreen::isPad() ? kGrayKeyPad : kGrayKey;
        m_highlightedFillColor = RQColor::whiteColor();
        break;
    case StyleDone:
        m_fillColor = kDoneKey;
        m_highlightedFillColor = RQColor::whiteColor();
        m_controlColor = RQColor::whiteColor();
        break;
    default:
        m_fillColor = QColor();
        m_highlightedFillColor = QColor();
        break;
    }
    // A tablet's keys are rounded and stand on a shadow one point below them.
    m_cornerRadius = RQScreen::isPad() ? 4 : 0;
    m_shadowColor = RQScreen::isPad() ? kKeyShadowPad : QColor();
    update();
}

QColor _XKeyboardNumberViewButton::currentBackgroundColor() const
{
    return (isDown() || isChecked()) ? m_highlightedFillColor : m_fillColor;
}

QColor _XKeyboardNumberViewButton::currentImageTint() const
{
    return (isDown() || isChecked()) ? m_controlColor : m_highlightedControlColor;
}

void _XKeyboardNumberViewButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor background = currentBackgroundColor();
    if (background.isValid() && m_cornerRadius > 0) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(background);
        painter.drawRoundedRect(QRectF(rect()), m_cornerRadius, m_cornerRadius);
    } else if (background.isValid()) {
        painter.fillRect(rect(), background);
    }
    if (!m_image.isNull()) {
        QImage tinted = m_image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QPainter tint(&tinted);
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(tinted.rect(), currentImageTint());
        tint.end();
        const QSizeF size = tinted.deviceIndependentSize();
        const QPointF origin((width() - size.width()) / 2, (height() - size.height()) / 2);
        painter.drawImage(QRectF(origin, size), tinted);
    }
    if (!text().isEmpty()) {
        // Pressed and selected titles are black whatever the style.
        painter.setPen((isDown() || isChecked()) ? RQColor::blackColor() : m_controlColor);
        painter.setFont(font());
        painter.drawText(rect(), Qt::AlignCenter, text());
    }
}

void _XKeyboardNumberViewButton::addTargetForContinuousPressWithTimeInterval(double seconds)
{
    m_interval = seconds;
}

void _XKeyboardNumberViewButton::mousePressEvent(QMouseEvent *event)
{
    QAbstractButton::mousePressEvent(event);
    m_tracking = isDown();
    if (m_tracking && m_interval > 0)
        m_delayTimer.start(int(2 * m_interval * 1000));
}

void _XKeyboardNumberViewButton::mouseReleaseEvent(QMouseEvent *event)
{
    m_tracking = false;
    _cancelContinousPressIfNeeded();
    QAbstractButton::mouseReleaseEvent(event);
}

void _XKeyboardNumberViewButton::cancelTracking()
{
    m_tracking = false;
    _cancelContinousPressIfNeeded();
    setDown(false);
}

void _XKeyboardNumberViewButton::_beginContinuousPress()
{
    if (!m_tracking || m_interval == 0)
        return;
    m_repeatTimer.start(int(m_interval * 1000));
}

void _XKeyboardNumberViewButton::_handleContinuousPressTimer()
{
    if (!m_tracking) {
        _cancelContinousPressIfNeeded();
        return;
    }
    emit valueChanged();
}

void _XKeyboardNumberViewButton::_cancelContinousPressIfNeeded()
{
    m_delayTimer.stop();
    m_repeatTimer.stop();
}

#include "moc__XKeyboardNumberViewButton.cpp"
