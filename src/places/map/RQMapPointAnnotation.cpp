#include "RQMapPointAnnotation.h"

#include "RQFont.h"

#include <QFontMetrics>
#include <QRect>
#include <algorithm>

namespace {

// A name tag: its text this far from the sides and, on more lines, from the top and bottom; the
// tip under the body.
constexpr int kNameTagPadding = 8;
constexpr int kNameTagBodyHeight = 35;
constexpr int kNameTagTipHeight = 10;

QRect nameTagTextBounds(const QString &text)
{
    const QFontMetrics metrics(RQMapPointAnnotation::tagFont(RQMapPointAnnotation::NameTag));
    const int room = RQMapPointAnnotation::kNameTagMaxWidth - 2 * kNameTagPadding;
    return metrics.boundingRect(QRect(0, 0, room, 10000), Qt::AlignCenter | Qt::TextWordWrap | Qt::TextWrapAnywhere, text);
}

} // namespace

QFont RQMapPointAnnotation::tagFont(Style style)
{
    return style == PriceTag ? RQFont::UIFontSizeOften2() : RQFont::systemFontOfSize(13);
}

QFont RQMapPointAnnotation::bubbleFont(Style style, qsizetype line)
{
    // A hotel's bubble: its name, then its stars and address.
    if (style == PriceTag)
        return line == 0 ? RQFont::UIFontSizeOften1() : RQFont::UIFontSizeOften3();
    return line == 0 ? RQFont::boldSystemFontOfSize(14) : RQFont::systemFontOfSize(12);
}

QRect RQMapPointAnnotation::tagTextRect() const
{
    if (style == PriceTag)
        return QRect(4, 0, 66, 30);
    const QSize size = pictureSize();
    return QRect(kNameTagPadding, 0, size.width() - 2 * kNameTagPadding, size.height() - kNameTagTipHeight);
}

QSize RQMapPointAnnotation::pictureSize() const
{
    switch (style) {
    case PriceTag:
        return QSize(74, 35);
    case NameTag: {
        // The whole name shows: the tag widens with it, and past its widest the name wraps.
        const QRect text = nameTagTextBounds(tagText);
        const bool wraps = QFontMetrics(tagFont(NameTag)).horizontalAdvance(tagText) > kNameTagMaxWidth - 2 * kNameTagPadding;
        const int width = wraps ? kNameTagMaxWidth : std::max(110, text.width() + 2 * kNameTagPadding);
        const int body = std::max(kNameTagBodyHeight, text.height() + kNameTagPadding);
        return QSize(width, body + kNameTagTipHeight);
    }
    case StartPin:
    case EndPin:
        return QSize(16, 28);
    case Destination:
        return QSize(16, 22);
    }
    return QSize(16, 28);
}

QString RQMapPointAnnotation::pictureName(Style style)
{
    switch (style) {
    case PriceTag:
    case NameTag:
        return QStringLiteral("tips");
    case StartPin:
        return QStringLiteral("loc_nav_start");
    case EndPin:
        return QStringLiteral("loc_nav_end");
    case Destination:
        return QStringLiteral("hotel_map_loc");
    }
    return QString();
}
