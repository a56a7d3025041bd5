#include "DemoTrainDesk.h"

#include "DemoBackend.h"
#include "DemoEnvelope.h"
#include "DemoFixtures.h"
#include "DemoHttpRequest.h"

#include <QtMath>
#include <random>

namespace {

const QString kTrainList = QStringLiteral("getTrainListApp");
const QString kHistoryCities = QStringLiteral("queryTravelHisCity");

// Stable across runs and machines (qHash is seeded per process).
quint32 seedOf(const QString &text)
{
    quint32 hash = 2166136261u;
    for (const QChar c : text) {
        hash ^= c.unicode();
        hash *= 16777619u;
    }
    return hash;
}

double railKilometres(const QJsonObject &from, const QJsonObject &to)
{
    const double lat1 = qDegreesToRadians(from.value(QLatin1String("lat")).toDouble());
    const double lat2 = qDegreesToRadians(to.value(QLatin1String("lat")).toDouble());
    const double dLat = lat2 - lat1;
    const double dLon = qDegreesToRadians(to.value(QLatin1String("lon")).toDouble() - from.value(QLatin1String("lon")).toDouble());
    const double a = qSin(dLat / 2) * qSin(dLat / 2) + qCos(lat1) * qCos(lat2) * qSin(dLon / 2) * qSin(dLon / 2);
    const double straight = 6371.0 * 2 * qAtan2(qSqrt(a), qSqrt(1 - a));
    return straight * 1.25; // lines are never straight
}

struct Kind {
    QChar letter;
    double speed;       // km/h including stops
    QString level;      // trainleveltype
    QString typeName;
    int station;        // index of the station it uses (0: the high-speed one)
    QList<std::pair<QString, double>> seats; // seat code, yuan per km
};

const QList<Kind> &kinds()
{
    static const QList<Kind> list = {
        {QLatin1Char('G'), 265, QStringLiteral("G"), QStringLiteral("高速动车"), 0,
         {{QStringLiteral("swz"), 1.45}, {QStringLiteral("ydz"), 0.74}, {QStringLiteral("edz"), 0.46}, {QStringLiteral("wz"), 0.46}}},
        {QLatin1Char('D'), 190, QStringLiteral("D"), QStringLiteral("动车"), 0,
         {{QStringLiteral("ydz"), 0.49}, {QStringLiteral("edz"), 0.31}, {QStringLiteral("wz"), 0.31}}},
        {QLatin1Char('Z'), 115, QStringLiteral("Z"), QStringLiteral("直达特快"), 1,
         {{QStringLiteral("rw"), 0.33}, {QStringLiteral("yw"), 0.21}, {QStringLiteral("yz"), 0.12}}},
        {QLatin1Char('T'), 95, QStringLiteral("T"), QStringLiteral("特快"), 1,
         {{QStringLiteral("rw"), 0.32}, {QStringLiteral("yw"), 0.2}, {QStringLiteral("yz"), 0.11}, {QStringLiteral("wz"), 0.11}}},
        {QLatin1Char('K'), 80, QStringLiteral("K"), QStringLiteral("快速"), 1,
         {{QStringLiteral("rw"), 0.3}, {QStringLiteral("yw"), 0.19}, {QStringLiteral("yz"), 0.1}, {QStringLiteral("wz"), 0.1}}},
    };
    return list;
}

QString seatName(const QString &code)
{
    static const QHash<QString, QString> names = {
        {QStringLiteral("swz"), QStringLiteral("商务座")}, {QStringLiteral("ydz"), QStringLiteral("一等座")},
        {QStringLiteral("edz"), QStringLiteral("二等座")}, {QStringLiteral("wz"), QStringLiteral("无座")},
        {QStringLiteral("rw"), QStringLiteral("软卧")},     {QStringLiteral("yw"), QStringLiteral("硬卧")},
        {QStringLiteral("yz"), QStringLiteral("硬座")},
    };
    return names.value(code);
}

QString seatTypeNumber(const QString &code)
{
    static const QHash<QString, QString> numbers = {
        {QStringLiteral("wz"), QStringLiteral("0")}, {QStringLiteral("yz"), QStringLiteral("1")}, {QStringLiteral("edz"), QStringLiteral("2")},
        {QStringLiteral("ydz"), QStringLiteral("4")}, {QStringLiteral("swz"), QStringLiteral("5")}, {QStringLiteral("yw"), QStringLiteral("7")},
        {QStringLiteral("rw"), QStringLiteral("8")},
    };
    return numbers.value(code);
}

QString stationField(const QJsonObject &city, int index, const char *field)
{
    const QJsonArray stations = city.value(QLatin1String("stations")).toArray();
    const QJsonObject station = stations.at(qMin<qsizetype>(index, stations.size() - 1)).toObject();
    return station.value(QLatin1String(field)).toString();
}

} // namespace

bool DemoTrainDesk::handles(const QString &action) const
{
    return action == kTrainList || action == kHistoryCities;
}

void DemoTrainDesk::reset()
{
    m_loaded = false;
    m_cities = QJsonArray();
    m_history = QJsonObject();
}

bool DemoTrainDesk::load(const DemoDeskCall &call)
{
    if (m_loaded)
        return true;
    QString error;
    const QJsonObject fixture = call.fixtures.object(QStringLiteral("trains/stations.json"), &error);
    if (!error.isEmpty())
        return false;
    m_cities = fixture.value(QLatin1String("rows")).toArray();
    m_history = call.fixtures.object(QStringLiteral("trains/history-cities.json")).value(QLatin1String("rows")).toObject();
    m_loaded = true;
    return true;
}

std::optional<QJsonObject> DemoTrainDesk::cityWithCode(const QString &code) const
{
    for (const QJsonValue &value : m_cities) {
        const QJsonObject city = value.toObject();
        // Asked by the city's code, its division code (the key of the train city list) or a station's code.
        if (city.value(QLatin1String("citycode")).toString() == code || city.value(QLatin1String("divisioncode")).toString() == code)
            return city;
        for (const QJsonValue &station : city.value(QLatin1String("stations")).toArray()) {
            if (station.toObject().value(QLatin1String("code")).toString() == code)
                return city;
        }
    }
    return std::nullopt;
}

QJsonObject DemoTrainDesk::answer(const DemoDeskCall &call)
{
    if (!load(call))
        return DemoEnvelope::failure(DemoEnvelope::ServerException, QStringLiteral("车次数据暂不可用"));
    if (call.action == kHistoryCities)
        return answerHistoryCities(call);
    return answerTrainList(call);
}

QJsonObject DemoTrainDesk::answerHistoryCities(const DemoDeskCall &call)
{
    // Type 4 is the train's history; the other kinds are not kept here.
    if (call.request.field(QStringLiteral("type")) != QLatin1String("4"))
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("历史城市类型不正确"));
    const QJsonArray rows = m_history.value(call.loginName).toArray();
    return DemoEnvelope::success(QJsonObject{{QStringLiteral("data"), rows}, {QStringLiteral("total"), rows.size()}});
}

QJsonObject DemoTrainDesk::answerTrainList(const DemoDeskCall &call)
{
    const QDate day = QDate::fromString(call.request.field(QStringLiteral("begintime")), QStringLiteral("yyyy-MM-dd"));
    if (!day.isValid())
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("请选择出发日期"));
    const auto from = cityWithCode(call.request.field(QStringLiteral("fromcitycode")));
    const auto to = cityWithCode(call.request.field(QStringLiteral("tocitycode")));
    if (!from || !to)
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("暂不支持该城市的火车票查询"));
    if (from == to)
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("出发城市与到达城市不能相同"));
    if (day < QDate::currentDate())
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("查询日期不能小于当前时间"));
    if (day > QDate::currentDate().addDays(60))
        return DemoEnvelope::success(QJsonObject{{QStringLiteral("data"), QJsonArray()}, {QStringLiteral("total"), 0}});
    // The link comes without a scheme, as the real server writes it.
    QJsonArray trains = trainsBetween(*from, *to, day, call.backend.baseUrl().section(QStringLiteral("://"), 1));
    if (call.request.field(QStringLiteral("gdtype")) == QLatin1String("1")) {
        QJsonArray fast;
        for (const QJsonValue &train : trains) {
            const QString level = train.toObject().value(QLatin1String("trainleveltype")).toString();
            if (level == QLatin1String("G") || level == QLatin1String("D"))
                fast.append(train);
        }
        trains = fast;
    }
    return DemoEnvelope::success(QJsonObject{{QStringLiteral("data"), trains}, {QStringLiteral("total"), trains.size()}});
}

QJsonArray DemoTrainDesk::trainsBetween(const QJsonObject &from, const QJsonObject &to, const QDate &day, const QString &rulesAddress)
{
    const QString fromCode = from.value(QLatin1String("citycode")).toString();
    const QString toCode = to.value(QLatin1String("citycode")).toString();
    const double km = railKilometres(from, to);
    // Same timetable every day; the tickets left change with the day.
    std::mt19937 timetable(seedOf(fromCode + toCode));
    std::mt19937 tickets(seedOf(fromCode + toCode + day.toString(Qt::ISODate)));
    const bool beijingShanghai = fromCode == QLatin1String("BJP") && toCode == QLatin1String("SHH");

    QJsonArray trains;
    int number = 0;
    for (const Kind &kind : kinds()) {
        const double hours = km / kind.speed;
        // Slow trains on long lines run overnight; high-speed ones only where they arrive the same day.
        if ((kind.letter == QLatin1Char('G') || kind.letter == QLatin1Char('D')) && hours > 12)
            continue;
        const int count = kind.letter == QLatin1Char('G') ? 6 : (kind.letter == QLatin1Char('D') ? 3 : 1);
        for (int i = 0; i < count; ++i) {
            int departMinutes;
            if (kind.letter == QLatin1Char('G') || kind.letter == QLatin1Char('D'))
                departMinutes = 6 * 60 + 30 + int(i * (12.5 * 60 / count)) + int(timetable() % 40);
            else
                departMinutes = 17 * 60 + int(timetable() % 300); // evening departures
            const int runMinutes = int(hours * 60) + int(timetable() % 20);
            const int arriveTotal = departMinutes + runMinutes;
            const QString trainNumber = beijingShanghai && kind.letter == QLatin1Char('G') && i == 0
                                            ? QStringLiteral("G101")
                                            : QStringLiteral("%1%2").arg(kind.letter).arg(100 + int(timetable() % 800) + number * 7);
            ++number;
            QJsonArray seats;
            for (const auto &[code, perKm] : kind.seats) {
                double price = qRound(km * perKm * 2) / 2.0;
                if (trainNumber == QLatin1String("G101") && code == QLatin1String("edz"))
                    price = 553; // the fare on the real line
                int left = int(tickets() % 120);
                const int roll = int(tickets() % 10);
                if (roll == 0)
                    left = 0;
                else if (roll == 1)
                    left = 1 + int(tickets() % 9);
                if (code == QLatin1String("wz") && left > 30)
                    left = 30;
                // The line's showcase train never sells out, whatever the day: every walkthrough books it.
                if (trainNumber == QLatin1String("G101") && left == 0)
                    left = 21 + int(tickets() % 60);
                seats.append(QJsonObject{
                    {QStringLiteral("type"), code},
                    {QStringLiteral("code"), code},
                    {QStringLiteral("zwcode"), code},
                    {QStringLiteral("seatname"), seatName(code)},
                    {QStringLiteral("traintype"), seatTypeNumber(code)},
                    {QStringLiteral("price"), price},
                    {QStringLiteral("num"), QString::number(left)},
                });
            }
            const QString fromStation = stationField(from, kind.station, "name");
            const QString toStation = stationField(to, kind.station, "name");
            trains.append(QJsonObject{
                {QStringLiteral("trainnumber"), trainNumber},
                {QStringLiteral("traincode"), trainNumber},
                {QStringLiteral("trainno"), QStringLiteral("24%1").arg(trainNumber)},
                {QStringLiteral("trainleveltype"), kind.level},
                {QStringLiteral("traintypename"), kind.typeName},
                {QStringLiteral("fromcityname"), from.value(QLatin1String("city")).toString()},
                {QStringLiteral("tocityname"), to.value(QLatin1String("city")).toString()},
                {QStringLiteral("fromcitycode"), stationField(from, kind.station, "code")},
                {QStringLiteral("tocitycode"), stationField(to, kind.station, "code")},
                {QStringLiteral("fromstationname"), fromStation},
                {QStringLiteral("tostationname"), toStation},
                {QStringLiteral("fromstationcode"), stationField(from, kind.station, "code")},
                {QStringLiteral("tostationcode"), stationField(to, kind.station, "code")},
                {QStringLiteral("startstationname"), fromStation},
                {QStringLiteral("endstationname"), toStation},
                {QStringLiteral("trainstartdate"), day.toString(QStringLiteral("yyyy-MM-dd"))},
                {QStringLiteral("begintime"), QStringLiteral("%1:%2").arg(departMinutes / 60 % 24, 2, 10, QLatin1Char('0')).arg(departMinutes % 60, 2, 10, QLatin1Char('0'))},
                {QStringLiteral("endtime"), QStringLiteral("%1:%2").arg(arriveTotal / 60 % 24, 2, 10, QLatin1Char('0')).arg(arriveTotal % 60, 2, 10, QLatin1Char('0'))},
                {QStringLiteral("arrivedays"), QString::number(arriveTotal / (24 * 60))},
                {QStringLiteral("runtime"), QStringLiteral("%1:%2").arg(runMinutes / 60).arg(runMinutes % 60, 2, 10, QLatin1Char('0'))},
                {QStringLiteral("runtimeminute"), QString::number(runMinutes)},
                {QStringLiteral("distance"), QString::number(qRound(km))},
                {QStringLiteral("canbuynow"), QStringLiteral("Y")},
                {QStringLiteral("accessbyidcard"), QStringLiteral("1")},
                {QStringLiteral("orderfee"), QStringLiteral("5")},
                {QStringLiteral("rule"), QStringLiteral("%1/train-rules.html?trainnumber=%2").arg(rulesAddress, trainNumber)},
                {QStringLiteral("train"), seats},
            });
        }
    }
    return trains;
}
