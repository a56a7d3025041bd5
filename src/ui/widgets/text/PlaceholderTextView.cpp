/*
 * Adds a placeholder and a length counter to a multi-line input by laying two labels over it. The
 * placeholder label is a child of the viewport, made on first need and shown only while the text
 * is empty; the counter is a child of the view itself, so it stays in the corner while the text
 * scrolls. Text changes and setText both lead to textChanged, which refreshes the two labels,
 * while a resize measures and places them again.
 */
#include "PlaceholderTextView.h"

#include "RQColor.h"
#include "RQFont.h"
#include "RQStringSize.h"
#include "XKeyboardInputAccessoryView.h"

#include <QLabel>
#include <QtMath>

namespace {
void setTextColor(QLabel *label, const QColor &color)
{
    // Inside the text view's viewport a label takes the typed-text role (Text) as its
    // foreground, so both roles carry the colour.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    label->setPalette(palette);
}

// Strips line breaks from both ends but leaves inner breaks and spaces: "\nReason\nmore\r\n"
// becomes "Reason\nmore". It works on a copy, so placeholder() still returns the text as it was
// set.
QString withoutOuterLineBreaks(QString text)
{
    while (!text.isEmpty() && (text.front() == QLatin1Char('\n') || text.front() == QLatin1Char('\r')))
        text.remove(0, 1);
    while (!text.isEmpty() && (text.back() == QLatin1Char('\n') || text.back() == QLatin1Char('\r')))
        text.chop(1);
    return text;
}
} // namespace

PlaceholderTextView::PlaceholderTextView(QWidget *parent) : RQTextView(parent)
{
    setup();
}

void PlaceholderTextView::setup()
{
    setFrameShape(QFrame::NoFrame);
    document()->setDocumentMargin(1);
    m_placeholderColor = RQColor::lightGrayColor();
    m_placeholder = QString(QLatin1String(""));
    m_placeholderFont = font();
    m_maxLength = 100;
    m_showWordCountLabel = false;
    wordCountLabel();
    setInputAccessoryView(XKeyboardInputAccessoryView::defaultKeyboardInputAccessoryView());
    // The signal is named through QPlainTextEdit because this class has a method of the same name
    // that hides it.
    connect(this, &QPlainTextEdit::textChanged, this, &PlaceholderTextView::textChanged);
}

void PlaceholderTextView::setPlaceholder(const QString &placeholder)
{
    m_placeholder = placeholder;
    drawPlaceholder();
}

void PlaceholderTextView::setPlaceholderColor(const QColor &color)
{
    m_placeholderColor = color;
    // Before the label exists the colour is only stored; drawPlaceholder applies it on creation.
    if (m_placeholderLabel)
        setTextColor(m_placeholderLabel, color);
}

void PlaceholderTextView::setPlaceholderFont(const QFont &font)
{
    m_placeholderFont = font;
    if (m_placeholderLabel)
        m_placeholderLabel->setFont(font);
    // The wrapped height depends on the font, so the label is measured again.
    drawPlaceholder();
}

void PlaceholderTextView::drawPlaceholder()
{
    if (!m_placeholder.isEmpty()) {
        if (!m_placeholderLabel) {
            auto *label = new QLabel(viewport());
            label->setObjectName(QStringLiteral("placeholderLabel"));
            label->setProperty("tag", kPlaceholderTag);
            label->setWordWrap(true);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setFont(m_placeholderFont);
            // Lets a press on the placeholder reach the viewport beneath, which places the cursor.
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
            setTextColor(label, m_placeholderColor);
            label->hide();
            m_placeholderLabel = label;
        }
        m_placeholderLabel->setText(withoutOuterLineBreaks(m_placeholder));
        const int width = viewport()->width();
        // The height comes from wrapping the current text at this width, so the text and font must
        // be set before this call.
        m_placeholderLabel->setGeometry(0, 2, width, m_placeholderLabel->heightForWidth(width));
        m_placeholderLabel->lower();
        m_placeholderLabel->setVisible(toPlainText().isEmpty());
    } else if (m_placeholderLabel) {
        m_placeholderLabel->hide();
    }
}

// Creates the label on first use, so callers go through this method instead of reading the member,
// which may be null.
QLabel *PlaceholderTextView::wordCountLabel()
{
    if (!m_wordCountLabel) {
        auto *label = new QLabel(this);
        label->setObjectName(QStringLiteral("wordCountLabel"));
        label->setFont(RQFont::systemFontOfSize(13));
        setTextColor(label, RQColor::colorFromHexCode(QStringLiteral("999999")));
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->hide();
        m_wordCountLabel = label;
    }
    return m_wordCountLabel;
}

void PlaceholderTextView::setShowWordCountLabel(bool show)
{
    m_showWordCountLabel = show;
    if (show) {
        updateWordCountLabelFrame();
        wordCountLabel()->show();
    } else {
        wordCountLabel()->hide();
    }
}

void PlaceholderTextView::setText(const QString &text)
{
    RQTextView::setText(text);
    // Refreshes directly, so the labels are right whether or not the base class emits its change
    // signal; this calls the method of this class, not the signal.
    textChanged();
}

void PlaceholderTextView::textChanged()
{
    if (m_placeholder.isEmpty())
        return;
    if (m_placeholderLabel)
        m_placeholderLabel->setVisible(toPlainText().isEmpty());
    if (m_showWordCountLabel) {
        // The text must be set before the frame is updated, because the label is sized to it. The
        // length is in UTF-16 units, so an emoji outside the basic plane counts as two.
        wordCountLabel()->setText(QStringLiteral("%1/%2").arg(toPlainText().size()).arg(m_maxLength));
        updateWordCountLabelFrame();
    }
}

void PlaceholderTextView::updateWordCountLabelFrame()
{
    QLabel *label = wordCountLabel();
    const qsizetype length = toPlainText().size();
    // With text present this also shows the label, so a caller must first make sure the counter is
    // switched on.
    label->setHidden(length == 0);
    // Red starts strictly above the limit: with a limit of 100, a length of 100 stays grey and 101
    // turns red.
    setTextColor(label, length > m_maxLength ? QColor(Qt::red) : RQColor::colorFromHexCode(QStringLiteral("999999")));
    const QSizeF size = RQStringSize::textSizeWithFont(label->text(), label->font());
    // Rounding up keeps the last glyph from being cut off: a measured width of 30.2 gives 31.
    const int w = qCeil(size.width());
    const int h = qCeil(size.height());
    label->setGeometry(width() - w, height() - h, w, h);
    label->raise();
}

bool PlaceholderTextView::textViewShouldChangeTextInRange(RQTextView *textView, int, int, const QString &text)
{
    // Only a lone line break ends editing; longer text that contains breaks, such as a pasted
    // paragraph, is let through.
    if (text == QStringLiteral("\n")) {
        textView->resignFirstResponder();
        return false;
    }
    return true;
}

void PlaceholderTextView::resizeEvent(QResizeEvent *event)
{
    RQTextView::resizeEvent(event);
    drawPlaceholder();
    // Without the visibility check, updating the frame would reveal a switched-off counter as soon
    // as there is text.
    if (m_wordCountLabel && m_wordCountLabel->isVisible())
        updateWordCountLabelFrame();
}

#include "moc_PlaceholderTextView.cpp"
