#include "RQFlightComfirmData.h"

#include "RQBillSingleArea.h"
#include "RQCheckInfo.h"
#include "RQHTTPRequestTravel.h"
#include "RQHUDPrompt.h"
#include "TravelBookingCommonFunction.h"
#include "TripDataBaseManager.h"
#include "TripPromptAlert.h"
#include "UserInfo.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QPointer>

namespace {

const QString kCheckingText = QStringLiteral("校验数据中...");

QString shown(const QString &message)
{
    RQHUDPrompt::showText(message);
    return message;
}

RQDate dayOf(const QString &text)
{
    RQDate date = RQDate::dateWithDoBestRecognizedDateString(text);
    date.removeTime();
    return date;
}

} // namespace

std::optional<QString> RQFlightComfirmData::processSubmitStepIsValidSubmitData() const
{
    const ItineraryEntity trip = flightData.itineraryEntity();
    if (trip.memo.isEmpty())
        return shown(QStringLiteral("请输入出差事由"));
    if (trip.deptid.isEmpty() || trip.deptname.isEmpty())
        return shown(QStringLiteral("请输入申请部门"));
    if (trip.memo.size() > 100)
        return shown(QStringLiteral("出差事由不能超过100个字"));
    if (trip.tenddateValue().isEmpty())
        return shown(QStringLiteral("请选择返程日期"));
    if (passengerEntityArray.isEmpty())
        return shown(QStringLiteral("请至少添加一位乘机人"));
    if (flightData.type == RQFlightData::NewTrip && trip.billSingleArea) {
        const QString error = trip.billSingleArea->errorMessage();
        if (!error.isEmpty())
            return shown(error);
    }
    if (!flightData.isChinaOutFlight())
        return std::nullopt;
    if (flightData.oldEntity && !flightData.oldEntity->isLocalData)
        return std::nullopt;
    // Every pair of travellers is compared, not only neighbours: A, B, A is one traveller twice.
    for (qsizetype i = 0; i < passengerEntityArray.size(); ++i) {
        const PassengerEntity &traveller = passengerEntityArray.at(i);
        if (const auto missing = traveller.isValidChinaOutPassenger()) {
            return shown(QStringLiteral("乘机人: \"%1\" \n证件资料不全(如:%2等), 请补全后重新添加。")
                             .arg(traveller.passengerName(), missing->domain()));
        }
        const QString identity = traveller.passengerName() + traveller.mobilenumber();
        for (qsizetype j = i + 1; j < passengerEntityArray.size(); ++j) {
            const PassengerEntity &other = passengerEntityArray.at(j);
            if (other.passengerName() + other.mobilenumber() == identity)
                return shown(QStringLiteral("乘机人:%1 重复").arg(traveller.passengerName()));
        }
    }
    return std::nullopt;
}

void RQFlightComfirmData::processSubmitStepInitItineraryEntity()
{
    for (const RQFlightData::Leg &leg : flightData.entityList()) {
        if (!leg->entity())
            continue;
        FlightsEntity flight = *leg->entity();
        flight.fuelprice = flight.adultfuelprice;
        flight.airportprice = flight.adultairportprice;
        flight.amount = QString::number(flight.displayMoney(), 'g', QLocale::FloatingPointShortest);
        flight.rflag = QStringLiteral("N");
        flight.paymentflag = QStringLiteral("N");
        leg->setEntity(flight);
    }
    m_nodes.clear();
}

QList<RQFlightSumbitNodeData> &RQFlightComfirmData::nodeDataList()
{
    if (m_nodes.isEmpty())
        createNodeDataListByPassengerEntityArray();
    return m_nodes;
}

void RQFlightComfirmData::createNodeDataListByPassengerEntityArray()
{
    m_nodes.clear();
    for (qsizetype i = 0; i < passengerEntityArray.size(); ++i) {
        const QString group = QStringLiteral("%1-%2").arg(RQDate::currentDateTime()).arg(i);
        const QString recordId = BaseEntity::createBillRecordId();
        for (const RQFlightData::Leg &leg : flightData.entityList()) {
            if (!leg->entity())
                continue;
            RQFlightSumbitNodeData node;
            node.entity = *leg->entity();
            node.entity.setTripType(flightData.tripType, leg->ticketIndex, group);
            node.entity.setPassengerEntity(passengerEntityArray.at(i));
            node.entity.itemrecordid = recordId;
            m_nodes.append(node);
        }
    }
}

std::optional<QString> RQFlightComfirmData::checkNodeIfExistByLocalCheck()
{
    for (const RQFlightSumbitNodeData &node : nodeDataList()) {
        if (TravelBookingCommonFunction::checkLocalExistTripEntity(node.entity))
            return shown(QStringLiteral("%1 已有相同航班的飞机节点!").arg(node.entity.flightdateValue()));
    }
    return std::nullopt;
}

void RQFlightComfirmData::updateNodeTripListWithTicketIndex(quint32 ticketIndex, int delayType)
{
    for (RQFlightSumbitNodeData &node : nodeDataList()) {
        if (node.entity.ticketIndexUI == ticketIndex)
            node.delayType = delayType;
    }
}

void RQFlightComfirmData::processSubmitStepByLocalCheckWithResponseBlock(const QObject *context, ResponseBlock block)
{
    if (const auto message = checkNodeIfExistByLocalCheck()) {
        block(false, *message);
        return;
    }
    checkNodeDelayByLocalCheckWithResponseBlock(context, std::move(block));
}

void RQFlightComfirmData::checkNodeDelayByLocalCheckWithResponseBlock(const QObject *context, ResponseBlock block)
{
    const ItineraryEntity trip = flightData.itineraryEntity();
    int decisive = 0;
    for (const RQFlightData::Leg &leg : flightData.entityList()) {
        if (!leg->entity())
            continue;
        const int code = TravelBookingCommonFunction::checkDelayWithItineraryEntity(&trip, &*leg->entity(), {});
        updateNodeTripListWithTicketIndex(leg->ticketIndex, code);
        if (decisive == 0)
            decisive = code;
    }
    if (decisive == 3) {
        RQHUDPrompt::dismiss();
        askDelayReason(context, std::move(block));
        return;
    }
    if (decisive == 1 || decisive == 2) {
        RQHUDPrompt::dismiss();
        const RQDate earliest = minDateInNodeDataList();
        const RQDate latest = maxDateInNodeDataList();
        TripPromptAlert::ask(QStringLiteral("tripPeriodAlert"), QStringLiteral("行程提醒"),
                             QStringLiteral("节点已超出当前行程单日期，是否修改行程单日期？"), QStringLiteral("否"), QStringLiteral("是"),
                             context, [this, decisive, earliest, latest, block](bool yes) {
                                 if (!yes)
                                     return;
                                 if (decisive == 1) {
                                     ItineraryEntity widened = flightData.itineraryEntity();
                                     widened.setTbegindate(earliest.dateString());
                                     widened.setTenddate(latest.dateString());
                                     flightData.RQItineraryEntity::setItineraryEntity(widened);
                                 }
                                 RQHUDPrompt::showLoading(kCheckingText);
                                 block(true, QString());
                             });
        return;
    }
    block(true, QString());
}

void RQFlightComfirmData::askDelayReason(const QObject *context, ResponseBlock block)
{
    TripPromptAlert::askBookingReason(0, context, [this, block](const QString &reason) {
                                   delayReason = reason;
                                   RQHUDPrompt::showLoading(kCheckingText);
                                   block(true, QString());
                               });
}

bool RQFlightComfirmData::checkIsGaiqianSameFlightAndSameDay() const
{
    if (!flightData.oldEntity)
        return false;
    for (const RQFlightData::Leg &leg : flightData.entityList()) {
        const auto &flight = leg->entity();
        if (flight && !flight->isLocalData && flight->flightdateValue() == flightData.oldEntity->flightdateValue()
            && flight->flightnum == flightData.oldEntity->flightnum)
            return true;
    }
    return false;
}

QString RQFlightComfirmData::serverExistParameter()
{
    QJsonArray entries;
    for (const RQFlightSumbitNodeData &node : nodeDataList()) {
        QJsonObject entry;
        if (!node.entity.idnumber.isNull())
            entry.insert(QStringLiteral("idnumber"), node.entity.idnumber);
        if (!node.entity.flightnum.isNull())
            entry.insert(QStringLiteral("flightnum"), node.entity.flightnum);
        if (const QString day = node.entity.flightdateValue(); !day.isNull())
            entry.insert(QStringLiteral("flightdate"), day);
        entries.append(entry);
    }
    return QString::fromUtf8(QJsonDocument(entries).toJson(QJsonDocument::Compact));
}

void RQFlightComfirmData::processSubmitStepByServerCheckWithResponseBlock(const QObject *context, ResponseBlock block)
{
    if (checkIsGaiqianSameFlightAndSameDay()) {
        checkNodeOverStandardByServerCheckWithResponseBlock(context, std::move(block));
        return;
    }
    checkNodeIfExistByServerCheckWithResponseBlock(context, [this, context, block](bool success, const QString &message) {
        if (!success) {
            block(false, message);
            return;
        }
        checkNodeOverStandardByServerCheckWithResponseBlock(context, block);
    });
}

void RQFlightComfirmData::checkNodeIfExistByServerCheckWithResponseBlock(const QObject *context, ResponseBlock block)
{
    RQHTTPRequestTravel::checkTripItemExist({{QStringLiteral("flightinfo"), serverExistParameter()}}, context,
                                            [block](bool success, const ResponseData &, const RQError &error) {
                                                if (!success) {
                                                    block(false, shown(error.domain()));
                                                    return;
                                                }
                                                block(true, QString());
                                            });
}

void RQFlightComfirmData::checkNodeOverStandardByServerCheckWithResponseBlock(const QObject *context, ResponseBlock block)
{
    const auto user = UserInfo::userInfo();
    QStringList ranks;
    QStringList departments;
    for (const PassengerEntity &traveller : passengerEntityArray) {
        for (qsizetype leg = 0; leg < flightData.entityList().size(); ++leg) {
            if (!flightData.entityList().at(leg)->entity())
                continue;
            QString rank = !traveller.rank.isEmpty() ? traveller.rank : (user ? user->rank : QString());
            ranks.append(rank.isNull() ? QStringLiteral("") : rank);
            departments.append(!traveller.deptid.isEmpty() ? traveller.deptid : (user ? user->depatementId : QString()));
        }
    }
    QList<const BaseTripEntity *> nodes;
    for (const RQFlightSumbitNodeData &node : nodeDataList())
        nodes.append(&node.entity);
    const QList<RQCheckInfo> items = RQCheckInfo::checkInfosWithTripEntitys(nodes, ranks, departments);
    TravelBookingCommonFunction::checkOverStandardWithCheckInformations(
        items, context, [this, context, block](bool success, const QList<RQCheckResult> &results, const std::optional<RQError> &) {
            if (!success)
                return;
            bool needReason = false;
            for (qsizetype i = 0; i < results.size() && i < m_nodes.size(); ++i) {
                m_nodes[i].overStandardType = results.at(i).checkType;
                needReason = needReason || results.at(i).checkType == 1;
            }
            if (!needReason) {
                block(true, QString());
                return;
            }
            RQHUDPrompt::dismiss();
            TripPromptAlert::askBookingReason(1, context, [this, block](const QString &reason) {
                                           overStandardReason = reason;
                                           RQHUDPrompt::showLoading(kCheckingText);
                                           block(true, QString());
                                       });
        });
}

QList<FlightsEntity> RQFlightComfirmData::flightinfoList()
{
    QList<FlightsEntity> list;
    for (RQFlightSumbitNodeData &node : nodeDataList()) {
        if (node.delayType >= 0 && node.delayType <= 2) {
            node.entity.delayflag = QStringLiteral("0");
            node.entity.delaymemo = QStringLiteral("");
        } else if (node.delayType == 3) {
            node.entity.delayflag = QStringLiteral("1");
            node.entity.delaymemo = delayReason;
        }
        if (node.overStandardType == 0) {
            node.entity.overrankflag = QStringLiteral("0");
            node.entity.overmemo = QStringLiteral("");
        } else if (node.overStandardType == 1) {
            node.entity.overrankflag = QStringLiteral("1");
            node.entity.overmemo = overStandardReason;
        }
        list.append(node.entity);
    }
    return list;
}

RQDate RQFlightComfirmData::minDateInNodeDataList()
{
    RQDate earliest = flightData.itineraryEntity().beginDate();
    if (earliest.hasDate())
        earliest.removeTime();
    for (const RQFlightSumbitNodeData &node : nodeDataList()) {
        const RQDate day = dayOf(node.entity.takeofftime);
        if (!earliest.hasDate() || day.timeIntervalSince1970() < earliest.timeIntervalSince1970())
            earliest = day;
    }
    return earliest;
}

RQDate RQFlightComfirmData::maxDateInNodeDataList()
{
    RQDate latest = flightData.itineraryEntity().endDate();
    if (latest.hasDate())
        latest.removeTime();
    for (const RQFlightSumbitNodeData &node : nodeDataList()) {
        const RQDate day = dayOf(node.entity.landingtime);
        if (!latest.hasDate() || day.timeIntervalSince1970() > latest.timeIntervalSince1970())
            latest = day;
    }
    return latest;
}

std::optional<RQError> RQFlightComfirmData::updateItineraryEntityBeginDateAndEndDate()
{
    ItineraryEntity trip = flightData.itineraryEntity();
    if (!trip.canChangeTripBeginEndDate())
        return std::nullopt;
    if (!trip.isLocalData)
        return trip.updateItineraryWithNodeDataList(trip.allEntityList(), trip.memo);
    bool widen = false;
    for (const RQFlightSumbitNodeData &node : nodeDataList())
        widen = widen || node.delayType == 1;
    if (!widen)
        return std::nullopt;
    trip.setTbegindate(minDateInNodeDataList().dateString());
    trip.setTenddate(maxDateInNodeDataList().dateString());
    flightData.RQItineraryEntity::setItineraryEntity(trip);
    if (trip.billnumber.isEmpty() || !TripDataBaseManager::dataItineraryEntityWithBillNumber(trip.billnumber))
        return std::nullopt;
    return TripDataBaseManager::updateDataBaseItineraryWithBillNumber(trip.billnumber, trip.tbegindateValue(), trip.tenddateValue());
}

std::optional<RQError> RQFlightComfirmData::storeCheckedNodes(QString *billNumber)
{
    const auto asRefs = [](const QList<FlightsEntity> &flights) {
        QList<TripDataBaseManager::NodeRef> refs;
        for (const FlightsEntity &flight : flights)
            refs.append(std::make_shared<FlightsEntity>(flight));
        return refs;
    };
    switch (flightData.type) {
    case RQFlightData::NewTrip: {
        if (auto error = updateItineraryEntityBeginDateAndEndDate())
            return error;
        const QList<FlightsEntity> flights = flightinfoList();
        ItineraryEntity trip = flightData.itineraryEntity();
        trip.isLocalData = true;
        trip.billnumber = BaseEntity::createBillNumber();
        trip.flightinfoList = flights;
        if (auto error = TripDataBaseManager::createDataBaseWithItineraryEntity(trip))
            return error;
        flightData.RQItineraryEntity::setItineraryEntity(trip);
        if (billNumber)
            *billNumber = trip.billnumber;
        return std::nullopt;
    }
    case RQFlightData::AddToTrip: {
        const QList<FlightsEntity> flights = flightinfoList();
        if (auto error = updateItineraryEntityBeginDateAndEndDate())
            return error;
        const QString number = flightData.itineraryEntity().billnumber;
        if (auto error = TripDataBaseManager::insertDataBaseNodeWithBillNumber(number, asRefs(flights), true))
            return error;
        if (billNumber)
            *billNumber = number;
        return std::nullopt;
    }
    case RQFlightData::ChangeTicket: {
        if (!flightData.isLocalDataInEntityLsit())
            return RQError::errorWithErrorInf(QStringLiteral("异常数据 请重试"));
        const QList<FlightsEntity> flights = flightinfoList();
        // Widened as any booking widens its trip: a local one only for a node outside its dates.
        if (auto error = updateItineraryEntityBeginDateAndEndDate())
            return error;
        const ItineraryEntity trip = flightData.itineraryEntity();
        // The changed booking's old nodes go and the new ones come in one store transaction.
        QStringList oldRows;
        for (const RQFlightData::Leg &leg : flightData.entityList()) {
            if (leg->entity())
                oldRows.append(leg->entity()->objectID);
        }
        if (auto error = TripDataBaseManager::replaceDataBaseNodesWithBillNumber(trip.billnumber, trip.tbegindateValue(), trip.tenddateValue(),
                                                                                 oldRows, tripTypeValue(TripNodeType::Flight), asRefs(flights), false))
            return error;
        if (billNumber)
            *billNumber = trip.billnumber;
        return std::nullopt;
    }
    default:
        return RQError::errorWithErrorInf(QStringLiteral("异常数据 请重试"));
    }
}
