/*
 * Draws text through a QTextDocument instead of QLabel's own painting, to get justified
 * paragraphs. The string is kept in m_string; each paint lays it out afresh with formatString and
 * draws it inside textRect. Changes of font, palette or size therefore need a repaint but no
 * cached layout to refresh.
 */
#include "JustifiedLabel.h"

#include "RQColor.h"
#include "RQFont.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>

JustifiedLabel::JustifiedLabel(QWidget *parent) : QLabel(parent)
{
    initilizer();
}

JustifiedLabel::JustifiedLabel(const QString &text, QWidget *parent) : QLabel(parent)
{
    initilizer();
    setText(text);
}

void JustifiedLabel::initilizer()
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
    // The label's font until the caller sets one.
    setFont(RQFont::systemFontOfSize(12));
}

// Hides QLabel::setText, which is not virtual; QLabel's own text stays untouched.
void JustifiedLabel::setText(const QString &text)
{
    setString(text);
}

void JustifiedLabel::setString(const QString &string)
{
    m_string = string;
    update();
}

QRectF JustifiedLabel::textRect() const
{
    return QRectF(8, 0, width() - 16, height());
}

void JustifiedLabel::formatString(QTextDocument *document) const
{
    document->clear();
    document->setDocumentMargin(0);
    document->setDefaultFont(font());
    // A label narrower than 16 would give a negative width, and QTextDocument takes -1 to mean no
    // wrapping width.
    document->setTextWidth(std::max(0.0, textRect().width()));
    QTextCursor cursor(document);
    QTextBlockFormat paragraph;
    paragraph.setAlignment(Qt::AlignJustify);
    paragraph.setTextIndent(0);
    paragraph.setLeftMargin(0);
    paragraph.setTopMargin(0);
    paragraph.setBottomMargin(11);
    QTextCharFormat characters;
    characters.setFont(font(), QTextCharFormat::FontPropertiesAll);
    characters.setForeground(palette().color(QPalette::WindowText));
    const QStringList paragraphs = m_string.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
        // A new document already holds one block, so the first paragraph formats that one;
        // inserting a block here would leave an empty paragraph on top.
        if (i == 0)
            cursor.setBlockFormat(paragraph);
        else
            cursor.insertBlock(paragraph);
        cursor.insertText(paragraphs.at(i), characters);
    }
}

void JustifiedLabel::paintEvent(QPaintEvent *)
{
    QTextDocument document;
    formatString(&document);
    QPainter painter(this);
    const QRectF box = textRect();
    painter.translate(box.topLeft());
    QAbstractTextDocumentLayout::PaintContext context;
    // In document coordinates, as the painter has already been moved to the box.
    context.clip = QRectF(0, 0, box.width(), box.height());
    context.palette.setColor(QPalette::Text, palette().color(QPalette::WindowText));
    document.documentLayout()->draw(&painter, context);
}

#include "moc_JustifiedLabel.cpp"
