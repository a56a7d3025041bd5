#include "RQAttributedString.h"

#include "RQColor.h"
#include "RQFont.h"

#include <QAbstractTextDocumentLayout>
#include <QTextCursor>
#include <QTextDocument>

RQAttributedString::RQAttributedString(const QString &text, const QTextCharFormat &format)
    : m_text(text)
{
    addAttributes(format, 0, text.size());
}

void RQAttributedString::addAttributes(const QTextCharFormat &format, qsizetype start, qsizetype length)
{
    start = qBound<qsizetype>(0, start, m_text.size());
    length = qBound<qsizetype>(0, length, m_text.size() - start);
    if (length == 0 || !format.isValid())
        return;
    m_ranges.append(Range{start, length, format});
}

QTextCharFormat RQAttributedString::formatAt(qsizetype position) const
{
    QTextCharFormat merged;
    for (const Range &range : m_ranges) {
        if (position >= range.start && position < range.start + range.length)
            merged.merge(range.format);
    }
    return merged;
}

namespace {

void fill(QTextDocument &document, const RQAttributedString &text)
{
    document.setDocumentMargin(0);
    QTextCursor cursor(&document);
    cursor.insertText(text.string());
    for (const RQAttributedString::Range &range : text.ranges()) {
        cursor.setPosition(int(range.start));
        cursor.setPosition(int(range.start + range.length), QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(range.format);
    }
}

} // namespace

QString RQAttributedString::toHtml() const
{
    QTextDocument document;
    fill(document, *this);
    return document.toHtml();
}

QSizeF RQAttributedString::size(double width) const
{
    if (m_text.isEmpty())
        return QSizeF(0, 0);
    QTextDocument document;
    fill(document, *this);
    if (width > 0) {
        document.setTextWidth(width);
        return QSizeF(document.idealWidth(), document.size().height());
    }
    return document.documentLayout()->documentSize();
}

QTextCharFormat RQAttributedString::attributes(const std::optional<QFont> &font, const std::optional<QColor> &color)
{
    QTextCharFormat format;
    if (font)
        format.setFont(*font, QTextCharFormat::FontPropertiesAll);
    if (color)
        format.setForeground(*color);
    return format;
}

bool RQAttributedString::hasFont(const QTextCharFormat &format)
{
    return format.hasProperty(QTextFormat::FontPointSize) || format.hasProperty(QTextFormat::FontPixelSize)
        || format.hasProperty(QTextFormat::FontFamilies);
}

QFont RQAttributedString::fontOf(const QTextCharFormat &format)
{
    return format.font();
}

RQAttributedString RQAttributedString::attributedStringOfString(const QString &whole, const QString &part,
                                                                const std::optional<QTextCharFormat> &partAttributes,
                                                                const std::optional<QTextCharFormat> &allAttributes)
{
    RQAttributedString result(whole);
    if (!partAttributes)
        return result;
    const QTextCharFormat all = allAttributes ? *allAttributes : *partAttributes;
    if (hasFont(*partAttributes))
        result.addAttributes(all, 0, whole.size());
    if (!part.isEmpty()) {
        const qsizetype at = whole.indexOf(part);
        if (at >= 0)
            result.addAttributes(*partAttributes, at, part.size());
    }
    return result;
}

RQAttributedString RQAttributedString::attributedStringOfString(const QString &whole, const QString &part,
                                                                const std::optional<QTextCharFormat> &partAttributes)
{
    const QFont font = partAttributes && hasFont(*partAttributes) ? partAttributes->font() : RQFont::systemFontOfSize(14);
    return attributedStringOfString(whole, part, partAttributes, attributes(font));
}

RQAttributedString RQAttributedString::attributedStringWithHighlightText(const QString &whole, const QString &highlight,
                                                                         const std::optional<QFont> &highlightFont,
                                                                         const std::optional<QColor> &highlightColor,
                                                                         const std::optional<QFont> &textFont,
                                                                         const std::optional<QColor> &textColor)
{
    const QFont defaultFont = RQFont::systemFontOfSize(14);
    const QColor black = RQColor::blackColor();
    return attributedStringOfString(whole, highlight,
                                    attributes(highlightFont.value_or(defaultFont), highlightColor.value_or(black)),
                                    attributes(textFont.value_or(defaultFont), textColor.value_or(black)));
}

RQAttributedString RQAttributedString::getAttrPlaceholderWithText(const QString &text, const QFont &font)
{
    return RQAttributedString(text, attributes(font, RQColor::ordinaryMiddlingColor()));
}

std::optional<RQAttributedString> RQAttributedString::attributedStringWithString(const QString &text, const QColor &color,
                                                                                 const QFont &font, qsizetype start,
                                                                                 qsizetype length)
{
    if (text.isEmpty())
        return std::nullopt;
    RQAttributedString result(text);
    result.addAttributes(attributes(font, color), start, length);
    return result;
}
