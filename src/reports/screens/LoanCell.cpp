/*
 * Builds a row of two labels and splits its width between them, three fifths to the left and two
 * fifths to the right.
 */
#include "LoanCell.h"

#include "RQColor.h"
#include "RQFont.h"
#include "RQLabelExtension.h"

#include <QLabel>

LoanCell::LoanCell(QWidget *parent) : BaseTableViewCell(QStringLiteral("LoanCell"), parent)
{
    m_leftLabel = new QLabel(this);
    m_leftLabel->setObjectName(QStringLiteral("leftLabel"));
    m_leftLabel->setFont(RQFont::UIFontSizeOften2());
    RQLabelExtension::setTextColor(m_leftLabel, RQColor::importantBlackColor());
    m_rightLabel = new QLabel(this);
    m_rightLabel->setObjectName(QStringLiteral("rightLabel"));
    m_rightLabel->setFont(RQFont::UIFontSizeOften2());
    m_rightLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    RQLabelExtension::setTextColor(m_rightLabel, RQColor::importantBlackColor());
    layoutSubviews();
}

void LoanCell::layoutSubviews()
{
    // The right label is made last, so once it is set both labels exist.
    if (!m_rightLabel)
        return;
    const int h = height();
    // At width 355 the left label spans 10 to 213 and the right one 213 to 345; the lower bound of
    // 0 keeps a very narrow row from asking for a negative width.
    m_leftLabel->setGeometry(10, 0, std::max(0, width() * 3 / 5 - 10), h);
    m_rightLabel->setGeometry(width() * 3 / 5, 0, std::max(0, width() * 2 / 5 - 10), h);
}
