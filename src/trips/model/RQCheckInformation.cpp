#include "RQCheckInformation.h"

#include "CarEntity.h"
#include "FlightsEntity.h"
#include "HotelsEntity.h"
#include "RQCheckInfo.h"
#include "TrainEntity.h"
#include "UserInfo.h"

TVX_REGISTER_RECORD(RQCheckInformation)

QList<RQCheckInformation> RQCheckInformation::checkArrayWithTripEntityArray(const QList<const BaseTripEntity *> &nodes,
                                                                           const QStringList &rankIds)
{
    QList<RQCheckInformation> items;
    if (nodes.isEmpty())
        return items;
    for (qsizetype i = 0; i < rankIds.size(); ++i) {
        const BaseTripEntity *node = i < nodes.size() ? nodes.at(i) : nodes.first();
        RQCheckInformation item;
        item.index = QString::number(i);
        item.rankid = rankIds.at(i);
        item.overrankflag = node->overrankflag;
        if (const auto *hotel = dynamic_cast<const HotelsEntity *>(node)) {
            item.amount = RQCheckInfo::hotelAmountPerNight(*hotel);
            item.city = hotel->cityname;
        } else if (const auto *car = dynamic_cast<const CarEntity *>(node)) {
            item.type = car->type;
            item.code = car->cartypeid;
        } else if (const auto *train = dynamic_cast<const TrainEntity *>(node)) {
            item.type = train->traintype;
            item.code = train->traintypeid;
        } else if (const auto *flight = dynamic_cast<const FlightsEntity *>(node)) {
            item.type = flight->type;
            item.code = flight->basecabin;
        }
        items.append(item);
    }
    return items;
}

QList<RQCheckInformation> RQCheckInformation::checkArrayWithTripEntity(const BaseTripEntity &node)
{
    RQCheckInformation item;
    const auto user = UserInfo::userInfo();
    item.rankid = user ? user->rank : QString();
    item.dimaccountcode = QStringLiteral("1");
    if (const auto *hotel = dynamic_cast<const HotelsEntity *>(&node)) {
        item.dimaccountcode = QStringLiteral("3");
        item.amount = RQCheckInfo::hotelAmountPerNight(*hotel);
        item.city = hotel->cityname;
    } else if (const auto *car = dynamic_cast<const CarEntity *>(&node)) {
        item.type = car->type;
    } else if (const auto *train = dynamic_cast<const TrainEntity *>(&node)) {
        item.type = train->traintype;
    } else if (const auto *flight = dynamic_cast<const FlightsEntity *>(&node)) {
        item.type = flight->type;
    }
    return {item};
}

#include "moc_RQCheckInformation.cpp"
