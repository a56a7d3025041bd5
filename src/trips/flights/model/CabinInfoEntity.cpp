#include "CabinInfoEntity.h"

#include "CabinInfoEntityList.h"

TVX_REGISTER_RECORD(CabinInfoEntity)

// An offer read from JSON, on its own or as a row of a list, takes the offer's shapes.
static const bool tvx_offerShapesRegistered = [] {
    QList<QByteArray> keys = FlightsEntity::replyShapeKeys();
    keys.append("cabingroups");
    RQEntityMapper::registerAfterRead(&CabinInfoEntity::staticMetaObject, {keys, [](void *gadget, const QJsonObject &members) {
                                           static_cast<CabinInfoEntity *>(gadget)->applyOfferShapes(members);
                                       }});
    return true;
}();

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
    return cabin;
}

void CabinInfoEntity::applyOfferShapes(const QJsonObject &dictionary)
{
    // Its offers were read as a reply's flights already, each with its own shapes.
    const bool order = takeFlightDetails(dictionary);
    if (!order && !dictionary.contains(QStringLiteral("availableJourney")))
        return;

    // The legs of an offer are offers too: each brings its own cabin items.
    QList<QList<FlightsEntity>> legItems;
    CabinOfferItems items;
    if (cabingroups.isEmpty()) {
        items.legItems.append(&cabininfo);
    } else if (!order) {
        for (const QJsonObject &leg : objectsOf(dictionary.value(QStringLiteral("cabingroups")))) {
            legItems.append(RQEntityMapper::recordsFromJson<FlightsEntity>(leg.value(QStringLiteral("cabininfo")).toArray()));
            if (legItems.size() == cabingroups.size())
                break;
        }
        for (QList<FlightsEntity> &each : legItems)
            items.legItems.append(&each);
    }
    summarizeLegs(&items);
    if (cabininfo.isEmpty())
        cabininfo.append(static_cast<const FlightsEntity &>(*this));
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
