#include "HotelDestinationCell.h"

#include "HotelFormRowMetrics.h"
#include "RQFont.h"

HotelDestinationCell::HotelDestinationCell(QWidget *parent)
    : CommonTableViewCell(QStringLiteral("HotelDestinationCell"), parent)
{
    setObjectName(QStringLiteral("hotelDestinationCell"));
    HotelFormRowMetrics::prepareRow(this, QStringLiteral("目的地"));
}

double HotelDestinationCell::heightForRowWithContent(const QString &content, double screenWidth)
{
    return HotelFormRowMetrics::heightForContent(content, screenWidth, contentWidth(screenWidth));
}

void HotelDestinationCell::setContent(const QString &content)
{
    if (content.isEmpty())
        return;
    contentLabel()->setText(content);
    contentLabel()->setStyleSheet(QStringLiteral("color: #202020;"));
}

void HotelDestinationCell::layoutSubviews()
{
    CommonTableViewCell::layoutSubviews();
    HotelFormRowMetrics::placeLabels(this, contentWidth(width()));
}

#include "moc_HotelDestinationCell.cpp"
