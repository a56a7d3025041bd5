/*
 * Measures, recolours and adds click handling to labels that the caller owns, keeping what it
 * needs on the label itself. Colouring a range turns the label's text into HTML, so the plain text
 * is stored beside it in a dynamic property, and measuring and later colouring read that copy
 * through plainText. Clicks go through an event filter that is a child of the label and goes away
 * with it.
 */
#include "RQLabelExtension.h"

#include "RQAttributedString.h"
#include "RQStringSize.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

namespace {

const char *const kPlainTextProperty = "tvxPlainText";

class LabelClickFilter : public QObject
{
public:
    explicit LabelClickFilter(QLabel *label) : QObject(label)
    {
        setObjectName(QStringLiteral("tvxLabelClickFilter"));
        label->installEventFilter(this);
    }
    std::function<void()> block;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress && block) {
            auto *label = static_cast<QLabel *>(watched);
            if (label->testAttribute(Qt::WA_TransparentForMouseEvents))
                return false;
            block();
            return true;
        }
        return false;
    }
};

} // namespace

QString RQLabelExtension::plainText(const QLabel *label)
{
    if (!label)
        return QString();
    const QVariant plain = label->property(kPlainTextProperty);
    // The stored copy counts only while the label shows rich text. Once
    // setRemoveEndNewLineCharText has switched the label to plain text, a leftover copy is ignored
    // and text() is read.
    if (plain.isValid() && label->textFormat() == Qt::RichText)
        return plain.toString();
    return label->text();
}

double RQLabelExtension::textHeightForWidth(const QLabel *label, double width)
{
    return label ? RQStringSize::heightWithFont(plainText(label), label->font(), width) : 0;
}

double RQLabelExtension::textHeight(const QLabel *label)
{
    return label ? textHeightForWidth(label, label->width()) : 0;
}

double RQLabelExtension::textWidth(const QLabel *label)
{
    return label ? RQStringSize::widthWithFont(plainText(label), label->font()) : 0;
}

void RQLabelExtension::setRemoveEndNewLineCharText(QLabel *label, const QString &text)
{
    if (!label)
        return;
    QString trimmed = text;
    while (trimmed.endsWith(QLatin1Char('\n')) || trimmed.endsWith(QLatin1Char('\r')))
        trimmed.chop(1);
    label->setTextFormat(Qt::PlainText);
    label->setText(trimmed);
}

void RQLabelExtension::attributedTextAtRange(QLabel *label, qsizetype start, qsizetype length, const QColor &color)
{
    if (label)
        attributedTextAtRange(label, start, length, color, label->font());
}

void RQLabelExtension::attributedTextAtRange(QLabel *label, qsizetype start, qsizetype length, const QColor &color, const QFont &font)
{
    if (!label)
        return;
    // Starting again from the plain text means a second call replaces the earlier coloured range
    // instead of adding to it.
    const QString text = plainText(label);
    const auto attributed = RQAttributedString::attributedStringWithString(text, color, font, start, length);
    if (!attributed)
        return;
    label->setProperty(kPlainTextProperty, text);
    label->setTextFormat(Qt::RichText);
    label->setText(attributed->toHtml());
}

void RQLabelExtension::setLabelDidClickBlock(QLabel *label, std::function<void()> block)
{
    if (!label || !block)
        return;
    // The filter is found again by its object name, so a second call swaps the block instead of
    // stacking filters. The cast relies on no other direct child of the label using that name.
    auto *filter = static_cast<LabelClickFilter *>(label->findChild<QObject *>(QStringLiteral("tvxLabelClickFilter"), Qt::FindDirectChildrenOnly));
    if (!filter)
        filter = new LabelClickFilter(label);
    filter->block = std::move(block);
}

void RQLabelExtension::setTextColor(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}
