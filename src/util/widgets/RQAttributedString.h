#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QTextCharFormat>
#include <optional>

// A text with formats on ranges (font, colour, underline...): the application's attributed
// text. Labels show it as rich text (toHtml) or it is drawn through a text document.
class RQAttributedString
{
public:
    struct Range
    {
        qsizetype start = 0;
        qsizetype length = 0;
        QTextCharFormat format;
    };

    RQAttributedString() = default;
    explicit RQAttributedString(const QString &text) : m_text(text) {}
    RQAttributedString(const QString &text, const QTextCharFormat &format);

    const QString &string() const { return m_text; }
    bool isEmpty() const { return m_text.isEmpty(); }
    const QList<Range> &ranges() const { return m_ranges; }

    // Sets the attributes on the range, replacing the attributes they name.
    void addAttributes(const QTextCharFormat &format, qsizetype start, qsizetype length);
    // The merged attributes in force at a position.
    QTextCharFormat formatAt(qsizetype position) const;
    // The text as HTML, for rich-text labels.
    QString toHtml() const;
    // Natural size (no width limit) or wrapped within a width.
    QSizeF size(double width = -1) const;

    // Attribute sets of a font and/or a foreground colour.
    static QTextCharFormat attributes(const std::optional<QFont> &font, const std::optional<QColor> &color = std::nullopt);
    static bool hasFont(const QTextCharFormat &format);
    static QFont fontOf(const QTextCharFormat &format);

    // The whole text; the whole-text attributes (the part attributes when none) set on it when
    // the part attributes carry a font; then the part attributes on the first occurrence of the
    // part text. No part attributes: the plain text.
    static RQAttributedString attributedStringOfString(const QString &whole, const QString &part,
                                                       const std::optional<QTextCharFormat> &partAttributes,
                                                       const std::optional<QTextCharFormat> &allAttributes);
    // As above with whole-text attributes of one font: the part's font, or the system font 14.
    static RQAttributedString attributedStringOfString(const QString &whole, const QString &part,
                                                       const std::optional<QTextCharFormat> &partAttributes);
    // Fonts default to the system font 14, colours to black.
    static RQAttributedString attributedStringWithHighlightText(const QString &whole, const QString &highlight,
                                                                const std::optional<QFont> &highlightFont,
                                                                const std::optional<QColor> &highlightColor,
                                                                const std::optional<QFont> &textFont,
                                                                const std::optional<QColor> &textColor);
    // The placeholder of input fields: the font and the placeholder grey.
    static RQAttributedString getAttrPlaceholderWithText(const QString &text, const QFont &font);
    // The whole text with the colour and font on the range; nothing for an empty text.
    static std::optional<RQAttributedString> attributedStringWithString(const QString &text, const QColor &color,
                                                                        const QFont &font, qsizetype start,
                                                                        qsizetype length);

private:
    QString m_text;
    QList<Range> m_ranges;
};
