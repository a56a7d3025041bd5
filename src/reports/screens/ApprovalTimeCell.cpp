/*
 * Arranges one ranking row: picture and number share a place at the left, while name and time meet
 * at half the width. The constructor only makes empty children; the code that fills a row has to
 * show either the picture or the number, as this class hides neither.
 */
#include "ApprovalTimeCell.h"

#include "BaseImageView.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQLabelExtension.h"

#include <QLabel>

ApprovalTimeCell::ApprovalTimeCell(QWidget *parent) : BaseTableViewCell(QStringLiteral("ApprovalTimeCell"), parent)
{
    m_contentImageView = new BaseImageView(this);
    m_contentImageView->setObjectName(QStringLiteral("contentImageView"));
    m_contentImageView->setContentMode(BaseImageView::AspectFit);
    m_contentLabel = new QLabel(this);
    m_contentLabel->setObjectName(QStringLiteral("contentLabel"));
    m_contentLabel->setAlignment(Qt::AlignCenter);
    m_contentLabel->setFont(RQFont::UIFontSizeOften2());
    RQLabelExtension::setTextColor(m_contentLabel, RQColor::ordinaryDeepColor());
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

void ApprovalTimeCell::layoutSubviews()
{
    // The right label is made last, so once it is set all four children exist; an earlier layout
    // call ends here instead of using a null child.
    if (!m_rightLabel)
        return;
    const int h = height();
    // Picture (10 + 11) and number (6 + 15) are both centred on x 21, so swapping them moves
    // nothing.
    m_contentImageView->setGeometry(10, (h - 22) / 2, 22, 22);
    m_contentLabel->setGeometry(6, 0, 30, h);
    // In a row 355 wide the name runs from 45 to 177 and the time from 177 to 344.
    m_leftLabel->setGeometry(45, 0, std::max(0, width() / 2 - 45), h);
    m_rightLabel->setGeometry(width() / 2, 0, std::max(0, width() / 2 - 10), h);
}
