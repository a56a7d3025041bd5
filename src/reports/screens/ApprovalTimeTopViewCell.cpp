/*
 * Shows a caption and the chosen bill types on one line with a disclosure arrow painted at the
 * right, the base class laying out and painting first each time.
 */
#include "ApprovalTimeTopViewCell.h"

#include "RQColor.h"
#include "RQDisclosureArrow.h"
#include "RQFont.h"
#include "RQLabelExtension.h"

#include <QLabel>
#include <QPainter>

ApprovalTimeTopViewCell::ApprovalTimeTopViewCell(QWidget *parent) : CommonTableViewCell(QStringLiteral("ApprovalTimeTopViewCell"), parent)
{
    setObjectName(QStringLiteral("billTypeBar"));
    setSelectionStyle(SelectionStyleNone);
    m_captionLabel = new QLabel(QStringLiteral("单据名称:"), this);
    m_captionLabel->setFont(RQFont::UIFontSizeOften2());
    RQLabelExtension::setTextColor(m_captionLabel, RQColor::importantBlackColor());
    m_contentLabel = new QLabel(QStringLiteral("全部单据"), this);
    m_contentLabel->setObjectName(QStringLiteral("contentLabel"));
    m_contentLabel->setFont(RQFont::UIFontSizeOften2());
    m_contentLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    RQLabelExtension::setTextColor(m_contentLabel, RQColor::ordinaryDeepColor());
    layoutSubviews();
}

void ApprovalTimeTopViewCell::layoutSubviews()
{
    CommonTableViewCell::layoutSubviews();
    // The content label is made after the caption, so testing it alone proves that both exist.
    if (!m_contentLabel)
        return;
    const int h = height();
    // On a bar 345 wide the caption takes 0 to 80 and the types 80 to 313; below 112 the types get
    // width 0, not a negative one.
    m_captionLabel->setGeometry(0, 0, 80, h);
    // The chosen types end before the arrow, 20 points in from the right edge.
    m_contentLabel->setGeometry(80, 0, std::max(0, width() - 80 - 32), h);
}

void ApprovalTimeTopViewCell::paintEvent(QPaintEvent *event)
{
    // The arrow comes after the base painting, which would otherwise cover it. Child labels are
    // painted over both, so the content label has to end before the arrow.
    CommonTableViewCell::paintEvent(event);
    QPainter painter(this);
    RQDisclosureArrow::paint(painter, this);
}
