#include "DemoCarDesk.h"

#include "DemoEnvelope.h"
#include "DemoHttpRequest.h"

#include <QtMath>

namespace {

const QString kCarClasses = QStringLiteral("getCarBaseInfo");
const QString kCarEstimate = QStringLiteral("getEstimate");
const QString kCarCancelCount = QStringLiteral("checkCancelCount");
const QString kBeijingKey = QStringLiteral("110000");
// The estimate names its city by the flight cities' code.
const QString kBeijingFlightCode = QStringLiteral("BJS");
constexpr int kDemoCancellationsToday = 2;
// Roads are longer than the straight line, and the city's traffic is about 30 km/h.
constexpr double kRoadFactor = 1.3;
constexpr double kCityKmPerHour = 30.0;

QJsonObject carClass(const char *typeId, const char *type, const char *brand, int startFee, int feePerKm, int feePerMinute,
                     int persons)
{
    return {{QStringLiteral("typeId"), QString::fromLatin1(typeId)},
            {QStringLiteral("type"), QString::fromUtf8(type)},
            {QStringLiteral("brand"), QString::fromUtf8(brand)},
            {QStringLiteral("startFee"), QString::number(startFee)},
            {QStringLiteral("feePerKm"), QString::number(feePerKm)},
            {QStringLiteral("feePerMinute"), QString::number(feePerMinute)},
            {QStringLiteral("personNumber"), QString::number(persons)},
            {QStringLiteral("ksDistance"), QStringLiteral("0")},
            {QStringLiteral("pic"), QStringLiteral("image%1.png").arg(QString::fromLatin1(typeId))}};
}

double kmBetween(double lat1, double lon1, double lat2, double lon2)
{
    const double p1 = qDegreesToRadians(lat1);
    const double p2 = qDegreesToRadians(lat2);
    const double dp = p2 - p1;
    const double dl = qDegreesToRadians(lon2 - lon1);
    const double a = qSin(dp / 2) * qSin(dp / 2) + qCos(p1) * qCos(p2) * qSin(dl / 2) * qSin(dl / 2);
    return 6371.0 * 2 * qAtan2(qSqrt(a), qSqrt(1 - a));
}

} // namespace

bool DemoCarDesk::handles(const QString &action) const
{
    return action == kCarClasses || action == kCarEstimate || action == kCarCancelCount;
}

void DemoCarDesk::reset()
{
    m_cancellations.clear();
}

QJsonArray DemoCarDesk::carClasses(const QString &cityKey)
{
    const QJsonObject economy = carClass("1", "经济型", "大众朗逸、丰田卡罗拉等", 1000, 250, 60, 4);
    const QJsonObject comfort = carClass("2", "舒适型", "大众帕萨特、丰田凯美瑞等", 1400, 320, 80, 4);
    const QJsonObject luxury = carClass("3", "豪华型", "奔驰E级、宝马5系等", 2500, 550, 120, 4);
    const QJsonObject business = carClass("5", "商务型", "别克GL8、本田奥德赛等", 2000, 420, 100, 6);
    if (cityKey == kBeijingKey || cityKey == kBeijingFlightCode)
        return {economy, carClass("4", "新能源型", "比亚迪秦等", 900, 230, 55, 4), business};
    return {economy, comfort, luxury, business};
}

double DemoCarDesk::fare(const QJsonObject &carClass, double kilometres, double minutes)
{
    const double fen = carClass.value(QLatin1String("startFee")).toString().toDouble()
                     + kilometres * carClass.value(QLatin1String("feePerKm")).toString().toDouble()
                     + minutes * carClass.value(QLatin1String("feePerMinute")).toString().toDouble();
    return std::round(fen / 10.0) / 10.0;
}

QJsonObject DemoCarDesk::answer(const DemoDeskCall &call)
{
    if (call.action == kCarCancelCount)
        return DemoEnvelope::success(m_cancellations.value(call.loginName, kDemoCancellationsToday));
    if (call.action == kCarClasses)
        return DemoEnvelope::success(carClasses(call.request.field(QStringLiteral("city"))));

    const QString typeId = call.request.field(QStringLiteral("car_type_id"));
    QJsonObject chosen;
    for (const QJsonValue &offered : carClasses(call.request.field(QStringLiteral("city")))) {
        if (offered.toObject().value(QLatin1String("typeId")).toString() == typeId)
            chosen = offered.toObject();
    }
    if (chosen.isEmpty())
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("该城市不提供此车型"));
    bool ok = true;
    const auto number = [&call, &ok](const char *key) {
        bool read = false;
        const double value = call.request.field(QString::fromLatin1(key)).toDouble(&read);
        ok = ok && read;
        return value;
    };
    const double startLat = number("expect_start_latitude");
    const double startLon = number("expect_start_longitude");
    const double endLat = number("expect_end_latitude");
    const double endLon = number("expect_end_longitude");
    if (!ok)
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("上下车地点不完整"));
    const double kilometres = kmBetween(startLat, startLon, endLat, endLon) * kRoadFactor;
    const double minutes = kilometres / kCityKmPerHour * 60.0;
    const double total = fare(chosen, kilometres, minutes);
    return DemoEnvelope::success(QJsonObject{
        {QStringLiteral("total_fee"), QString::number(total, 'f', 1)},
        {QStringLiteral("distance"), QString::number(kilometres, 'f', 1)},
        {QStringLiteral("time_length"), QString::number(qRound(minutes * 60))},
        {QStringLiteral("car_type_id"), typeId},
        {QStringLiteral("car_type"), chosen.value(QLatin1String("type")).toString()},
    });
}
