#pragma once

#include "DemoDesk.h"

#include <QDate>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>

// The hotels of the demo: three hundred hotels in each demo city, made up deterministically from
// the city (invented names and brands 品牌甲…, real districts and streets, coordinates around the
// city centre, stars, amenities, a telephone), each with room types sold by several vendors
// through rate plans priced night by night. Answers the list with its filters and order, the
// hotels near one hotel, the detail and the keyword search.
class DemoHotelDesk : public DemoDesk
{
public:
    static constexpr int kHotelsPerCity = 300;

    bool handles(const QString &action) const override;
    QJsonObject answer(const DemoDeskCall &call) override;

    // Every hotel of a city code (the city picker's key, e.g. "BJS" or "110000"); empty for a city
    // without demo hotels.
    static QJsonArray hotelsOfCity(const QString &cityCode);
    // The rooms of a hotel for the nights from check-in to check-out.
    static QJsonArray roomsOfHotel(const QJsonObject &hotel, const QDate &checkIn, const QDate &checkOut);

private:
    QJsonObject answerList(const DemoDeskCall &call);
    QJsonObject answerNearby(const DemoDeskCall &call);
    QJsonObject answerDetail(const DemoDeskCall &call);
    QJsonObject answerFuzzy(const DemoDeskCall &call);
    QJsonObject answerAreasAndBrands(const DemoDeskCall &call);
};
