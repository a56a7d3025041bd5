#include "CabinInfoEntity.h"

#include "CabinInfoEntityList.h"

TVX_REGISTER_RECORD(CabinInfoEntity)

CabinInfoEntity CabinInfoEntity::cabinWithDictionary(const QJsonObject &dictionary)
{
    CabinInfoEntity cabin;
    cabin.mapJsonDictionary(dictionary);
    cabin.processChinaOutStopOverData();
    for (FlightsEntity &offer : cabin.cabininfo)
        offer.processChinaOutStopOverData();
    return cabin;
}

std::optional<FlightsEntity> CabinInfoEntity::selectedFlightEntityWithIndex(qsizetype index, const QString &availableJourney)
{
    if (index < 0 || index >= cabininfo.size())
        return std::nullopt;
    FlightsEntity &offer = cabininfo[index];
    offer.type = offer.cabingrade.contains(QStringLiteral("经济舱")) ? QStringLiteral("Y") : QStringLiteral("C");

    QJsonObject dictionary;
    if (isChinaOutFlight() || offer.isChinaOutFlight()) { // international: the offer alone
        const QList<FlightsEntity> legs = stopOverFlights();
        const auto takeLegDetails = [](FlightsEntity &target, const FlightsEntity &leg) {
            target.fromterminal = leg.fromterminal;
            target.toterminal = leg.toterminal;
            target.duration = leg.duration;
        };
        // A direct offer without legs of its own is its own single leg.
        if (offer.cabingroups.isEmpty() && !legs.isEmpty())
            takeLegDetails(offer, legs.first());
        for (qsizetype k = 0; k < offer.cabingroups.size() && k < legs.size(); ++k)
            takeLegDetails(offer.cabingroups[k], legs.at(k));
        offer.duration = duration;
        dictionary = offer.jsonDictionary();
    } else {
        dictionary = offer.jsonDictionary();
        const QJsonObject flight = static_cast<const FlightsEntity &>(*this).jsonDictionary();
        for (auto it = flight.begin(); it != flight.end(); ++it)
            dictionary.insert(it.key(), it.value());
    }
    const bool chinaOut = isChinaOutFlight() || offer.isChinaOutFlight();
    FlightsEntity node;
    node.mapJsonDictionary(dictionary);
    if (chinaOut)
        node.availableJourney = availableJourney;
    return node;
}

void CabinInfoEntity::addCabinInfoEntityList(const CabinInfoEntityList &list)
{
    cabininfo.clear();
    for (const CabinInfoEntity &offer : list.dataList)
        cabininfo.append(offer);
}
