#include "RQFlightData.h"

#include "RQCityListManager.h"
#include "RQUserDefaults.h"

TVX_REGISTER_RECORD(RQFlightData)

RQFlightData RQFlightData::dataWithFlightCreateType(quint32 createType)
{
    RQFlightData data;
    data.type = createType;
    if (createType == NewTrip) {
        ItineraryEntity trip;
        trip.isLocalData = true;
        data.setItineraryEntity(trip, std::nullopt);
    }
    return data;
}

RQCityEntity RQFlightData::cityForNode(const QString &key, const QString &name, bool chinaOut)
{
    const RQCityGroupList cities = RQCityListManager::share()->flightGroupList();
    if (auto city = cities.searchCityEntityWithCityKey(key))
        return *city;
    if (auto city = cities.searchCityEntityWithCityName(name))
        return *city;
    RQCityEntity city;
    city.name = name;
    city.key = key;
    city.isChinaOut = chinaOut;
    return city;
}

void RQFlightData::setItineraryEntity(const ItineraryEntity &trip, const std::optional<FlightsEntity> &node)
{
    oldEntity = node;
    oldBillnumber = trip.billnumber;
    RQItineraryEntity::setItineraryEntity(trip);
    if (type != ChangeTicket || !node)
        return;

    QList<FlightsEntity> nodes;
    if (node->isLocalData) {
        const ItineraryEntity bound = itineraryEntity();
        QList<const FlightsEntity *> list;
        for (const FlightsEntity &flight : bound.flightinfoList)
            list.append(&flight);
        for (const FlightsEntity *flight : node->searchAssociationFlightEntityInEntityList(list))
            nodes.append(*flight);
    } else {
        nodes.append(*node);
    }
    for (const FlightsEntity &flight : nodes) {
        auto leg = std::make_shared<RQFlightSingleTripData>();
        leg->fromCityEntity = cityForNode(flight.fromcity, flight.fromcityname, flight.isChinaOutFlight());
        leg->toCityEntity = cityForNode(flight.tocity, flight.tocityname, flight.isChinaOutFlight());
        leg->flightdate = RQDate::dateWithDoBestRecognizedDateString(flight.flightdateValue());
        leg->setEntity(flight);
        leg->isLocalData = flight.isLocalData;
        addFlightSingleTripData(leg);
    }
}

void RQFlightData::updateTripType(quint32 journey)
{
    tripType = journey;
    if (type == ChangeTicket) {
        if (!m_legs.isEmpty() && m_legs.first()->entity())
            tripType = m_legs.first()->entity()->tripTypeUI;
        return;
    }
    if (type != NewTrip && type != AddToTrip)
        return;
    const auto pairs = historyCitysWithTripType(journey);
    auto first = std::make_shared<RQFlightSingleTripData>();
    if (!pairs.isEmpty()) {
        first->fromCityEntity = pairs.first().first;
        first->toCityEntity = pairs.first().second;
    }
    first->flightdate = RQDate::today();
    if (journey == OneWay) {
        addFlightSingleTripData(first);
    } else if (journey == RoundTrip || journey == MultiLeg) {
        auto back = std::make_shared<RQFlightSingleTripData>(*first);
        back->switchFromCityAndToCity();
        back->flightdate = first->flightdate.nextDays(1);
        addFlightSingleTripData(first);
        addFlightSingleTripData(back);
    }
}

void RQFlightData::addFlightSingleTripData(const Leg &leg)
{
    if (!leg)
        return;
    leg->ticketIndex = quint32(m_legs.size());
    m_legs.append(leg);
}

void RQFlightData::removeFlightSingleTripData(const Leg &leg)
{
    if (leg)
        m_legs.removeAll(leg);
}

void RQFlightData::removeFlightSingleTripDataAtIndex(qsizetype index)
{
    if (index < 0 || index >= m_legs.size())
        return;
    m_legs.removeAt(index);
    for (qsizetype i = 0; i < m_legs.size(); ++i)
        m_legs[i]->ticketIndex = quint32(i);
}

RQFlightData::Leg RQFlightData::previousFlightDataWithData(const Leg &leg) const
{
    const qsizetype at = m_legs.indexOf(leg);
    return at > 0 ? m_legs.at(at - 1) : nullptr;
}

std::optional<RQDate> RQFlightData::previousFlightDateWithData(const Leg &leg) const
{
    const Leg previous = previousFlightDataWithData(leg);
    if (!previous)
        return std::nullopt;
    return previous->flightdate;
}

namespace {

// Calendar days compare as yyyyMMdd numbers; no day sorts first.
qint64 dayNumber(const RQDate &date)
{
    if (!date.hasDate())
        return 0;
    const QDate day = date.date().date();
    return qint64(day.year()) * 10000 + day.month() * 100 + day.day();
}

} // namespace

std::optional<RQError> RQFlightData::canPressPreviousDayWithData(const Leg &leg, const RQDate &selectedDate) const
{
    if (dayNumber(selectedDate) < dayNumber(RQDate::today()))
        return RQError::errorWithErrorInf(QStringLiteral("查询日期不能早于当前时间"));
    const Leg previous = previousFlightDataWithData(leg);
    if (previous && dayNumber(selectedDate) < dayNumber(previous->flightdate)) {
        return RQError::errorWithErrorInf(tripType == RoundTrip ? QStringLiteral("返程日期不能早于去程日期")
                                                                : QStringLiteral("返程日期不能早于上一程去程日期"));
    }
    return std::nullopt;
}

void RQFlightData::processEmptyOrInvalidData()
{
    RQDate running = RQDate::today();
    const auto pairs = historyCitysWithTripType(tripType);
    for (const Leg &leg : m_legs) {
        if (!pairs.isEmpty()) {
            if (leg->fromCityEntity.key.isEmpty())
                leg->fromCityEntity = pairs.first().first;
            if (leg->toCityEntity.key.isEmpty())
                leg->toCityEntity = pairs.first().second;
        }
        if (!leg->flightdate.hasDate())
            leg->flightdate = running.nextDays(1);
        else if (leg->flightdate.timeIntervalSinceNow() < 0)
            leg->flightdate = running;
        running = leg->flightdate;
    }
}

void RQFlightData::processDateTimeAtFlightSingleTripData(const Leg &leg)
{
    const qsizetype at = m_legs.indexOf(leg);
    if (at < 0)
        return;
    for (qsizetype i = at + 1; i < m_legs.size(); ++i) {
        const RQDate &before = m_legs.at(i - 1)->flightdate;
        if (dayNumber(m_legs.at(i)->flightdate) < dayNumber(before))
            m_legs[i]->flightdate = before.nextDays(1);
    }
}

void RQFlightData::switchFromCityAndToCity()
{
    for (const Leg &leg : m_legs)
        leg->switchFromCityAndToCity();
}

bool RQFlightData::isChinaOutFlight() const
{
    for (const Leg &leg : m_legs) {
        if (leg->isChinaOutFlight())
            return true;
    }
    return false;
}

bool RQFlightData::isLocalDataInEntityLsit() const
{
    return !m_legs.isEmpty() && m_legs.first()->isLocalData;
}

std::optional<QString> RQFlightData::isExistSameFlightTrip() const
{
    for (qsizetype i = 0; i < m_legs.size(); ++i) {
        const RQFlightSingleTripData &a = *m_legs.at(i);
        for (qsizetype j = i + 1; j < m_legs.size(); ++j) {
            const RQFlightSingleTripData &b = *m_legs.at(j);
            if (a.fromCityEntity.key == b.fromCityEntity.key && a.toCityEntity.key == b.toCityEntity.key
                && dayNumber(a.flightdate) == dayNumber(b.flightdate)) {
                return QStringLiteral("第%1程机票和第%2程机票重复:\n%3 %4-%5")
                    .arg(i + 1)
                    .arg(j + 1)
                    .arg(a.flightdate.dateString(), a.fromCityEntity.name, a.toCityEntity.name);
            }
        }
    }
    return std::nullopt;
}

void RQFlightData::saveDataHistory() const
{
    if (m_legs.isEmpty())
        return;
    const RQFlightSingleTripData &first = *m_legs.first();
    if (tripType == OneWay)
        RQUserDefaults::setDanchengFlightHistoryToCityKey(first.fromCityEntity.key, first.toCityEntity.key);
    else if (tripType == RoundTrip)
        RQUserDefaults::setWangfanFlightHistoryFromCityKey(first.fromCityEntity.key, first.toCityEntity.key);
}

QList<std::pair<RQCityEntity, RQCityEntity>> RQFlightData::historyCitysWithTripType(quint32 journey)
{
    const RQCityGroupList cities = RQCityListManager::share()->flightGroupList();
    QString fromKey;
    QString toKey;
    if (journey == RoundTrip) {
        fromKey = RQUserDefaults::wangfanFlightHistoryFromCityKey();
        toKey = RQUserDefaults::wangfanFlightHistoryToCityKey();
    } else if (journey == OneWay) {
        fromKey = RQUserDefaults::danchengFlightHistoryFromCityKey();
        toKey = RQUserDefaults::danchengFlightHistoryToCityKey();
    }
    if (!fromKey.isEmpty() && !toKey.isEmpty()) {
        const auto from = cities.searchCityEntityWithCityKey(fromKey);
        const auto to = cities.searchCityEntityWithCityKey(toKey);
        if (from && to)
            return {{*from, *to}};
    }
    const auto from = cities.searchCityEntityWithCityName(QStringLiteral("北京"));
    const auto to = cities.searchCityEntityWithCityName(QStringLiteral("上海"));
    if (from && to)
        return {{*from, *to}};
    return {};
}
