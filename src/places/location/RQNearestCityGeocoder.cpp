#include "RQNearestCityGeocoder.h"

#include "RQGazetteer.h"

#include <QFile>
#include <QPointer>
#include <QTimer>
#include <QtMath>
#include <algorithm>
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

// The province written before a city, nothing for a municipality.
QString provincePrefix(const RQNearestCityGeocoder::CityCentre &centre)
{
    return centre.province == centre.name ? QString() : centre.province;
}

const RQNearestCityGeocoder::CityCentre *centreNamed(const QString &city)
{
    for (const RQNearestCityGeocoder::CityCentre &centre : RQNearestCityGeocoder::cityCentres()) {
        if (RQGazetteer::sameCity(centre.name, city))
            return &centre;
    }
    return nullptr;
}

MapPoi poiOf(const RQGazetteer::Place &place)
{
    MapPoi poi;
    poi.name = place.name;
    poi.address = place.districtAddress();
    poi.city = place.city;
    poi.pt = RQGeoCoordinate(place.latitude, place.longitude);
    return poi;
}

template<class Answer>
void answerLater(std::function<void(const Answer &, int)> completion, Answer answer, int errorCode)
{
    // Answers come later, as a service's would, so a caller never hears back inside its call.
    QTimer::singleShot(0, [completion = std::move(completion), answer = std::move(answer), errorCode] {
        if (completion)
            completion(answer, errorCode);
    });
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

RQReverseGeoCodeResult RQNearestCityGeocoder::nearestCity(const RQGeoCoordinate &coordinate, int *errorCode)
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
    result.address = provincePrefix(*nearest) + nearest->name;
    // In a city of the gazetteer the nearest street is the address, and the places around are listed.
    QList<std::pair<double, const RQGazetteer::Place *>> around;
    for (const RQGazetteer::Place &place : RQGazetteer::places()) {
        if (RQGazetteer::sameCity(place.city, nearest->name))
            around.append({greatCircleKm(coordinate.latitude(), coordinate.longitude(), place.latitude, place.longitude), &place});
    }
    std::sort(around.begin(), around.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    if (!around.isEmpty()) {
        const RQGazetteer::Place &place = *around.first().second;
        result.address += place.districtAddress();
        result.addressDetail.district = place.district;
        if (!place.isDistrictSeat())
            result.addressDetail.streetName = place.name;
    }
    for (qsizetype i = 0; i < around.size() && i < kNearbyPlaces; ++i)
        result.poiList.append(poiOf(*around.at(i).second));
    return result;
}

void RQNearestCityGeocoder::reverseGeocode(const RQGeoCoordinate &coordinate, Completion completion)
{
    int errorCode = 0;
    RQReverseGeoCodeResult result = nearestCity(coordinate, &errorCode);
    answerLater<RQReverseGeoCodeResult>(std::move(completion), std::move(result), errorCode);
}

RQGeocodeProvider::GeoCodeResult RQNearestCityGeocoder::geocodeAddress(const QString &address, int *errorCode)
{
    GeoCodeResult result;
    QString text = address;
    text.remove(QLatin1Char(' '));
    *errorCode = kNotFoundCode;
    if (text.isEmpty())
        return result;
    // The most precise match wins: a street of a district, a district, then the city itself.
    const RQGazetteer::Place *best = nullptr;
    for (const RQGazetteer::Place &place : RQGazetteer::places()) {
        QString bareCity = place.city;
        bareCity.chop(bareCity.endsWith(QStringLiteral("市")) ? 1 : 0);
        if (!text.contains(bareCity) || !text.contains(place.district))
            continue;
        if (text.contains(place.districtAddress()) && (!best || best->isDistrictSeat()))
            best = &place;
    }
    if (best) {
        const CityCentre *centre = centreNamed(best->city);
        result.location = RQGeoCoordinate(best->latitude, best->longitude);
        result.address = (centre ? provincePrefix(*centre) : QString()) + best->city + best->districtAddress();
        *errorCode = 0;
        return result;
    }
    for (const CityCentre &centre : cityCentres()) {
        QString bare = centre.name;
        bare.chop(bare.endsWith(QStringLiteral("市")) ? 1 : 0);
        if (bare.size() < 2 || !text.contains(bare))
            continue;
        result.location = RQGeoCoordinate(centre.latitude, centre.longitude);
        result.address = provincePrefix(centre) + centre.name;
        *errorCode = 0;
        return result;
    }
    return result;
}

void RQNearestCityGeocoder::geocode(const QString &address, GeoCodeCompletion completion)
{
    int errorCode = 0;
    GeoCodeResult result = geocodeAddress(address, &errorCode);
    answerLater<GeoCodeResult>(std::move(completion), std::move(result), errorCode);
}

QList<MapPoi> RQNearestCityGeocoder::searchPlaces(const PoiSearch &search, int *errorCode)
{
    QString keyword = search.keyword;
    keyword.remove(QLatin1Char(' '));
    // The city's own name in the keyword asks for the whole city.
    const CityCentre *centre = centreNamed(search.city);
    if (centre) {
        keyword.remove(provincePrefix(*centre));
        keyword.remove(centre->name);
        QString bare = centre->name;
        bare.chop(bare.endsWith(QStringLiteral("市")) ? 1 : 0);
        keyword.remove(bare);
    }
    QList<MapPoi> matches;
    for (const RQGazetteer::Place &place : RQGazetteer::places()) {
        if (!RQGazetteer::sameCity(place.city, search.city))
            continue;
        if (keyword.isEmpty() || place.name.contains(keyword) || place.district.contains(keyword)
            || keyword.contains(place.districtAddress()))
            matches.append(poiOf(place));
    }
    const qsizetype capacity = qMax(1, search.pageCapacity);
    const qsizetype from = qsizetype(qMax(0, search.pageIndex)) * capacity;
    const QList<MapPoi> page = matches.mid(from, capacity);
    *errorCode = page.isEmpty() ? kNotFoundCode : 0;
    return page;
}

bool RQNearestCityGeocoder::poiSearch(const PoiSearch &search, PoiCompletion completion)
{
    int errorCode = 0;
    QList<MapPoi> places = searchPlaces(search, &errorCode);
    answerLater<QList<MapPoi>>(std::move(completion), std::move(places), errorCode);
    return true;
}
