#include "RQRelationInvoiceCell.h"

#include "RQColor.h"
#include "RQFont.h"
#include "RQImage.h"

#include <QLabel>

RQRelationInvoiceCell::RQRelationInvoiceCell(QWidget *parent) : BaseTableViewCell(QStringLiteral("RQRelationInvoiceCell"), parent)
{
    m_leftImageView = new QLabel(this);
    m_leftImageView->setObjectName(QStringLiteral("leftImageView"));
    m_leftImageView->setScaledContents(true);
    m_rightLabel = new QLabel(this);
    m_rightLabel->setObjectName(QStringLiteral("rightLabel"));
    m_rightLabel->setFont(RQFont::UIFontOfSize(14));
    setCellRelationState(0);
}

void RQRelationInvoiceCell::setCellRelationState(qint64 state)
{
    m_state = state;
    const bool link = state != 0;
    m_leftImageView->setPixmap(RQImage::pixmapNamed(link ? QStringLiteral("invoice_blue") : QStringLiteral("invoice_red")));
    m_rightLabel->setText(link ? QStringLiteral("关联发票") : QStringLiteral("解除关联"));
    QPalette palette = m_rightLabel->palette();
    palette.setColor(QPalette::WindowText, link ? RQColor::redTextColor() : RQColor::blueFillColor());
    m_rightLabel->setPalette(palette);
}

void RQRelationInvoiceCell::layoutSubviews()
{
    m_leftImageView->setGeometry(15, (height() - 18) / 2, 18, 18);
    m_rightLabel->setGeometry(41, 0, qMax(0, width() - 56), height());
}

#include "moc_RQRelationInvoiceCell.cpp"
