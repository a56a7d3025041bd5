#include "RQAlertTableCell.h"

#include "RQColor.h"
#include "RQFont.h"
#include "RQImage.h"

#include <QLabel>

RQAlertTableCell::RQAlertTableCell(QWidget *parent)
    : BaseTableViewCell(parent)
    , m_headLabel(new QLabel(this))
    , m_markImageView(new QLabel(this))
{
    setObjectName(QStringLiteral("RQAlertTableCell"));
    m_headLabel->setObjectName(QStringLiteral("headLabel"));
    m_headLabel->setFont(RQFont::UIFontSizeOften1());
    QPalette text = m_headLabel->palette();
    text.setColor(QPalette::WindowText, RQColor::importantBlackColor());
    m_headLabel->setPalette(text);
    m_markImageView->setObjectName(QStringLiteral("markImageView"));
    m_markImageView->setScaledContents(true);
    m_markImageView->setPixmap(RQImage::pixmapNamed(QStringLiteral("RQAlertTableCellMark")));
    m_markImageView->hide();
    layoutSubviews();
}

void RQAlertTableCell::layoutSubviews()
{
    if (!m_headLabel)
        return;
    const int h = height();
    m_headLabel->setGeometry(15, 0, qMax(0, width() - 60), h);
    m_markImageView->setGeometry(width() - 35, (h - 20) / 2, 20, 20);
}

#include "moc_RQAlertTableCell.cpp"
