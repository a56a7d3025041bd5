#include "HotelStarPriceCell.h"

#include "HotelFormRowMetrics.h"

HotelStarPriceCell::HotelStarPriceCell(QWidget *parent)
    : CommonTableViewCell(QStringLiteral("HotelStarPriceCell"), parent)
{
    setObjectName(QStringLiteral("hotelStarPriceCell"));
    HotelFormRowMetrics::prepareRow(this, QStringLiteral("星级价格"));
    // As loaded: no limit yet.
    contentLabel()->setText(kNoLimitText);
    contentLabel()->setStyleSheet(QStringLiteral("color: #999999;"));
}

double HotelStarPriceCell::heightForRowWithContent(const QString &content, double screenWidth)
{
    return HotelFormRowMetrics::heightForContent(content, screenWidth, contentWidth(screenWidth));
}

void HotelStarPriceCell::setContent(const QString &content)
{
    if (content.isEmpty())
        return;
    contentLabel()->setText(content);
    contentLabel()->setStyleSheet(content == kNoLimitText ? QStringLiteral("color: #999999;") : QStringLiteral("color: #222222;"));
}

void HotelStarPriceCell::layoutSubviews()
{
    CommonTableViewCell::layoutSubviews();
    HotelFormRowMetrics::placeLabels(this, contentWidth(width()));
}

#include "moc_HotelStarPriceCell.cpp"
