#include "TripNodeDeletion.h"

#include "RQHUDPrompt.h"
#include "TripDataBaseManager.h"
#include "TripPromptAlert.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

const QString kTripReminder = QStringLiteral("行程提醒");

QString idListText(const QJsonArray &array)
{
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

void putIfAny(QVariantMap &map, const QString &key, const QString &value)
{
    if (!value.isNull())
        map.insert(key, value);
}

QVariantMap planKeys(const ItineraryEntity &plan)
{
    QVariantMap parameters;
    putIfAny(parameters, QStringLiteral("billnumber"), plan.billnumber);
    putIfAny(parameters, QStringLiteral("billmainid"), plan.billmainid);
    return parameters;
}

// The plan's valid nodes other than those removed, and the period they span when it differs
// from the plan's ("yyyy-MM-dd" days); none when it does not or no day is known.
std::optional<std::pair<QString, QString>> proposedPeriod(const ItineraryEntity &plan, const QList<const BaseTripEntity *> &removed)
{
    auto isRemoved = [&removed](const BaseTripEntity *node) {
        for (const BaseTripEntity *gone : removed) {
            if (gone == node || (!gone->objectID.isEmpty() && gone->objectID == node->objectID && gone->tripType() == node->tripType())
                || (!gone->ID.isEmpty() && gone->ID == node->ID && gone->tripType() == node->tripType()))
                return true;
        }
        return false;
    };
    QList<const BaseTripEntity *> remaining;
    for (const BaseTripEntity *node : plan.allValidEntityList()) {
        if (!isRemoved(node))
            remaining.append(node);
    }
    const auto first = ItineraryEntity::minDateWithNodeDataList(remaining);
    const auto last = ItineraryEntity::maxDateWithNodeDataList(remaining);
    if (!first || !last || !first->hasDate() || !last->hasDate())
        return std::nullopt;
    const std::pair<QString, QString> period{first->dateString(), last->dateString()};
    if (period.first == plan.tbegindateValue() && period.second == plan.tenddateValue())
        return std::nullopt;
    return period;
}

void askPeriod(const std::optional<std::pair<QString, QString>> &period, const QObject *context,
               std::function<void(bool yes)> then)
{
    TripPromptAlert::ask(QStringLiteral("changeTripPeriodAlert"), QStringLiteral("修改行程时间"),
                         QStringLiteral("是否要修改当前行程规划单起始时间?"), QStringLiteral("否"), QStringLiteral("是"), context,
                         std::move(then));
    Q_UNUSED(period)
}

} // namespace

QString TripNodeDeletion::nodeKeyWithTripType(quint32 type)
{
    switch (type) {
    case 1: return QStringLiteral("flightinfo");
    case 2: return QStringLiteral("traininfo");
    case 4: return QStringLiteral("hotelinfo");
    case 8: return QStringLiteral("carinfo");
    case 16: return QStringLiteral("otherinfo");
    default: return QStringLiteral("");
    }
}

bool TripNodeDeletion::isLastNodeInLocalTrip(const ItineraryEntity &plan)
{
    if (!plan.isLocalData)
        return false;
    const QList<const BaseTripEntity *> nodes = plan.allEntityList();
    if (nodes.size() < 2)
        return true;
    if (nodes.size() != 2 || plan.flightinfoList.size() != 2)
        return false;
    const FlightsEntity &a = plan.flightinfoList.at(0);
    const FlightsEntity &b = plan.flightinfoList.at(1);
    return a.tripTypeUI == 100 && b.tripTypeUI == 100 && a.isAssociationFlightEntity(b);
}

void TripNodeDeletion::logDeleteTripNodeList(const ItineraryEntity &plan, const QList<const BaseTripEntity *> &nodes)
{
    const QString bill = plan.isLocalData ? QStringLiteral("") : plan.billnumber;
    const QString day = QStringLiteral("yyyyMMdd");
    for (const BaseTripEntity *node : nodes) {
        const QString kind = node->isBudanFlag() ? QStringLiteral("补单") : QStringLiteral("预订");
        QString description;
        switch (node->tripType()) {
        case 1: {
            const auto &flight = static_cast<const FlightsEntity &>(*node);
            description = QStringLiteral("将行程规划单%1中%2的%3%4到%5的机票%6节点删除")
                              .arg(bill, flight.passengername, flight.flightDate().dateStringWithDateFormat(day), flight.fromcityname,
                                   flight.tocityname, kind);
            break;
        }
        case 4: {
            const auto &hotel = static_cast<const HotelsEntity &>(*node);
            QStringList guests;
            for (const PassengerEntity &guest : hotel.passengerEntityList()) {
                if (!guest.passengerName().isEmpty())
                    guests.append(guest.passengerName());
            }
            description = QStringLiteral("将行程规划单%1中%2的%3入住%4的%5酒店%6节点删除")
                              .arg(bill, guests.join(QStringLiteral("、")), hotel.beginDate().dateStringWithDateFormat(day), hotel.cityname,
                                   hotel.hotelname, kind);
            break;
        }
        case 8: {
            const auto &car = static_cast<const CarEntity &>(*node);
            description = QStringLiteral("将行程规划单%1中%2的%3%4到%5的租车%6节点删除")
                              .arg(bill, car.passengername, car.beginDate().dateStringWithDateFormat(day), car.fromaddr, car.toaddr, kind);
            break;
        }
        case 2: {
            const auto &train = static_cast<const TrainEntity &>(*node);
            description = QStringLiteral("将行程规划单%1中%2的%3%4到%5的火车%6节点删除")
                              .arg(bill, train.passengername, train.beginDate().dateStringWithDateFormat(day), train.fromcityname,
                                   train.tocityname, kind);
            break;
        }
        case 16:
            description = QStringLiteral("将行程规划单%1中%2的其他补单节点删除").arg(bill, node->beginDate().dateStringWithDateFormat(day));
            break;
        default:
            continue;
        }
        TripDataBaseManager::logOperation(QStringLiteral("T00002"), QStringLiteral("删除"), description);
    }
}

void TripNodeDeletion::deleteDataBaseWithEntity(const ItineraryEntity &plan, const BaseTripEntity &node, const QObject *context,
                                                DeletedBlock block)
{
    auto owned = std::make_shared<const ItineraryEntity>(plan);
    if (isLastNodeInLocalTrip(plan)) {
        TripPromptAlert::ask(QStringLiteral("deleteNodeAlert"), kTripReminder, QStringLiteral("删除该节点后行程规划单将一并删除，是否确认删除？"),
                             QStringLiteral("不删除"), QStringLiteral("删除"), context, [owned, block](bool yes) {
                                 if (!yes)
                                     return;
                                 logDeleteTripNodeList(*owned, owned->allEntityList());
                                 TripDataBaseManager::deleteDataBaseWithBillNumber(owned->billnumber);
                                 if (block)
                                     block(true, 1, RQError());
                             });
        return;
    }

    // The node and, for a flight, the other legs of its booking, found in the plan's own lists.
    // Read through a const view only: a non-const access would detach the lists and move the
    // nodes the pointers below point to.
    const ItineraryEntity &view = *owned;
    QList<const BaseTripEntity *> removed;
    const BaseTripEntity *own = nullptr;
    for (const BaseTripEntity *candidate : view.allEntityList()) {
        if (candidate->tripType() == node.tripType()
            && ((!node.objectID.isEmpty() && candidate->objectID == node.objectID) || candidate->isEqual(node))) {
            own = candidate;
            break;
        }
    }
    if (!own) {
        if (block)
            block(false, 0, RQError::errorWithErrorInf(QStringLiteral("节点不存在")));
        return;
    }
    if (own->tripType() == 1) {
        QList<const FlightsEntity *> flights;
        for (const FlightsEntity &flight : view.flightinfoList)
            flights.append(&flight);
        for (const FlightsEntity *leg : static_cast<const FlightsEntity *>(own)->searchAssociationFlightEntityInEntityList(flights))
            removed.append(leg);
    } else {
        removed.append(own);
    }
    const bool mayChange = view.canChangeTripBeginEndDate();
    const auto period = proposedPeriod(view, removed);

    TripPromptAlert::ask(QStringLiteral("deleteNodeAlert"), kTripReminder, QStringLiteral("您是否删除当前行程节点? "), QStringLiteral("不删除"),
                         QStringLiteral("删除"), context, [owned, removed, mayChange, period, context, block](bool yes) {
                             if (!yes)
                                 return;
                             for (const BaseTripEntity *gone : removed)
                                 TripDataBaseManager::deleteDataBaseNodeWithObjectID(gone->objectID, gone->tripType());
                             logDeleteTripNodeList(*owned, removed);
                             if (!mayChange || !period) {
                                 if (block)
                                     block(true, 0, RQError());
                                 return;
                             }
                             askPeriod(period, context, [owned, period, block](bool change) {
                                 if (change) {
                                     if (owned->isLocalData)
                                         TripDataBaseManager::updateDataBaseItineraryWithBillNumber(owned->billnumber, period->first,
                                                                                                    period->second);
                                     else
                                         TripDataBaseManager::updateServerItineraryWithBillNumber(owned->billnumber, period->first,
                                                                                                  period->second, std::nullopt, true);
                                 }
                                 if (block)
                                     block(true, 0, RQError());
                             });
                         });
}

void TripNodeDeletion::requestDeleteTripNodeEntity(const ItineraryEntity &plan, const BaseTripEntity &node, const QObject *context,
                                                   ResponseBlock block)
{
    auto owned = std::make_shared<const ItineraryEntity>(plan);
    std::shared_ptr<BaseTripEntity> target(node.clone());
    const bool mayChange = plan.canChangeTripBeginEndDate();
    const auto period = mayChange ? proposedPeriod(plan, {&node}) : std::nullopt;
    // Cancelling a booking is never done without the user's word, whatever the plan's state.
    TripPromptAlert::ask(QStringLiteral("cancelNodeAlert"), kTripReminder, QStringLiteral("您确定取消当前节点？"), QStringLiteral("否"),
                         QStringLiteral("是"), context, [owned, target, period, context, block](bool yes) {
                             if (!yes)
                                 return;
                             if (!period) {
                                 deleteServerNodeEntity(*owned, *target, std::nullopt, context, block);
                                 return;
                             }
                             askPeriod(period, context, [owned, target, period, context, block](bool change) {
                                 deleteServerNodeEntity(*owned, *target, change ? period : std::nullopt, context, block);
                             });
                         });
}

void TripNodeDeletion::deleteServerNodeEntity(const ItineraryEntity &plan, const BaseTripEntity &node,
                                              const std::optional<std::pair<QString, QString>> &newPeriod, const QObject *context,
                                              ResponseBlock block)
{
    RQHUDPrompt::showLoading(QStringLiteral("取消中..."));
    const QString billNumber = plan.billnumber;
    ResponseBlock done = [billNumber, newPeriod, block](bool success, const ResponseData &response, const RQError &error) {
        if (success && newPeriod)
            TripDataBaseManager::updateServerItineraryWithBillNumber(billNumber, newPeriod->first, newPeriod->second, std::nullopt, true);
        if (block)
            block(success, response, error);
        if (error.domain().isEmpty())
            RQHUDPrompt::dismiss();
        else
            RQHUDPrompt::showText(error.domain());
    };
    if (node.isBudanFlag())
        requestDeleteBudanTripNodeEntity(plan, node, context, std::move(done));
    else
        requestDeleteBookingTripNodeEntity(plan, node, context, std::move(done));
}

void TripNodeDeletion::requestDeleteBudanTripNodeEntity(const ItineraryEntity &plan, const BaseTripEntity &node, const QObject *context,
                                                        ResponseBlock block)
{
    QVariantMap parameters = planKeys(plan);
    const QString key = nodeKeyWithTripType(node.tripType());
    if (!key.isEmpty())
        parameters.insert(key, idListText(QJsonArray{node.ID.isNull() ? QStringLiteral("") : node.ID}));
    RQHTTPManager::postURL(QStringLiteral("deleteTripPlanItemApp"), parameters, context, std::move(block));
}

void TripNodeDeletion::requestDeleteBookingTripNodeEntity(const ItineraryEntity &plan, const BaseTripEntity &node, const QObject *context,
                                                          ResponseBlock block)
{
    QVariantMap parameters = planKeys(plan);
    QString action;
    switch (node.tripType()) {
    case 1: {
        const auto &flight = static_cast<const FlightsEntity &>(node);
        if (flight.isChinaOutFlight()) {
            putIfAny(parameters, QStringLiteral("billnum"), flight.billnum);
            parameters.insert(QStringLiteral("amount"), flight.displayMoney());
            if (flight.status == 10000) {
                action = QStringLiteral("cancelInterFlightBeforeApprovalApp");
                putIfAny(parameters, QStringLiteral("id"), flight.ID);
            } else {
                action = QStringLiteral("cancelInterFlightApp");
            }
        } else {
            action = QStringLiteral("flightOrderCancelApp");
            putIfAny(parameters, QStringLiteral("billNum"), flight.billnum);
            parameters.insert(QStringLiteral("explain"), QStringLiteral("取消当前节点"));
        }
        break;
    }
    case 2:
        action = QStringLiteral("cancelTrainOrderBeforeApp");
        putIfAny(parameters, QStringLiteral("amount"), static_cast<const TrainEntity &>(node).amount);
        putIfAny(parameters, QStringLiteral("trainid"), node.ID);
        break;
    case 4:
        action = QStringLiteral("cancelHotelBeforeApp");
        putIfAny(parameters, QStringLiteral("amount"), static_cast<const HotelsEntity &>(node).amount);
        putIfAny(parameters, QStringLiteral("hotelorderid"), node.ID);
        break;
    case 8:
        action = QStringLiteral("cancelCarOrderBeforeApp");
        putIfAny(parameters, QStringLiteral("amount"), static_cast<const CarEntity &>(node).amount);
        putIfAny(parameters, QStringLiteral("carorderid"), node.ID);
        break;
    default:
        if (block)
            block(false, ResponseData(), RQError::errorWithErrorInf(QStringLiteral("不支持节点类型")));
        return;
    }
    RQHTTPManager::postURL(action, parameters, context, std::move(block));
}
