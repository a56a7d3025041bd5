/*
 * Formats an amount as rich text in one colour, struck through when disabled, and keeps the
 * attributed form beside the HTML given to QLabel. Font and colours are read in setMoney, so a
 * later change shows only after another call.
 */
#include "RQMoneyLabel.h"

#include <QTextCharFormat>

RQMoneyLabel::RQMoneyLabel(QWidget *parent)
    : QLabel(parent), m_normalColor(255, 165, 43), m_disabledColor(150, 150, 150)
{
}

void RQMoneyLabel::setMoney(const QString &money, bool disabled)
{
    RQAttributedString attributed(money);
    QTextCharFormat format;
    // The font goes first, so its plain style cannot undo the strike set below.
    format.setFont(font(), QTextCharFormat::FontPropertiesAll);
    if (disabled) {
        format.setFontStrikeOut(true);
        format.setForeground(m_disabledColor);
    } else {
        format.setForeground(m_normalColor);
    }
    attributed.addAttributes(format, 0, money.size());
    m_attributedText = attributed;
    clear();
    setTextFormat(Qt::RichText);
    setText(attributed.toHtml());
}

#include "moc_RQMoneyLabel.cpp"
