/*
 * Holds an editable remark with a live length counter and draws a thin separator along its top
 * edge. Typing arrives through textViewDidChange, which refreshes the counter first and then tells
 * the delegate, while text or a limit set in code refreshes the counter alone.
 */
#include "RQDDCarFootCell.h"

#include "PlaceholderTextView.h"
#include "RQColor.h"
#include "RQFont.h"

#include <QLabel>
#include <QPainter>

RQDDCarFootCell::RQDDCarFootCell(QWidget *parent) : BaseTableViewCell(identifier<RQDDCarFootCell>(), parent)
{
    setSelectionStyle(SelectionStyleNone);
    m_textView = new PlaceholderTextView(this);
    m_textView->setObjectName(QStringLiteral("fastCarRemark"));
    m_textView->setPlaceholder(QStringLiteral("请填写出差事由"));
    m_textView->setFrameShape(QFrame::NoFrame);
    m_textView->setDelegate(this);
    m_textCountLabel = new QLabel(this);
    m_textCountLabel->setObjectName(QStringLiteral("fastCarRemarkCount"));
    m_textCountLabel->setFont(RQFont::systemFontOfSize(12));
    m_textCountLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Gives the counter its first text, 0/100 while the remark is empty and the limit untouched.
    updateCount();
}

void RQDDCarFootCell::setMaxTextCount(qint64 count)
{
    m_maxTextCount = count;
    updateCount();
}

void RQDDCarFootCell::setText(const QString &text)
{
    m_textView->setText(text);
    updateCount();
}

void RQDDCarFootCell::textViewDidChange(RQTextView *textView)
{
    // While a pinyin composition is open the text is not yet what the user means.
    if (textView->hasMarkedText())
        return;
    updateCount();
    if (m_delegate)
        m_delegate->ddCarFootTextViewDidChange(this);
}

void RQDDCarFootCell::updateCount()
{
    // QString counts UTF-16 units, so a common Chinese character adds 1 but most emoji add 2 or
    // more.
    const qint64 length = m_textView->text().size();
    m_textCountLabel->setText(QStringLiteral("%1/%2").arg(length).arg(m_maxTextCount));
    QPalette palette = m_textCountLabel->palette();
    // A remark exactly at the limit keeps the ordinary colour: 100 of 100 is normal, 101 turns
    // red.
    palette.setColor(QPalette::WindowText, length > m_maxTextCount ? QColor(Qt::red) : RQColor::ordinaryDeepColor());
    m_textCountLabel->setPalette(palette);
}

void RQDDCarFootCell::layoutSubviews()
{
    // In a row 100 high the text view covers 5 to 75 and the counter 76 to 94, so the two do not
    // overlap.
    m_textView->setGeometry(10, 5, width() - 20, height() - 30);
    m_textCountLabel->setGeometry(15, height() - 24, width() - 30, 18);
}

void RQDDCarFootCell::paintEvent(QPaintEvent *event)
{
    // The base paints first so that the separator ends up on top of its background.
    BaseTableViewCell::paintEvent(event);
    QPainter painter(this);
    painter.fillRect(QRectF(0, 0, width(), m_divLineHeight), RQColor::separatorColor());
}

#include "moc_RQDDCarFootCell.cpp"
