#pragma once

#include "DemoDesk.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>

// The demo back end's flight searches on the mobile service, with the price check of a
// domestic cabin and the rules of an international offer: domestic flights between the
// airports of the flight city list (about thirty a day on the busy routes, real carrier codes,
// believable times, fares and cabins) and international offers with transfers, each offer and
// search with a new "secretkey". Generated from the route and day, so a search repeats.
class DemoFlightDesk : public DemoDesk
{
public:
    bool handles(const QString &action) const override;
    QJsonObject answer(const DemoDeskCall &call) override;
    void reset() override { m_searches = 0; }

    // The domestic flights of a route and day ("yyyy-MM-dd"); empty for unknown cities.
    QJsonArray domesticFlights(const QString &from, const QString &to, const QString &day, const QString &cabinGrade);
    QJsonArray internationalOffers(const QString &from, const QString &to, const QString &day);
    // The cabins of one international offer (economy, premium economy, business), each priced.
    static QJsonArray internationalCabins(const QJsonObject &offer);

private:
    void loadCities(const DemoDeskCall &call);
    // "getPriceCheckApp": the fare still holds ("N") or has changed ("C" with "rprice").
    QJsonObject answerPriceCheck(const DemoDeskCall &call);
    QString cityName(const QString &code) const;
    QString nextSecretKey();

    QHash<QString, QString> m_cityNames;
    quint64 m_searches = 0;
};
