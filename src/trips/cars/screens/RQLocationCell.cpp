#include "RQLocationCell.h"

#include "RQColor.h"
#include "RQFont.h"
#include "RQLabelExtension.h"

#include <QLabel>

RQLocationCell::RQLocationCell(QWidget *parent)
    : BaseTableViewCell(identifier<RQLocationCell>(), parent)
{
    m_locNameLabel = new QLabel(this);
    m_locNameLabel->setObjectName(QStringLiteral("locNameLabel"));
    m_locNameLabel->setFont(RQFont::systemFontOfSize(14));
    RQLabelExtension::setTextColor(m_locNameLabel, RQColor::importantBlackColor());
    m_locAddressLabel = new QLabel(this);
    m_locAddressLabel->setFont(RQFont::systemFontOfSize(11));
    RQLabelExtension::setTextColor(m_locAddressLabel, RQColor::ordinaryMiddlingColor());
    m_rightMarkView = new QLabel(QStringLiteral("✓"), this);
    m_rightMarkView->setObjectName(QStringLiteral("rightMarkView"));
    m_rightMarkView->setAlignment(Qt::AlignCenter);
    m_rightMarkView->setStyleSheet(QStringLiteral("color: #25a9ff; font-weight: bold;"));
    m_rightMarkView->hide();
    m_divLine = new QWidget(this);
    m_divLine->setStyleSheet(QStringLiteral("background: #dcdcdc;"));
}

void RQLocationCell::setPoi(const MapPoi &poi)
{
    m_poi = poi;
    m_locNameLabel->setText(poi.name);
    m_locAddressLabel->setText(poi.address);
}

void RQLocationCell::setNameText(const QString &text)
{
    m_locNameLabel->setText(text);
}

void RQLocationCell::setIsFirstFour(bool firstFour)
{
    m_isFirstFour = firstFour;
    RQLabelExtension::setTextColor(m_locNameLabel, firstFour ? RQColor::importantBlackColor() : RQColor::ordinaryMiddlingColor());
}

void RQLocationCell::layoutSubviews()
{
    const int w = width();
    m_locNameLabel->setGeometry(15, 4, w - 60, 20);
    m_locAddressLabel->setGeometry(15, 24, w - 60, 16);
    m_rightMarkView->setGeometry(w - 40, 0, 30, height());
    m_divLine->setGeometry(15, height() - 1, w - 15, 1);
}

#include "moc_RQLocationCell.cpp"
