/*
 * Answers the demo back end's hotel queries from invented hotels: a filtered and paged city list,
 * a hotel's neighbours, one hotel's rooms and prices, a keyword search, and a city's areas and
 * brands. Hotels come from a hash of the city name and an index, so a code handed out in one
 * answer finds the same hotel in a later one, even after a restart. A city's hotels are made on
 * first request and kept in a cache. The answers work on copies of them and add what depends on
 * the request, such as distances, room rates and photo URLs, to the copies alone.
 */
#include "DemoHotelDesk.h"

#include "DemoBackend.h"
#include "DemoEnvelope.h"
#include "DemoHotelPhotos.h"
#include "DemoHttpRequest.h"

#include <QFile>
#include <QSet>
#include <QtMath>
#include <algorithm>

namespace demo_hotels {

const QString kList = QStringLiteral("queryHotelList");
const QString kNearby = QStringLiteral("queryNearbyHotels");
const QString kDetail = QStringLiteral("queryHotelDetails");
const QString kFuzzy = QStringLiteral("fuzzySearchHotels");
const QString kAreas = QStringLiteral("getHotelBusiAreaAndBrands");

// A request may name the city by any entry of `codes`, but the first entry goes into the hotel
// codes and the `citycode` field, so its place matters. `name` is both the seed of the city's
// hotels and the key to its districts; coordinates are in degrees.
struct DemoCity {
    QStringList codes;
    QString name;
    QString areaCode;
    double latitude;
    double longitude;
};

// The list lives as long as the program, so the pointers that cityWithCode hands out stay valid.
const QList<DemoCity> &demoCities()
{
    static const QList<DemoCity> cities{
        {{QStringLiteral("BJS"), QStringLiteral("110000"), QStringLiteral("110100"), QStringLiteral("北京")},
         QStringLiteral("北京"), QStringLiteral("010"), 39.9075, 116.3972},
        {{QStringLiteral("SHA"), QStringLiteral("310000"), QStringLiteral("310100"), QStringLiteral("上海")},
         QStringLiteral("上海"), QStringLiteral("021"), 31.2222, 121.4581},
        {{QStringLiteral("CAN"), QStringLiteral("440100"), QStringLiteral("广州")}, QStringLiteral("广州"), QStringLiteral("020"), 23.1291, 113.2644},
        {{QStringLiteral("SZX"), QStringLiteral("440300"), QStringLiteral("深圳")}, QStringLiteral("深圳"), QStringLiteral("0755"), 22.5431, 114.0579},
        {{QStringLiteral("CTU"), QStringLiteral("510100"), QStringLiteral("成都")}, QStringLiteral("成都"), QStringLiteral("028"), 30.6667, 104.0667},
    };
    return cities;
}

// A loaded district has at least one street; makeHotel divides by the number of streets and relies
// on it.
struct District {
    QString name;
    double latitude;
    double longitude;
    QStringList streets;
};

// The application's gazetteer (":/demo-places/gazetteer.tsv", the same file): a city's districts
// at their seats with their 街道 and 乡镇, in division-code order. Read once.
const QList<District> &districtsOf(const DemoCity &city)
{
    static const QHash<QString, QList<District>> table = [] {
        QHash<QString, QList<District>> byCity;
        QFile file(QStringLiteral(":/demo-places/gazetteer.tsv"));
        // Without the file the table stays empty for the whole run, and hotelsOfCity then returns
        // no hotels for any city.
        if (!file.open(QIODevice::ReadOnly))
            return byCity;
        for (const QByteArray &line : file.readAll().split('\n')) {
            const QList<QByteArray> fields = line.trimmed().split('\t');
            // A row has five tab-separated fields: city, district, latitude, longitude and the
            // streets joined by commas. Comment lines and rows with another number of fields are
            // passed over.
            if (line.startsWith('#') || fields.size() != 5)
                continue;
            District district{QString::fromUtf8(fields[1]), fields[2].toDouble(), fields[3].toDouble(),
                              QString::fromUtf8(fields[4]).split(QLatin1Char(','), Qt::SkipEmptyParts)};
            // A district without streets would make makeHotel take a remainder by zero, so it
            // never enters the table.
            if (!district.name.isEmpty() && !district.streets.isEmpty())
                byCity[QString::fromUtf8(fields[0])].append(district);
        }
        return byCity;
    }();
    static const QList<District> none;
    // The gazetteer's city names carry the suffix: "北京" is looked up as "北京市".
    const auto found = table.constFind(city.name + QStringLiteral("市"));
    return found == table.constEnd() ? none : found.value();
}

// Matches a whole code exactly, with no trimming or change of case; "BJS", "110000" and "北京" all
// give the same entry. The result is null for an unknown city and is not the caller's to delete.
const DemoCity *cityWithCode(const QString &code)
{
    for (const DemoCity &city : demoCities()) {
        if (city.codes.contains(code))
            return &city;
    }
    return nullptr;
}

// The position in this list is the brand's identity: makeHotel and answerAreasAndBrands both turn
// position i into the code "BR" followed by i + 1. Reordering the names changes the codes and the
// hotels' names.
const QStringList &brands()
{
    static const QStringList names{QStringLiteral("品牌甲"), QStringLiteral("品牌乙"), QStringLiteral("品牌丙"),
                                   QStringLiteral("品牌丁"), QStringLiteral("品牌戊"), QStringLiteral("品牌己"),
                                   QStringLiteral("品牌庚"), QStringLiteral("品牌辛")};
    return names;
}

// makeHotel gives a hotel the first three to seven of these, so the list must keep at least seven
// entries.
const QStringList &amenityNames()
{
    static const QStringList names{QStringLiteral("免费WiFi"), QStringLiteral("停车场"), QStringLiteral("餐厅"),
                                   QStringLiteral("健身房"), QStringLiteral("会议室"), QStringLiteral("洗衣服务"),
                                   QStringLiteral("行李寄存"), QStringLiteral("24小时前台")};
    return names;
}

// Indexed by the number of stars, hence the filler at position 0: 4 gives "四星级". makeHotel asks
// for 2 to 5.
const QStringList &rankNames()
{
    static const QStringList names{QString(), QStringLiteral("经济型"), QStringLiteral("二星级"), QStringLiteral("三星级"),
                                   QStringLiteral("四星级"), QStringLiteral("五星级")};
    return names;
}

// Stable across runs and machines (qHash is seeded per process).
quint32 seedOf(const QString &text)
{
    // The 32-bit FNV-1a constants, applied here to whole UTF-16 units instead of bytes. The
    // multiplication is meant to wrap, which is well defined for an unsigned type. Another
    // constant or step would change every hotel's place, price and name.
    quint32 hash = 2166136261u;
    for (const QChar c : text) {
        hash ^= c.unicode();
        hash *= 16777619u;
    }
    return hash;
}

// Great-circle distance by the haversine formula, with degrees as input and 6371 km as the earth's
// radius.
double kilometres(double lat1, double lon1, double lat2, double lon2)
{
    const double p1 = qDegreesToRadians(lat1), p2 = qDegreesToRadians(lat2);
    const double dp = p2 - p1, dl = qDegreesToRadians(lon2 - lon1);
    const double a = qSin(dp / 2) * qSin(dp / 2) + qCos(p1) * qCos(p2) * qSin(dl / 2) * qSin(dl / 2);
    return 6371.0 * 2 * qAtan2(qSqrt(a), qSqrt(1 - a));
}

QString money(double value)
{
    return QString::number(value, 'f', 0);
}

// `districts` must not be empty, because the result of min_element is dereferenced unchecked. Of
// two equally near districts the earlier one wins. The returned reference points into the caller's
// list.
const District &nearestDistrict(const QList<District> &districts, double lat, double lon)
{
    const auto away = [lat, lon](const District &d) { return kilometres(lat, lon, d.latitude, d.longitude); };
    return *std::min_element(districts.begin(), districts.end(),
                             [&away](const District &a, const District &b) { return away(a) < away(b); });
}

// The street as a branch name: "建外街道" → "建外", "孙河地区" → "孙河"; a 镇 or 乡 keeps its name.
QString branchName(QString street)
{
    for (const QString &suffix : {QStringLiteral("街道"), QStringLiteral("地区")}) {
        // The suffix goes only if at least two characters remain: "建外街道" has four and is cut,
        // while a three-character name ending in "街道" stays whole.
        if (street.endsWith(suffix) && street.size() > suffix.size() + 1)
            street.chop(suffix.size());
    }
    return street;
}

// The n-th branch of a brand on one street (n from 2): "二店", "三店", … "10店".
QString branchOrdinal(int n)
{
    static const QStringList numerals{QStringLiteral("二"), QStringLiteral("三"), QStringLiteral("四"), QStringLiteral("五"),
                                      QStringLiteral("六"), QStringLiteral("七"), QStringLiteral("八"), QStringLiteral("九")};
    // n = 2 reads position 0, "二", and n = 9 reads position 7, "九"; from 10 on the digits are
    // used. An n below 2 would give a negative index.
    return n - 2 < numerals.size() ? numerals.at(n - 2) : QString::number(n);
}

// `districts` is the city's own, never empty. `names` holds the names of the city's hotels made
// so far: a brand has one hotel of a name, as a real chain names its branches apart.
QJsonObject makeHotel(const DemoCity &city, const QList<District> &districts, int index, QSet<QString> &names)
{
    // One seed feeds all the choices below; dividing it by a different number before each
    // remainder keeps them from moving in step. The name also depends on the hotels made before,
    // so a city's hotels must be made in ascending index with the same `names`.
    const quint32 seed = seedOf(city.name + QString::number(index));
    const QString brand = brands().at(index % brands().size());
    // Later hotels get two to five stars, and their rate grows with them: three stars and a
    // remainder of 7 give 400 + 150 + 70 = 620. No later rate falls below 400, which is what keeps
    // the first hotel the cheapest.
    const int stars = index == 0 ? 4 : 2 + int((seed / 13) % 4);
    // The first hotel is the cheapest of its city, at 399.
    const double minrate = index == 0 ? 399 : 400 + (stars - 2) * 150 + double((seed / 31) % 25) * 10;
    // Within about 8 km of the centre, as evenly over the town as a city's hotels are (not
    // crowding its centre), in the district whose seat is nearest.
    const double angle = double((seed / 101) % 360) * M_PI / 180.0;
    // In degrees of latitude, from 0.004 to just under 0.074. The square root offsets the growing
    // area of the outer rings: a remainder of 175 is a quarter of 700, its root is 0.5, and the
    // reach becomes 0.039 degrees, a little over 4 km.
    const double reach = 0.004 + 0.07 * qSqrt(double((seed / 557) % 700) / 700.0);
    const double lat = city.latitude + reach * qSin(angle);
    // A degree of longitude is shorter than one of latitude by the cosine of the latitude, about
    // 0.77 in Beijing. Dividing by it keeps the spread a circle on the ground.
    const double lon = city.longitude + reach * qCos(angle) / qCos(qDegreesToRadians(city.latitude));
    const District &district = nearestDistrict(districts, lat, lon);
    // The brand's branch on the first street of the district it has none on yet.
    const int streetCount = int(district.streets.size());
    // The remainder is taken unsigned, so the start index is never negative.
    const int firstStreet = int((seed / 7) % quint32(streetCount));
    QString street;
    QString hotelname;
    // Goes once round the district's streets and stops at the first free name; with three streets
    // and a start at 1 the order is 1, 2, 0. `street` keeps the last one tried, so the address
    // further down agrees with the name.
    for (int k = 0; k < streetCount && (hotelname.isEmpty() || names.contains(hotelname)); ++k) {
        street = district.streets.at((firstStreet + k) % streetCount);
        hotelname = QStringLiteral("%1酒店(%2%3店)").arg(brand, city.name, branchName(street));
    }
    // Runs only if the brand is already on every street of the district. It numbers the branch on
    // the last street tried, from 2 upwards, and ends because `names` is finite and each n gives a
    // new name.
    for (int n = 2; names.contains(hotelname); ++n)
        hotelname = QStringLiteral("%1酒店(%2%3%4店)").arg(brand, city.name, branchName(street), branchOrdinal(n));
    names.insert(hotelname);
    QJsonArray amenities;
    const int amenityCount = 3 + int((seed / 3) % 5);
    for (int i = 0; i < amenityCount; ++i)
        amenities.append(QJsonObject{{QStringLiteral("amenityname"), amenityNames().at(i)},
                                     {QStringLiteral("amenitytype"), QStringLiteral("1")},
                                     {QStringLiteral("index"), i}});
    // The number is one-based and padded to four digits: Beijing's first hotel is "HBJS0001".
    // roomsOfHotel seeds the rooms from this code, so a change of its form changes rooms and
    // prices too.
    const QString code = QStringLiteral("H%1%2").arg(city.codes.first()).arg(index + 1, 4, 10, QLatin1Char('0'));
    // The result lies between 60000000 and 89999998, so the telephone number has eight digits for
    // any seed.
    const QString number = QString::number(60000000 + (seed % 29999999));
    return QJsonObject{
        {QStringLiteral("hotelcode"), code},
        {QStringLiteral("id"), code},
        {QStringLiteral("hotelname"), hotelname},
        {QStringLiteral("hotelnameen"), QStringLiteral("Demo Hotel %1").arg(code)},
        {QStringLiteral("hoteladdr"), QStringLiteral("%1%2%3号").arg(district.name, street).arg(1 + (seed / 11) % 300)},
        {QStringLiteral("businessarea"), district.name},
        {QStringLiteral("hotelBrandName"), brand},
        {QStringLiteral("hotelBrandCode"), QStringLiteral("BR%1").arg(index % brands().size() + 1)},
        {QStringLiteral("latitude"), QString::number(lat, 'f', 6)},
        {QStringLiteral("longitude"), QString::number(lon, 'f', 6)},
        {QStringLiteral("minrate"), money(minrate)},
        {QStringLiteral("rankcode"), QStringLiteral("RANK_%1").arg(stars)},
        {QStringLiteral("rankName"), rankNames().at(stars)},
        {QStringLiteral("supplier"), QStringLiteral("1")},
        {QStringLiteral("telephone"), QStringLiteral("(%1)%2").arg(city.areaCode, number)},
        {QStringLiteral("thumbimage"), QString()},
        {QStringLiteral("hasWifi"), QStringLiteral("1")},
        {QStringLiteral("orderbefore"), index % 17 == 3 ? QStringLiteral("1") : QStringLiteral("0")},
        {QStringLiteral("citycode"), city.codes.first()},
        {QStringLiteral("longdesc"), QStringLiteral("%1位于%2%3，交通便利，步行可达周边商圈。酒店提供舒适客房与商务服务，适合差旅入住。")
                                         .arg(QStringLiteral("%1酒店").arg(brand), district.name, street)},
        {QStringLiteral("hotelAmenities"), amenities},
        {QStringLiteral("imagecount"), 0},
    };
}

// Empty parts are dropped, so a missing field gives an empty list, which answerList takes as "no
// filter": "a, b" gives "a" and "b".
QStringList splitList(const QString &text)
{
    QStringList parts = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (QString &part : parts)
        part = part.trimmed();
    return parts;
}

// The hotel's drawn thumbnail, served by this back end.
QJsonObject withThumbnail(QJsonObject hotel, const QString &baseUrl)
{
    // `hotel` is a copy, so the base URL of one request never gets into the cached hotels.
    hotel.insert(QStringLiteral("thumbimage"),
                 DemoHotelPhotos::thumbnailURL(baseUrl, hotel.value(QLatin1String("hotelcode")).toString()));
    return hotel;
}

// The detail's photos: the hotel's own and one of each room type.
QJsonObject withPhotos(QJsonObject hotel, const QString &baseUrl)
{
    const QString code = hotel.value(QLatin1String("hotelcode")).toString();
    const QJsonArray images = DemoHotelPhotos::hotelImages(baseUrl, code);
    hotel.insert(QStringLiteral("images"), images);
    hotel.insert(QStringLiteral("imagecount"), int(images.size()));
    // Needs `roomtypeinfo` to be in place already. toArray gives a copy, so each changed room is
    // put back into the array and the array back into the hotel; without both steps the room
    // photos would be lost.
    QJsonArray rooms = hotel.value(QLatin1String("roomtypeinfo")).toArray();
    for (qsizetype i = 0; i < rooms.size(); ++i) {
        QJsonObject room = rooms.at(i).toObject();
        const int beds = room.value(QLatin1String("bedtype")).toString() == QStringLiteral("双床") ? 2 : 1;
        room.insert(QStringLiteral("imageList"),
                    DemoHotelPhotos::roomImages(baseUrl, code, room.value(QLatin1String("roomtypecode")).toString(), beds));
        rooms.replace(i, room);
    }
    hotel.insert(QStringLiteral("roomtypeinfo"), rooms);
    return withThumbnail(hotel, baseUrl);
}

} // namespace demo_hotels

bool DemoHotelDesk::handles(const QString &action) const
{
    using namespace demo_hotels;
    return action == kList || action == kNearby || action == kDetail || action == kFuzzy || action == kAreas;
}

// The last line takes whatever action is left. A new action therefore needs its own branch above
// it as well as a place in handles, or it would be answered as a keyword search.
QJsonObject DemoHotelDesk::answer(const DemoDeskCall &call)
{
    using namespace demo_hotels;
    if (call.action == kList)
        return answerList(call);
    if (call.action == kNearby)
        return answerNearby(call);
    if (call.action == kDetail)
        return answerDetail(call);
    if (call.action == kAreas)
        return answerAreasAndBrands(call);
    return answerFuzzy(call);
}

QJsonArray DemoHotelDesk::hotelsOfCity(const QString &cityCode)
{
    using namespace demo_hotels;
    // Keyed by the city's name and not by the requested code, so "SHA" and "310000" share one set
    // of hotels.
    static QHash<QString, QJsonArray> made;
    const DemoCity *city = cityWithCode(cityCode);
    // An unknown city and a city without districts both give an empty array. The second test also
    // keeps the promise makeHotel needs, that its districts are not empty.
    if (!city || districtsOf(*city).isEmpty())
        return {};
    auto found = made.find(city->name);
    if (found == made.end()) {
        QJsonArray hotels;
        // Shared by the whole loop, so that each hotel sees the names taken before it.
        QSet<QString> names;
        for (int i = 0; i < kHotelsPerCity; ++i)
            hotels.append(makeHotel(*city, districtsOf(*city), i, names));
        found = made.insert(city->name, hotels);
    }
    return found.value();
}

// Builds rooms, vendors, rate plans and nightly rates from the hotel's code and lowest rate, so
// the same hotel and dates give the same offer again. The first room's first vendor sells the plan
// without surcharge at exactly `minrate` on every night, which makes the rate shown in the list
// one that can be found in the detail.
QJsonArray DemoHotelDesk::roomsOfHotel(const QJsonObject &hotel, const QDate &checkIn, const QDate &checkOut)
{
    using namespace demo_hotels;
    static const QStringList roomNames{QStringLiteral("高级大床房"), QStringLiteral("标准双床房"),
                                       QStringLiteral("行政大床房"), QStringLiteral("商务套房")};
    static const QStringList bedTypes{QStringLiteral("大床"), QStringLiteral("双床"), QStringLiteral("大床"),
                                      QStringLiteral("大床")};
    static const QStringList vendorNames{QStringLiteral("供应商一"), QStringLiteral("供应商二"), QStringLiteral("供应商三")};
    const QString code = hotel.value(QLatin1String("hotelcode")).toString();
    const quint32 seed = seedOf(code);
    const double minrate = hotel.value(QLatin1String("minrate")).toString().toDouble();
    // Equal or reversed dates still count as one night, so a plan always has a rate.
    const int nights = qMax(1, int(checkIn.daysTo(checkOut)));
    // Two to four rooms; `roomNames` and `bedTypes` must each hold four entries.
    const int roomCount = 2 + int(seed % 3);
    QJsonArray rooms;
    for (int r = 0; r < roomCount; ++r) {
        const double roomBase = minrate + r * 120;
        QJsonArray vendors;
        // One to three vendors, the length of `vendorNames`. The divisor changes with the room, so
        // the rooms of one hotel can differ in their number of vendors.
        const int vendorCount = 1 + int((seed / (r + 3)) % 3);
        for (int v = 0; v < vendorCount; ++v) {
            // Surcharges add up. At a hotel from 399, the second room (+120) from the second
            // vendor (+20) with the dearer breakfast (+50) on a Friday (+30) costs 619.
            const double price = roomBase + v * 20;
            QJsonArray plans;
            const QList<QPair<QString, double>> planKinds{{QStringLiteral("含早"), 0}, {QStringLiteral("含双早"), 50}};
            for (const auto &kind : planKinds) {
                QJsonArray rates;
                // One rate for each night slept, so the check-out day has none: arriving on the
                // 1st and leaving on the 3rd gives the 1st and the 2nd.
                for (int n = 0; n < nights; ++n) {
                    const QDate day = checkIn.addDays(n);
                    // Friday and Saturday nights cost a little more, except for the cheapest room.
                    const bool weekend = day.dayOfWeek() >= 5 && day.dayOfWeek() <= 6 && r > 0;
                    rates.append(QJsonObject{{QStringLiteral("date"), day.toString(QStringLiteral("yyyy-MM-dd"))},
                                             {QStringLiteral("price"), money(price + kind.second + (weekend ? 30 : 0))},
                                             {QStringLiteral("meal"), kind.first}});
                }
                // The digits are the zero-based room and vendor, then 1 or 2 for the plan. "RP102"
                // thus belongs to room type "RT2" and vendor "V1", whose own codes count from one.
                plans.append(QJsonObject{{QStringLiteral("rateplancode"), QStringLiteral("RP%1%2%3").arg(r).arg(v).arg(kind.second > 0 ? 2 : 1)},
                                         {QStringLiteral("rateplanname"), kind.first},
                                         {QStringLiteral("paymentmethod"), QStringLiteral("PAYMENT_ADVANCED")},
                                         {QStringLiteral("roomrate"), rates}});
            }
            // `vendorMinRate` is the price before breakfast and weekend surcharges, so no nightly
            // rate of this vendor is below it.
            vendors.append(QJsonObject{{QStringLiteral("vendorCode"), QStringLiteral("V%1").arg(v + 1)},
                                       {QStringLiteral("vendorName"), vendorNames.at(v)},
                                       {QStringLiteral("vendorMinRate"), money(price)},
                                       {QStringLiteral("rateplan"), plans}});
        }
        rooms.append(QJsonObject{{QStringLiteral("roomtypecode"), QStringLiteral("RT%1").arg(r + 1)},
                                 {QStringLiteral("roomtypename"), roomNames.at(r)},
                                 {QStringLiteral("bedtype"), bedTypes.at(r)},
                                 {QStringLiteral("desc"), QStringLiteral("面积%1平方米;可住2人;%2;有窗").arg(25 + r * 10).arg(bedTypes.at(r))},
                                 {QStringLiteral("vendorList"), vendors}});
    }
    return rooms;
}

QJsonObject DemoHotelDesk::answerList(const DemoDeskCall &call)
{
    using namespace demo_hotels;
    const DemoHttpRequest &request = call.request;
    const QString cityCode = request.field(QStringLiteral("cityCode"));
    if (cityCode.isEmpty())
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("请选择目的地"));
    const QDate checkIn = QDate::fromString(request.field(QStringLiteral("checkInDate")), QStringLiteral("yyyy-MM-dd"));
    const QDate checkOut = QDate::fromString(request.field(QStringLiteral("checkOutDate")), QStringLiteral("yyyy-MM-dd"));
    // The dates are only checked here; the listed rates do not depend on them. Check-out must be
    // at least one day after check-in.
    if (!checkIn.isValid() || !checkOut.isValid() || checkOut <= checkIn)
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("入住和离店日期不正确"));
    // Who asks is the session's, never what the form says.
    if (call.loginName.isEmpty())
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("请先登录"));

    // An unknown city is no error: it leads to a successful answer with a total of 0.
    QJsonArray hotels = hotelsOfCity(cityCode);
    const QString price = request.field(QStringLiteral("price"));
    const QStringList priceRange = splitList(price);
    const QStringList ranks = splitList(request.field(QStringLiteral("rankCode")));
    const QString keyword = request.field(QStringLiteral("keyword")).trimmed();
    const QString area = request.field(QStringLiteral("businessarea"));
    const QStringList brandNames = splitList(request.field(QStringLiteral("brandname")));
    const QString distanceText = request.field(QStringLiteral("distance"));
    // A point picked on the map takes precedence over the plain `latitude` and `longitude` pair.
    const bool mapPoint = !request.field(QStringLiteral("latitudemap")).isEmpty();
    const double lat = (mapPoint ? request.field(QStringLiteral("latitudemap")) : request.field(QStringLiteral("latitude"))).toDouble();
    const double lon = (mapPoint ? request.field(QStringLiteral("longitudemap")) : request.field(QStringLiteral("longitude"))).toDouble();
    // A missing or unreadable coordinate converts to 0, so 0 stands for "no point given".
    // Distances, the radius and the sort by distance all depend on this flag.
    const bool hasPoint = lat != 0 && lon != 0;
    const double radius = distanceText.toDouble();

    QList<QJsonObject> kept;
    for (const QJsonValue &value : hotels) {
        QJsonObject hotel = value.toObject();
        const double rate = hotel.value(QLatin1String("minrate")).toString().toDouble();
        // The price filter works only with exactly two parts, and both ends are included:
        // "399,600" keeps the hotel at 399.
        if (priceRange.size() == 2 && (rate < priceRange.at(0).toDouble() || rate > priceRange.at(1).toDouble()))
            continue;
        // A "-1" anywhere in the list switches the rank filter off, even next to real ranks.
        if (!ranks.isEmpty() && !ranks.contains(QStringLiteral("-1"))
            && !ranks.contains(hotel.value(QLatin1String("rankcode")).toString()))
            continue;
        // One search over name, address and district together, so a district's or street's name
        // finds hotels as well as a brand does.
        if (!keyword.isEmpty()) {
            const QString haystack = hotel.value(QLatin1String("hotelname")).toString() + hotel.value(QLatin1String("hoteladdr")).toString()
                                     + hotel.value(QLatin1String("businessarea")).toString();
            if (!haystack.contains(keyword))
                continue;
        }
        if (!area.isEmpty() && hotel.value(QLatin1String("businessarea")).toString() != area)
            continue;
        if (!brandNames.isEmpty() && !brandNames.contains(hotel.value(QLatin1String("hotelBrandName")).toString()))
            continue;
        if (hasPoint) {
            const double km = kilometres(lat, lon, hotel.value(QLatin1String("latitude")).toString().toDouble(),
                                         hotel.value(QLatin1String("longitude")).toString().toDouble());
            // A radius of 0, which a missing field also gives, sets no limit.
            if (radius > 0 && km > radius)
                continue;
            hotel.insert(QStringLiteral("distance"), QString::number(km, 'f', 2));
        }
        kept.append(hotel);
    }
    // "1" puts the dearest first and "2" the nearest first; anything else puts the cheapest first.
    // "2" without a point also ends there, since the hotels then carry no distance. The sorts are
    // stable, so equal hotels keep their order and do not jump between pages.
    const QString order = request.field(QStringLiteral("order"));
    const auto rateOf = [](const QJsonObject &h) { return h.value(QLatin1String("minrate")).toString().toDouble(); };
    if (order == QLatin1String("1"))
        std::stable_sort(kept.begin(), kept.end(), [&](const QJsonObject &a, const QJsonObject &b) { return rateOf(a) > rateOf(b); });
    else if (order == QLatin1String("2") && hasPoint)
        std::stable_sort(kept.begin(), kept.end(), [](const QJsonObject &a, const QJsonObject &b) {
            return a.value(QLatin1String("distance")).toString().toDouble() < b.value(QLatin1String("distance")).toString().toDouble();
        });
    else
        std::stable_sort(kept.begin(), kept.end(), [&](const QJsonObject &a, const QJsonObject &b) { return rateOf(a) < rateOf(b); });

    const int pageNo = qMax(1, request.field(QStringLiteral("pageNo")).toInt());
    // A missing, zero or negative size becomes 15, and a size above 100 becomes 100.
    const int pageSize = qBound(1, request.field(QStringLiteral("pageSize")).toInt() > 0 ? request.field(QStringLiteral("pageSize")).toInt() : 15, 100);
    QJsonArray page;
    // The cast comes before the multiplication so that a huge page number cannot overflow an int.
    // Page 2 of 15 starts at index 15; a page past the end is empty.
    for (qsizetype i = qsizetype(pageNo - 1) * pageSize; i < kept.size() && page.size() < pageSize; ++i) {
        QJsonObject row = kept.at(i);
        // The long text and the amenities are left to the detail answer, which keeps the list rows
        // small.
        row.remove(QStringLiteral("longdesc"));
        row.remove(QStringLiteral("hotelAmenities"));
        page.append(withThumbnail(row, call.backend.baseUrl()));
    }
    // The total counts all hotels that passed the filters, not just the rows of this page.
    return DemoEnvelope::success(QJsonObject{{QStringLiteral("hoteltotal"), int(kept.size())}, {QStringLiteral("hotelList"), page}});
}

QJsonObject DemoHotelDesk::answerNearby(const DemoDeskCall &call)
{
    using namespace demo_hotels;
    const QString code = call.request.field(QStringLiteral("hotelcode"));
    const QJsonArray hotels = hotelsOfCity(call.request.field(QStringLiteral("citycode")));
    QJsonObject self;
    for (const QJsonValue &value : hotels) {
        if (value.toObject().value(QLatin1String("hotelcode")).toString() == code)
            self = value.toObject();
    }
    // A hotel not found in the given city gives an empty list, not a failure as in answerDetail.
    if (self.isEmpty())
        return DemoEnvelope::success(QJsonObject{{QStringLiteral("hoteltotal"), 0}, {QStringLiteral("hotelList"), QJsonArray()}});
    const double lat = self.value(QLatin1String("latitude")).toString().toDouble();
    const double lon = self.value(QLatin1String("longitude")).toString().toDouble();
    // The exact distance travels beside the hotel, so the sort does not use the text rounded to
    // two decimals.
    QList<QPair<double, QJsonObject>> near;
    for (const QJsonValue &value : hotels) {
        QJsonObject hotel = value.toObject();
        if (hotel.value(QLatin1String("hotelcode")).toString() == code)
            continue;
        const double km = kilometres(lat, lon, hotel.value(QLatin1String("latitude")).toString().toDouble(),
                                     hotel.value(QLatin1String("longitude")).toString().toDouble());
        hotel.insert(QStringLiteral("distance"), QString::number(km, 'f', 2));
        near.append({km, hotel});
    }
    std::stable_sort(near.begin(), near.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QJsonArray rows;
    for (qsizetype i = 0; i < near.size() && i < 5; ++i)
        rows.append(withThumbnail(near.at(i).second, call.backend.baseUrl()));
    // Here the total is the number of rows returned, five at most, and not the number of other
    // hotels in the city.
    return DemoEnvelope::success(QJsonObject{{QStringLiteral("hoteltotal"), int(rows.size())}, {QStringLiteral("hotelList"), rows}});
}

QJsonObject DemoHotelDesk::answerDetail(const DemoDeskCall &call)
{
    using namespace demo_hotels;
    const DemoHttpRequest &request = call.request;
    const QString code = request.field(QStringLiteral("hotelCode"));
    const QDate checkIn = QDate::fromString(request.field(QStringLiteral("checkInDate")), QStringLiteral("yyyy-MM-dd"));
    const QDate checkOut = QDate::fromString(request.field(QStringLiteral("checkOutDate")), QStringLiteral("yyyy-MM-dd"));
    if (!checkIn.isValid() || !checkOut.isValid() || checkOut <= checkIn)
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("入住和离店日期不正确"));
    // Only the given city is searched, so a valid code sent with another city's code ends in
    // "酒店不存在".
    for (const QJsonValue &value : hotelsOfCity(request.field(QStringLiteral("cityCode")))) {
        QJsonObject hotel = value.toObject();
        if (hotel.value(QLatin1String("hotelcode")).toString() != code)
            continue;
        // The rooms must be in before withPhotos runs, because it adds pictures to the rooms it
        // finds here.
        hotel.insert(QStringLiteral("roomtypeinfo"), roomsOfHotel(hotel, checkIn, checkOut));
        hotel.insert(QStringLiteral("intime"), QStringLiteral("14:00"));
        hotel.insert(QStringLiteral("outtime"), QStringLiteral("12:00"));
        return DemoEnvelope::success(withPhotos(hotel, call.backend.baseUrl()));
    }
    return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("酒店不存在"));
}

QJsonObject DemoHotelDesk::answerFuzzy(const DemoDeskCall &call)
{
    using namespace demo_hotels;
    const QString text = call.request.field(QStringLiteral("keyword")).trimmed();
    QJsonArray rows;
    // Every string contains the empty one, so without this exit a blank keyword would match all
    // areas and hotels.
    if (text.isEmpty())
        return DemoEnvelope::success(rows);
    QStringList seen;
    for (const QJsonValue &value : hotelsOfCity(call.request.field(QStringLiteral("citycode")))) {
        const QJsonObject hotel = value.toObject();
        const QString area = hotel.value(QLatin1String("businessarea")).toString();
        // Many hotels share a district, and `seen` lets it appear once. The limit of 20 further
        // down holds back hotel names only; a newly matched district is still added.
        if (area.contains(text) && !seen.contains(area)) {
            seen << area;
            rows.append(QJsonObject{{QStringLiteral("objname"), area}, {QStringLiteral("objtype"), QStringLiteral("businessarea")}});
        }
        const QString name = hotel.value(QLatin1String("hotelname")).toString();
        if (name.contains(text) && rows.size() < 20)
            rows.append(QJsonObject{{QStringLiteral("objname"), name}, {QStringLiteral("objtype"), QStringLiteral("keyword")}});
    }
    return DemoEnvelope::success(rows);
}

QJsonObject DemoHotelDesk::answerAreasAndBrands(const DemoDeskCall &call)
{
    using namespace demo_hotels;
    const QString cityCode = call.request.field(QStringLiteral("citycode"));
    QJsonArray areas;
    QJsonArray brandRows;
    // For an unknown city both lists stay empty and the answer is still a success.
    if (const DemoCity *city = cityWithCode(cityCode)) {
        // The list filters on the hotel's district, so the district is the business area's id; a
        // district without hotels is no business area.
        QSet<QString> withHotels;
        for (const QJsonValue &hotel : hotelsOfCity(cityCode))
            withHotels.insert(hotel.toObject().value(QLatin1String("businessarea")).toString());
        // Walks the districts and not the set, because a QSet has no fixed order; the areas thus
        // come out in gazetteer order.
        for (const District &district : districtsOf(*city)) {
            if (withHotels.contains(district.name))
                areas.append(QJsonObject{{QStringLiteral("city"), city->name},
                                         {QStringLiteral("businessareaname"), district.name},
                                         {QStringLiteral("businessareaid"), district.name}});
        }
        // The code is built as in makeHotel, so a hotel's `hotelBrandCode` finds its row here. The
        // list is the same for each city, apart from `citycode`.
        for (int i = 0; i < brands().size(); ++i)
            brandRows.append(QJsonObject{{QStringLiteral("id"), QString::number(i + 1)},
                                         {QStringLiteral("brandcode"), QStringLiteral("BR%1").arg(i + 1)},
                                         {QStringLiteral("brandname"), brands().at(i)},
                                         {QStringLiteral("citycode"), city->codes.first()}});
    }
    return DemoEnvelope::success(QJsonObject{{QStringLiteral("brands"), brandRows}, {QStringLiteral("businessAreas"), areas}});
}
