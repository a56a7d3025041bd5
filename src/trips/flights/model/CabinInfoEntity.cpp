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
        for (qsizetype k = 0; k < offer.cabingroups.size() && k < legs.size(); ++k) {
            offer.cabingroups[k].fromterminal = legs.at(k).fromterminal;
            offer.cabingroups[k].toterminal = legs.at(k).toterminal;
            offer.cabingroups[k].duration = legs.at(k).duration;
        }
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
