#include "RQNearestCityGeocoder.h"

#include <QFile>
#include <QPointer>
#include <QTimer>
#include <QtMath>
#include <limits>

namespace {

double greatCircleKm(double lat1, double lon1, double lat2, double lon2)
{
    const double p1 = qDegreesToRadians(lat1);
    const double p2 = qDegreesToRadians(lat2);
    const double dp = p2 - p1;
    const double dl = qDegreesToRadians(lon2 - lon1);
    const double a = qSin(dp / 2) * qSin(dp / 2) + qCos(p1) * qCos(p2) * qSin(dl / 2) * qSin(dl / 2);
    return 6371.0 * 2 * qAtan2(qSqrt(a), qSqrt(1 - a));
}

} // namespace

QList<RQNearestCityGeocoder::CityCentre> RQNearestCityGeocoder::parseCityCentres(const QByteArray &data)
{
    QList<CityCentre> centres;
    for (const QByteArray &line : data.split('\n')) {
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> fields = line.trimmed().split('\t');
        if (fields.size() != 5)
            continue;
        bool latOk = false;
        bool lonOk = false;
        CityCentre centre;
        centre.code = QString::fromUtf8(fields[0]);
        centre.name = QString::fromUtf8(fields[1]);
        centre.province = QString::fromUtf8(fields[2]);
        centre.latitude = fields[3].toDouble(&latOk);
        centre.longitude = fields[4].toDouble(&lonOk);
        if (!latOk || !lonOk || centre.name.isEmpty() || qAbs(centre.latitude) > 90 || qAbs(centre.longitude) > 180)
            continue;
        centres.append(centre);
    }
    return centres;
}

const QList<RQNearestCityGeocoder::CityCentre> &RQNearestCityGeocoder::cityCentres()
{
    static const QList<CityCentre> centres = [] {
        QFile file(QStringLiteral(":/places/city-centres.tsv"));
        return file.open(QIODevice::ReadOnly) ? parseCityCentres(file.readAll()) : QList<CityCentre>();
    }();
    return centres;
}

RQReverseGeoCodeResult RQNearestCityGeocoder::nearestCity(const QGeoCoordinate &coordinate, int *errorCode)
{
    RQReverseGeoCodeResult result;
    result.location = coordinate;
    const CityCentre *nearest = nullptr;
    double nearestKm = std::numeric_limits<double>::max();
    if (coordinate.isValid()) {
        for (const CityCentre &centre : cityCentres()) {
            const double km = greatCircleKm(coordinate.latitude(), coordinate.longitude(), centre.latitude, centre.longitude);
            if (km < nearestKm) {
                nearestKm = km;
                nearest = &centre;
            }
        }
    }
    if (!nearest || nearestKm > kMaxDistanceKm) {
        *errorCode = kNoResultCode;
        return result;
    }
    *errorCode = 0;
    result.addressDetail.city = nearest->name;
    result.addressDetail.province = nearest->province;
    result.addressDetail.cityCode = nearest->code;
    // A municipality is its own province: say it once.
    result.address = nearest->province == nearest->name ? nearest->name : nearest->province + nearest->name;
    return result;
}

void RQNearestCityGeocoder::reverseGeocode(const QGeoCoordinate &coordinate, Completion completion)
{
    int errorCode = 0;
    const RQReverseGeoCodeResult result = nearestCity(coordinate, &errorCode);
    // Answers come later, as a service's would, so a caller never hears back inside its call.
    QTimer::singleShot(0, [completion = std::move(completion), result, errorCode] {
        if (completion)
            completion(result, errorCode);
    });
}
