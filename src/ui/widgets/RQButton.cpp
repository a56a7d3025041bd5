/*
 * Keeps a normal and a highlight set of colours, both filled from the style number, and paints the
 * one the mode selects. The mouse handlers only switch the mode, while a change of the enabled
 * state runs setStyle again, so the disabled colours come and go with it.
 */
#include "RQButton.h"

#include "RQClock.h"
#include "RQColor.h"
#include "RQFont.h"

#include <QEvent>
#include <QMouseEvent>

RQButton::RQButton(QWidget *parent)
    : RQBaseButton(parent)
{
    initButtonParam();
}

void RQButton::initButtonParam()
{
    setCornerRadius(4);
    setBorderWidth(1);
    setMasksToBounds(true);
    // This value is neither 0 nor 1, so the repaint inside setStyle paints nothing and
    // setControlStateMode(0) below counts as a change that paints the new colours.
    m_mode = ~quint64(0);
    setStyle(2);
    setControlStateMode(0);
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
}

RQButton *RQButton::buttonWithStyle(quint64 style, QWidget *parent)
{
    auto *button = new RQButton(parent);
    button->setStyle(style);
    return button;
}

void RQButton::setStyle(quint64 style)
{
    m_style = style;
    struct Row
    {
        QColor border, highlightBorder, fill, highlightFill;
        QFont font;
        QColor title, highlightTitle;
    };
    auto row = [](quint64 s) -> Row {
        const QColor clear = RQColor::clearColor();
        const QColor white = RQColor::whiteColor();
        switch (s) {
        case 0:
            return {RQColor::navigationBarColor(), RQColor::navigationBarDarkColor(), RQColor::navigationBarColor(),
                    RQColor::navigationBarDarkColor(), RQFont::systemFontOfSize(15), white, white};
        case 1:
            return {RQColor::navigationBarColor(), clear, clear, RQColor::navigationBarColor(), RQFont::systemFontOfSize(15),
                    RQColor::navigationBarColor(), white};
        case 2:
            return {RQColor::orangeNormalColor(), RQColor::orangeFillColor(), RQColor::orangeNormalColor(),
                    RQColor::orangeFillColor(), RQFont::UIFontOfSize(17), white, white};
        case 3:
            return {RQColor::orangeFillColor(), RQColor::orangeFillColor(), white, white, RQFont::systemFontOfSize(15),
                    RQColor::orangeFillColor(), RQColor::orangeFillColor()};
        case 4:
            return {RQColor::lightGrayColor(), RQColor::lightGrayColor(), clear, RQColor::lightGrayColor(),
                    RQFont::systemFontOfSize(15), RQColor::grayColor(), RQColor::grayColor()};
        case 5:
            return {clear, clear, clear, clear, RQFont::systemFontOfSize(12), RQColor::grayColor(), RQColor::grayColor()};
        default: // 6
            return {clear, clear, clear, clear, RQFont::systemFontOfSize(12), RQColor::blackColor(), RQColor::blackColor()};
        }
    };
    auto apply = [this](const Row &r) {
        m_borderColor = r.border;
        m_highlightBorderColor = r.highlightBorder;
        m_fillColor = r.fill;
        m_highlightFillColor = r.highlightFill;
        setTitleFont(r.font);
        m_titleColor = r.title;
        m_highlightTitleColor = r.highlightTitle;
    };
    if (isEnabled()) {
        // Style 5 is missing here because it is applied further down in either enabled state. On
        // an enabled button, a style above 6 leaves the colours and font as they were.
        if (style <= 4 || style == 6)
            apply(row(style));
    } else {
        // Only colours are replaced here, not the title font. A style set while the button is
        // disabled gets its font once enabling runs setStyle again.
        const QColor weak = RQColor::ordinaryWeakColor();
        m_borderColor = m_highlightBorderColor = m_fillColor = m_highlightFillColor = weak;
        m_titleColor = m_highlightTitleColor = RQColor::whiteColor();
    }
    // Must follow the disabled branch: it overwrites the weak colours, so style 5 looks the same
    // enabled or disabled.
    if (style == 5)
        apply(row(5));
    updateDisplayColor();
}

void RQButton::setTitle(const QString &title)
{
    RQBaseButton::setTitle(title, Normal);
}

void RQButton::setTitle(const QString &title, const QPixmap &image)
{
    RQBaseButton::setTitle(title, Normal);
    setImage(image, Normal);
}

void RQButton::setControlStateMode(quint64 mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    updateDisplayColor();
}

void RQButton::updateDisplayColor()
{
    if (m_mode == 1) {
        setBorderColor(m_highlightBorderColor);
        setFillColor(m_highlightFillColor);
        setTitleColor(m_highlightTitleColor, Normal);
    } else if (m_mode == 0) {
        setBorderColor(m_borderColor);
        setFillColor(m_fillColor);
        setTitleColor(m_titleColor, Normal);
    }
}

void RQButton::changeEvent(QEvent *event)
{
    RQBaseButton::changeEvent(event);
    // Qt sends this event after the flag has changed, so isEnabled() in setStyle already gives the
    // new value.
    if (event->type() == QEvent::EnabledChange)
        setStyle(m_style);
}

void RQButton::mousePressEvent(QMouseEvent *event)
{
    const double now = RQClock::timeIntervalSince1970();
    const double distance = qAbs(now - m_lastestPressTime);
    // Stored for swallowed presses too, so quick taps prolong the pause: of presses at 10.0, 10.15
    // and 10.3 s only the first gets through. The absolute difference above lets a press pass when
    // the clock has been set back by 0.2 s or more.
    m_lastestPressTime = now;
    if (distance < 0.2) {
        event->accept();
        return;
    }
    RQBaseButton::mousePressEvent(event);
    setControlStateMode(1);
}

void RQButton::mouseMoveEvent(QMouseEvent *event)
{
    RQBaseButton::mouseMoveEvent(event);
    // Read after the base class has handled the move. A state other than 0 or 1 is stored as the
    // mode but leaves the last colours in place.
    const quint64 state = currentState();
    if (state != m_mode)
        setControlStateMode(state);
}

void RQButton::mouseReleaseEvent(QMouseEvent *event)
{
    RQBaseButton::mouseReleaseEvent(event);
    setControlStateMode(0);
}

#include "moc_RQButton.cpp"
