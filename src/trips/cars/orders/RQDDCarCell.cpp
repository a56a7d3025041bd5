#include "RQDDCarCell.h"

#include "RQColor.h"
#include "RQFont.h"
#include "RQImage.h"

#include <QLabel>

RQDDCarCell::RQDDCarCell(QWidget *parent) : BaseTableViewCell(identifier<RQDDCarCell>(), parent)
{
    m_headTitleLabel = new QLabel(this);
    m_headTitleLabel->setObjectName(QStringLiteral("fastCarRowTitle"));
    m_headTitleLabel->setFont(RQFont::systemFontOfSize(15));
    QPalette head = m_headTitleLabel->palette();
    head.setColor(QPalette::WindowText, RQColor::ordinaryMiddlingColor());
    m_headTitleLabel->setPalette(head);
    m_contentLabel = new QLabel(this);
    m_contentLabel->setObjectName(QStringLiteral("fastCarRowContent"));
    m_contentLabel->setFont(RQFont::systemFontOfSize(15));
    QPalette content = m_contentLabel->palette();
    content.setColor(QPalette::WindowText, RQColor::importantBlackColor());
    m_contentLabel->setPalette(content);
    m_rightImageView = new QLabel(this);
    m_rightImageView->setPixmap(RQImage::pixmapNamed(QStringLiteral("public_arrow_icon")));
    m_rightImageView->setAlignment(Qt::AlignCenter);
}

void RQDDCarCell::layoutSubviews()
{
    const int w = width();
    m_headTitleLabel->setGeometry(15, 0, 80, height());
    m_contentLabel->setGeometry(95, 0, w - 130, height());
    m_rightImageView->setGeometry(w - 30, 0, 15, height());
}

#include "moc_RQDDCarCell.cpp"
