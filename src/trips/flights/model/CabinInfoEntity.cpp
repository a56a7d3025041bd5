#include "CabinInfoEntity.h"

#include "CabinInfoEntityList.h"

TVX_REGISTER_RECORD(CabinInfoEntity)

namespace {

// The objects of an array value, as the mapper reads them into records (others are skipped).
QList<QJsonObject> objectsOf(const QJsonValue &value)
{
    QList<QJsonObject> objects;
    for (const QJsonValue &element : value.toArray()) {
        if (element.isObject())
            objects.append(element.toObject());
    }
    return objects;
}

} // namespace

CabinInfoEntity CabinInfoEntity::cabinWithDictionary(const QJsonObject &dictionary)
{
    CabinInfoEntity cabin;
    cabin.mapJsonDictionary(dictionary);
    // Each offer is itself read as a reply's flight.
    const QList<QJsonObject> offers = objectsOf(dictionary.value(QStringLiteral("cabininfo")));
    for (qsizetype i = 0; i < offers.size() && i < cabin.cabininfo.size(); ++i) {
        if (offers.at(i).contains(QStringLiteral("availableJourney")))
            cabin.cabininfo[i].processChinaOutStopOverData();
    }
    const bool order = cabin.takeFlightDetails(dictionary);
    if (!order && !dictionary.contains(QStringLiteral("availableJourney")))
        return cabin;

    // The legs of an offer are offers too: each brings its own cabin items.
    QList<QList<FlightsEntity>> legItems;
    CabinOfferItems items;
    if (cabin.cabingroups.isEmpty()) {
        items.legItems.append(&cabin.cabininfo);
    } else if (!order) {
        for (const QJsonObject &leg : objectsOf(dictionary.value(QStringLiteral("cabingroups")))) {
            legItems.append(RQEntityMapper::recordsFromJson<FlightsEntity>(leg.value(QStringLiteral("cabininfo")).toArray()));
            if (legItems.size() == cabin.cabingroups.size())
                break;
        }
        for (QList<FlightsEntity> &each : legItems)
            items.legItems.append(&each);
    }
    cabin.summarizeLegs(&items);
    if (cabin.cabininfo.isEmpty())
        cabin.cabininfo.append(static_cast<const FlightsEntity &>(cabin));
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
