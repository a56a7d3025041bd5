/*
 * Keeps the vertical and horizontal alignment apart and joins them into QLabel's single alignment
 * value. Both setters store their half and go through applyAlignment, so an alignment set directly
 * on QLabel is replaced at the next call of either.
 */
#include "RQLabel.h"

#include <QFontMetricsF>
#include <cmath>

RQLabel::RQLabel(QWidget *parent) : QLabel(parent)
{
    applyAlignment();
}

RQLabel *RQLabel::xibView(QWidget *parent)
{
    auto *label = new RQLabel(parent);
    label->setVerticalAlignment(VerticalAlignmentTop);
    return label;
}

void RQLabel::setVerticalAlignment(quint64 alignment)
{
    m_verticalAlignment = alignment;
    applyAlignment();
    update();
}

void RQLabel::setHorizontalAlignment(Qt::Alignment alignment)
{
    // The mask drops vertical flags, which would otherwise mix with those added in applyAlignment.
    m_horizontal = alignment & Qt::AlignHorizontal_Mask;
    applyAlignment();
}

void RQLabel::applyAlignment()
{
    Qt::Alignment vertical = Qt::AlignVCenter;
    if (m_verticalAlignment == VerticalAlignmentTop)
        vertical = Qt::AlignTop;
    else if (m_verticalAlignment == VerticalAlignmentBottom)
        vertical = Qt::AlignBottom;
    setAlignment(m_horizontal | vertical);
}

// A numberOfLines of 0 or less sets no line limit. In bounds at y 0 and 100 high, text 20 high
// starts at 0, 40 or 80 for top, middle or bottom.
QRect RQLabel::textRectForBounds(const QRect &bounds, int numberOfLines) const
{
    const QFontMetricsF metrics(font());
    const int flags = int(wordWrap() ? Qt::TextWordWrap : 0);
    QRectF text = metrics.boundingRect(QRectF(bounds), flags, this->text());
    if (numberOfLines > 0)
        text.setHeight(std::min(text.height(), numberOfLines * metrics.lineSpacing()));
    // Capped before y is worked out, so tall text never starts above the bounds.
    text.setHeight(std::min(text.height(), double(bounds.height())));
    double y = bounds.y() + (bounds.height() - text.height()) / 2;
    if (m_verticalAlignment == VerticalAlignmentTop)
        y = bounds.y();
    else if (m_verticalAlignment == VerticalAlignmentBottom)
        y = bounds.y() + bounds.height() - text.height();
    return QRect(bounds.x(), int(std::lround(y)), bounds.width(), int(std::ceil(text.height())));
}

#include "moc_RQLabel.cpp"
