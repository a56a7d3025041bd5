#include "RQCheckInfo.h"

#include "CarEntity.h"
#include "FlightsEntity.h"
#include "HotelsEntity.h"
#include "TrainEntity.h"
#include "UserInfo.h"

TVX_REGISTER_RECORD(RQCheckInfo)

QString RQCheckInfo::findMaxCabin(const QString &basecabin)
{
    const QStringList parts = basecabin.split(QLatin1Char('+'));
    if (parts.contains(QStringLiteral("F")))
        return QStringLiteral("F");
    if (parts.contains(QStringLiteral("C")))
        return QStringLiteral("C");
    return QStringLiteral("Y");
}

QString RQCheckInfo::hotelAmountPerNight(const BaseTripEntity &node)
{
    const auto *hotel = dynamic_cast<const HotelsEntity *>(&node);
    if (!hotel)
        return QString();
    const RQDate in = BaseTripEntity::parsedDate(hotel->intime);
    const RQDate out = BaseTripEntity::parsedDate(hotel->outtime);
    const qint64 nights = in.hasDate() && out.hasDate() ? out.daysSinceDate(in) : 0;
    if (nights >= 2)
        return QString::asprintf("%lf", hotel->amount.trimmed().toDouble() / double(nights));
    return hotel->amount;
}

QList<RQCheckInfo> RQCheckInfo::checkInfosWithTripEntitys(const QList<const BaseTripEntity *> &nodes, const QStringList &rankIds,
                                                          const QStringList &budgetDeptids)
{
    QList<RQCheckInfo> items;
    if (nodes.isEmpty())
        return items;
    for (qsizetype i = 0; i < rankIds.size(); ++i) {
        const BaseTripEntity *node = i < nodes.size() ? nodes.at(i) : nodes.first();
        RQCheckInfo item;
        switch (TripNodeType(node->tripType())) {
        case TripNodeType::Flight:
            item.type = QString::number(quint32(CheckItemType::Flight));
            item.code = findMaxCabin(static_cast<const FlightsEntity *>(node)->basecabin);
            break;
        case TripNodeType::Car:
            item.type = QString::number(quint32(CheckItemType::Car));
            item.code = static_cast<const CarEntity *>(node)->cartypeid;
            break;
        case TripNodeType::Hotel: {
            const auto *hotel = static_cast<const HotelsEntity *>(node);
            item.type = QString::number(quint32(CheckItemType::Hotel));
            item.code = hotel->citycode;
            item.amount = hotelAmountPerNight(*hotel);
            break;
        }
        case TripNodeType::Train:
            item.type = QString::number(quint32(CheckItemType::Train));
            item.code = static_cast<const TrainEntity *>(node)->traintype;
            break;
        default:
            break;
        }
        item.rankid = rankIds.at(i);
        item.deptid = budgetDeptids.value(i);
        item.index = QString::number(i);
        item.overrankflag = node->overrankflag;
        item.overmemo = node->overmemo;
        items.append(item);
    }
    return items;
}

QList<RQCheckInfo> RQCheckInfo::checkInfosWithTripEntitys(const QList<const BaseTripEntity *> &nodes, const QStringList &rankIds,
                                                          const QString &budgetDeptid)
{
    QString department = budgetDeptid;
    if (department.isEmpty()) {
        const auto user = UserInfo::userInfo();
        department = user ? user->depatementId : QString();
    }
    QStringList departments;
    for (qsizetype i = 0; i < rankIds.size(); ++i)
        departments.append(department);
    return checkInfosWithTripEntitys(nodes, rankIds, departments);
}

#include "moc_RQCheckInfo.cpp"
