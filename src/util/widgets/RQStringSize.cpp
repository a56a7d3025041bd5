#include "RQStringSize.h"

#include "RQScreen.h"
#include "RQThreadLocal.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>
#include <cmath>

namespace {

// One measurement asked for: lists measure the same labels and values for row after row.
struct StringSizeKey
{
    QString text;
    QFont font;
    double width;
    double heightLimit;
    int wrap;
    bool operator==(const StringSizeKey &other) const
    {
        return width == other.width && heightLimit == other.heightLimit && wrap == other.wrap && text == other.text
            && font == other.font;
    }
};

size_t qHash(const StringSizeKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.text, key.font, key.width, key.heightLimit, key.wrap);
}

QSizeF measureLayout(const QString &text, const QFont &font, double width, double heightLimit, QTextOption::WrapMode wrap);

QSizeF layoutSize(const QString &text, const QFont &font, double width, double heightLimit, QTextOption::WrapMode wrap)
{
    if (text.isEmpty())
        return QSizeF(0, 0);
    // Laying a text out costs far more than looking it up. Per thread (text may be measured off
    // the GUI thread), and started afresh when full rather than growing without end.
    static RQThreadLocal<QHash<StringSizeKey, QSizeF>> measuredPerThread;
    QHash<StringSizeKey, QSizeF> &measured = measuredPerThread.local();
    StringSizeKey key{text, font, width, heightLimit, int(wrap)};
    if (const auto found = measured.constFind(key); found != measured.constEnd())
        return found.value();
    const QSizeF size = measureLayout(text, font, width, heightLimit, wrap);
    if (measured.size() >= 4096)
        measured.clear();
    measured.insert(std::move(key), size);
    return size;
}

// The text as the layout takes it: each line end a line separator.
QString withLineSeparators(const QString &text)
{
    QString laidOut = text;
    laidOut.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
    laidOut.replace(QLatin1Char('\n'), QChar::LineSeparator);
    laidOut.replace(QLatin1Char('\r'), QChar::LineSeparator);
    return laidOut;
}

QSizeF measureLayout(const QString &text, const QFont &font, double width, double heightLimit, QTextOption::WrapMode wrap)
{
    QTextLayout layout(withLineSeparators(text), font);
    QTextOption option(Qt::AlignLeft);
    const bool unlimited = width >= RQStringSize::kUnlimited;
    option.setWrapMode(unlimited ? QTextOption::NoWrap : wrap);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    double height = 0;
    double widest = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The text engine's fixed-point widths overflow far below the "unlimited" width.
        line.setLineWidth(unlimited ? 1.0e6 : width);
        line.setLeadingIncluded(true);
        line.setPosition(QPointF(0, height));
        if (height > 0 && height + line.height() > heightLimit)
            break;
        height += line.height();
        widest = qMax(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    return QSizeF(widest, height);
}

} // namespace

QSizeF RQStringSize::textSizeWithFont(const QString &text, const QFont &font, double width)
{
    return layoutSize(text, font, width, kUnlimited, QTextOption::WrapAtWordBoundaryOrAnywhere);
}

QSizeF RQStringSize::textSizeWithFont(const QString &text, const QFont &font)
{
    return textSizeWithFont(text, font, kUnlimited);
}

double RQStringSize::widthWithFont(const QString &text, const QFont &font)
{
    return textSizeWithFont(text, font, kUnlimited).width();
}

double RQStringSize::heightWithFont(const QString &text, const QFont &font, double width)
{
    return textSizeWithFont(text, font, width).height();
}

QSizeF RQStringSize::sizeWithFont(const QString &text, const QFont &font, RQLineBreakMode mode)
{
    Q_UNUSED(mode); // without a width limit nothing is broken or cut
    return textSizeWithFont(text, font, kUnlimited);
}

QSizeF RQStringSize::sizeFromString(const QString &text, const QFont &font, double width)
{
    if (text.isNull())
        return QSizeF(0, 0);
    const double limit = width > 1.0 ? width : RQScreen::mainScreenBounds().width() * width;
    return layoutSize(text, font, limit, 10000.0, QTextOption::WrapAtWordBoundaryOrAnywhere);
}

QString RQStringSize::truncatedToSize(const QString &text, const QFont &font, double width, double height)
{
    if (text.isEmpty() || width <= 0 || heightWithFont(text, font, width) <= height)
        return text;
    const QString laidOut = withLineSeparators(text);
    QTextLayout layout(laidOut, font);
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    qsizetype lastStart = 0;
    double bottom = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setLeadingIncluded(true);
        if (!lines.isEmpty() && bottom + line.height() > height)
            break;
        bottom += line.height();
        lastStart = line.textStart();
        lines << laidOut.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    // The last line shown takes the rest of the text, cut at the width with the ellipsis.
    QString rest = laidOut.mid(lastStart);
    rest.replace(QChar::LineSeparator, QLatin1Char(' '));
    const QFontMetricsF metrics(font);
    const QString ellipsis(QChar(0x2026));
    QString last = metrics.elidedText(rest, Qt::ElideRight, width);
    if (!last.endsWith(ellipsis)) {
        last = rest.trimmed();
        while (!last.isEmpty() && metrics.horizontalAdvance(last + ellipsis) > width)
            last.chop(1);
        last += ellipsis;
    }
    lines.last() = last;
    for (QString &line : lines) {
        line.remove(QChar::LineSeparator);
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
    }
    return lines.join(QLatin1Char('\n'));
}

void RQStringSize::textDrawInRect(QPainter *painter, const QString &text, const QRectF &rect, const QFont &font,
                                  RQLineBreakMode mode, Qt::Alignment alignment)
{
    if (!painter || text.isEmpty())
        return;
    painter->save();
    painter->setFont(font);
    int flags = int(alignment);
    QString shown = text;
    switch (mode) {
    case RQLineBreakMode::WordWrapping:
        flags |= Qt::TextWordWrap;
        break;
    case RQLineBreakMode::CharWrapping:
        flags |= Qt::TextWrapAnywhere;
        break;
    case RQLineBreakMode::Clipping:
        break;
    case RQLineBreakMode::TruncatingHead:
        shown = QFontMetricsF(font).elidedText(text, Qt::ElideLeft, rect.width());
        break;
    case RQLineBreakMode::TruncatingTail:
        shown = QFontMetricsF(font).elidedText(text, Qt::ElideRight, rect.width());
        break;
    case RQLineBreakMode::TruncatingMiddle:
        shown = QFontMetricsF(font).elidedText(text, Qt::ElideMiddle, rect.width());
        break;
    }
    painter->setClipRect(rect, Qt::IntersectClip);
    painter->drawText(rect, flags, shown);
    painter->restore();
}
