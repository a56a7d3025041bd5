#include "RQHotelKeyCell.h"

#include "RQFont.h"
#include "RQImage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>

RQHotelKeyCell::RQHotelKeyCell(QWidget *parent) : BaseTableViewCell(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(15, 0, 15, 0);
    row->setSpacing(10);
    m_headImageView = new QLabel(this);
    m_headImageView->setFixedSize(20, 20);
    m_headLabel = new QLabel(this);
    m_headLabel->setFont(RQFont::systemFontOfSize(15));
    m_headLabel->setStyleSheet(QStringLiteral("color: #202020;"));
    row->addWidget(m_headImageView);
    row->addWidget(m_headLabel, 1);
}

QString RQHotelKeyCell::imageNameForSearchType(qint64 searchType)
{
    if (searchType == 103)
        return QStringLiteral("hotel_key_loc");
    if (searchType == 102)
        return QStringLiteral("hotel_key_area");
    return QStringLiteral("hotel_key_icon");
}

void RQHotelKeyCell::setEntity(const RQSearchHotel &entity)
{
    m_entity = entity;
    m_headLabel->setText(entity.objname);
    m_headImageView->setPixmap(QPixmap::fromImage(RQImage::imageNamed(imageNameForSearchType(entity.searchType)))
                                   .scaled(20, 20, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}
