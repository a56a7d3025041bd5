/*
 * Paints a rounded background under QLabel's text and picks its colour from the text, the
 * highlight and the style. updateStyle makes that choice and runs again on highlighting, enabling,
 * resizing and centred fitting. The fitting methods measure the text and then move the badge
 * around the edge or centre they keep.
 */
#include "RQColorLabel.h"

#include "RQColor.h"
#include "RQStringSize.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

RQColorLabel::RQColorLabel(QWidget *parent) : QLabel(parent)
{
    initialize();
}

RQColorLabel::RQColorLabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    initialize();
}

void RQColorLabel::initialize()
{
    setAlignment(Qt::AlignCenter);
    m_background = RQColor::clearColor();
    updateStyle();
}

void RQColorLabel::setHighlighted(bool highlighted)
{
    m_highlighted = highlighted;
    updateStyle();
}

void RQColorLabel::setBackgroundColor(const QColor &color)
{
    m_background = color;
    update();
}

// Empty text wins over everything, then the highlight, then the style; a style other than 0 or 1
// keeps the current background. A colour given to setBackgroundColor lasts only until a run of
// this method picks another.
void RQColorLabel::updateStyle()
{
    if (text().isEmpty()) {
        m_background = RQColor::clearColor();
        update();
        return;
    }
    if (m_highlighted)
        m_background = QColor(207, 207, 207);
    else if (m_style == 0)
        m_background = QColor(252, 153, 46);
    else if (m_style == 1)
        m_background = QColor(195, 195, 195);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, RQColor::whiteColor());
    setPalette(p);
    update();
}

QSize RQColorLabel::fittedSize() const
{
    const QSizeF text = RQStringSize::textSizeWithFont(this->text(), font());
    // Rounded up before the padding is added: text of 30.2 by 14.5 gives 41 by 19.
    return QSize(int(std::ceil(text.width())) + 10, int(std::ceil(text.height())) + 4);
}

void RQColorLabel::sizeToFit()
{
    sizeToFitLayoutCenter();
}

void RQColorLabel::sizeToFitLayoutCenter()
{
    updateStyle();
    // Taken before the resize. A badge at x 10 and 50 wide has its centre at 35; fitted to 41 wide
    // it moves to 14.5, rounded to 15.
    const QPointF centre = QRectF(geometry()).center();
    const QSize size = fittedSize();
    setGeometry(int(std::lround(centre.x() - size.width() / 2.0)), int(std::lround(centre.y() - size.height() / 2.0)),
                size.width(), size.height());
}

void RQColorLabel::sizeToFitLayoutLeft()
{
    const double middle = QRectF(geometry()).center().y();
    const QSize size = fittedSize();
    setGeometry(x(), int(std::lround(middle - size.height() / 2.0)), size.width(), size.height());
}

void RQColorLabel::sizeToFitLayoutRight()
{
    const double middle = QRectF(geometry()).center().y();
    // Not QRect::right(), which is one less than x plus width.
    const int right = x() + width();
    const QSize size = fittedSize();
    setGeometry(right - size.width(), int(std::lround(middle - size.height() / 2.0)), size.width(), size.height());
}

void RQColorLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    // updateStyle sets the palette, which itself sends a change event; reacting to the enabled
    // change alone avoids a loop.
    if (event->type() == QEvent::EnabledChange)
        updateStyle();
}

void RQColorLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    updateStyle();
}

void RQColorLabel::setCornerRadius(double radius)
{
    m_cornerRadius = radius;
    update();
}

void RQColorLabel::paintEvent(QPaintEvent *event)
{
    // The painter lives in this block so that it has ended before QLabel paints the text on top.
    if (m_background.alpha() > 0) {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), m_cornerRadius, m_cornerRadius);
        painter.fillPath(path, m_background);
    }
    QLabel::paintEvent(event);
}

#include "moc_RQColorLabel.cpp"
