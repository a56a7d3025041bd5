/*
 * Answers the demo flight searches by making flights up on request instead of storing them. answer
 * fills the city table, then branches on the action; a search hashes route and day into a seed and
 * draws its rows from a generator started with it, so asking again redraws the same times and
 * fares. The follow-up requests lean on that: an international cabin query rebuilds the offer list
 * and picks the offer with the matching token. The price check and the rules answer work from the
 * request alone. Both generators need the city names loaded first, because a city without a name
 * counts as unknown and gives an empty list.
 */
#include "DemoFlightDesk.h"

#include "DemoEnvelope.h"
#include "DemoFixtures.h"
#include "DemoHttpRequest.h"

#include <cmath>
#include <QCryptographicHash>
#include <QDate>
#include <QJsonDocument>
#include <QRandomGenerator>

namespace {

// Requests are matched against these names exactly, capitals included. A new action needs both a
// place in handles and a branch in answer, since answer treats whatever it does not recognise as a
// domestic search.
const QString kFlightDomesticSearch = QStringLiteral("getFlightSearchApp");
const QString kFlightChangeSearch = QStringLiteral("getFlightChangeSearchApp");
const QString kFlightInternationalSearch = QStringLiteral("interNationalFlightQuery");
const QString kFlightPriceCheck = QStringLiteral("getPriceCheckApp");
const QString kFlightIntlRules = QStringLiteral("interNationalNewTicketRule");

// The code is plain ASCII and can be read as Latin-1; the name holds multibyte text and has to go
// through QString::fromUtf8, or the Chinese characters come out garbled.
struct FlightCarrier
{
    const char *code;
    const char *name;
};

// The order matters: international offers draw only from the first four rows, domestic flights
// from the whole table. Adding or moving rows also changes which airline a given seed picks.
const FlightCarrier kFlightCarriers[] = {
    {"CA", "中国国际航空"}, {"MU", "东方航空"}, {"CZ", "南方航空"}, {"HU", "海南航空"},
    {"3U", "四川航空"},     {"ZH", "深圳航空"}, {"FM", "上海航空"}, {"HO", "吉祥航空"},
    {"MF", "厦门航空"},     {"9C", "春秋航空"}, {"SC", "山东航空"}, {"KN", "中国联合航空"},
};

// A city can own several rows, as BJS does with PEK and PKX, so city is the search key and code
// tells the airports apart. An empty terminal is passed on as an empty string.
struct FlightAirport
{
    const char *city;
    const char *code;
    const char *name;
    const char *terminal;
};

// The main airports of the busy cities; any other city flies from "<name>机场".
const FlightAirport kFlightAirports[] = {
    {"BJS", "PEK", "首都国际机场", "T3"}, {"BJS", "PKX", "大兴国际机场", ""},
    {"SHA", "SHA", "虹桥国际机场", "T2"}, {"SHA", "PVG", "浦东国际机场", "T1"},
    {"CAN", "CAN", "白云国际机场", "T2"}, {"SZX", "SZX", "宝安国际机场", "T3"},
    {"CTU", "TFU", "天府国际机场", "T1"}, {"CTU", "CTU", "双流国际机场", "T2"},
    {"CKG", "CKG", "江北国际机场", "T3"}, {"HGH", "HGH", "萧山国际机场", "T3"},
    {"XMN", "XMN", "高崎国际机场", "T3"}, {"KMG", "KMG", "长水国际机场", ""},
    {"XIY", "XIY", "咸阳国际机场", "T3"}, {"WUH", "WUH", "天河国际机场", "T3"},
    {"CSX", "CSX", "黄花国际机场", "T2"}, {"NKG", "NKG", "禄口国际机场", "T2"},
    {"TAO", "TAO", "胶东国际机场", ""},   {"HAK", "HAK", "美兰国际机场", "T2"},
    {"SYX", "SYX", "凤凰国际机场", ""},   {"HRB", "HRB", "太平国际机场", "T2"},
    {"DLC", "DLC", "周水子国际机场", ""}, {"TSN", "TSN", "滨海国际机场", "T2"},
    {"HKG", "HKG", "香港国际机场", "T1"}, {"TYO", "NRT", "成田国际机场", "T1"},
    {"SEL", "ICN", "仁川国际机场", "T1"}, {"XSP", "SIN", "樟宜机场", "T3"},
    {"BKK", "BKK", "素万那普机场", ""},   {"LON", "LHR", "希思罗机场", "T2"},
    {"PAR", "CDG", "戴高乐机场", "T2E"},  {"NYC", "JFK", "肯尼迪国际机场", "T1"},
};

// A route is busy only when both its ends are listed here. That raises the number of flights and
// is also the condition for offering first class.
const QStringList kBusyFlightCities{QStringLiteral("BJS"), QStringLiteral("SHA"), QStringLiteral("CAN"), QStringLiteral("SZX"),
                              QStringLiteral("CTU"), QStringLiteral("CKG"), QStringLiteral("HGH"), QStringLiteral("XIY"),
                              QStringLiteral("KMG"), QStringLiteral("WUH")};

// Returns the matching rows in table order, as pointers into the static table, so they stay valid
// after the list is gone. International legs take the first row, PEK for BJS, while domestic
// flights draw one at random. An empty list makes callers fall back to the city's own code and
// name.
QList<const FlightAirport *> flightAirportsOf(const QString &city)
{
    QList<const FlightAirport *> found;
    for (const FlightAirport &airport : kFlightAirports) {
        if (city == QLatin1String(airport.city))
            found.append(&airport);
    }
    return found;
}

// A cryptographic digest is used for its stability, not for secrecy: qHash is seeded per process
// by default, so its values could differ from one start to the next.
quint64 flightSeedOf(const QString &text)
{
    const QByteArray digest = QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1);
    quint64 seed = 0;
    // Packs the first eight digest bytes with the earliest one highest, so the number does not
    // depend on the machine's byte order.
    for (int i = 0; i < 8; ++i)
        seed = (seed << 8) | quint8(digest.at(i));
    return seed;
}

// Great-circle distances are not at hand; a stable stand-in from the route keeps fares steady.
int flightRouteBaseFare(const QString &from, const QString &to)
{
    // The two codes are put in alphabetical order before hashing, so both directions share a fare:
    // BJS to SHA and SHA to BJS both hash "BJSSHA". The result lies between 700 and 1999.
    return 700 + int(flightSeedOf(from < to ? from + to : to + from) % 1300);
}

// Minutes count from midnight of the given day and may run past 24 hours, which is how late
// flights land on the next date. 1500 minutes from 20 May give 21 May at 01:00, written as the
// date followed by "010000".
QString flightDateTime(const QDate &day, int minutes)
{
    const QDate date = day.addDays(minutes / (24 * 60));
    const int rest = minutes % (24 * 60);
    // Hours and minutes as two arguments of their own: "%1%200" would read "%20" as one marker.
    return date.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("%1%2").arg(rest / 60, 2, 10, QLatin1Char('0')).arg(rest % 60, 2, 10, QLatin1Char('0'))
           + QStringLiteral("00");
}

QString flightMoney(double value)
{
    return QString::number(value, 'f', 2);
}

// Prices one cabin as a percentage of the full fare; values above 100 stand for the dearer
// classes. The refund, change and transfer texts switch to the generous wording at 100 and above.
// It takes one draw from the shared generator, so each extra call shifts the values drawn after
// it.
QJsonObject flightCabinOffer(const QString &base, const QString &grade, int discount, int fullFare, int seats, QRandomGenerator &random)
{
    // Rounds to the nearest ten: a full fare of 1234 at 45 per cent is 555.3 and becomes 560. The
    // full-price cabin is rounded as well, so 1234 sells at 1230 while "standardprice" still shows
    // 1234.00.
    const int price = int(std::lround(fullFare * discount / 100.0 / 10.0) * 10);
    const QString seating = seats > 9 ? QStringLiteral(">9") : QString::number(seats);
    return QJsonObject{
        {QStringLiteral("basecabin"), base},
        {QStringLiteral("cabin"), base},
        {QStringLiteral("cabingrade"), grade},
        {QStringLiteral("discount"), QString::number(discount)},
        {QStringLiteral("finallyprice"), flightMoney(price)},
        {QStringLiteral("initticketprice"), flightMoney(fullFare)},
        {QStringLiteral("protocolticketprice"), flightMoney(price)},
        {QStringLiteral("standardprice"), flightMoney(fullFare)},
        {QStringLiteral("seating"), seating},
        {QStringLiteral("patflag"), random.bounded(4) == 0 ? QStringLiteral("Y") : QStringLiteral("N")},
        {QStringLiteral("backpolicy"), discount >= 100 ? QStringLiteral("起飞前2小时以外免费退票，2小时以内收取5%退票费")
                                                       : QStringLiteral("起飞前2小时以外收取20%退票费，2小时以内收取30%退票费")},
        {QStringLiteral("changepolicy"), discount >= 100 ? QStringLiteral("免费改期") : QStringLiteral("起飞前2小时以外收取10%改期费")},
        {QStringLiteral("signpolicy"), discount >= 100 ? QStringLiteral("允许签转") : QStringLiteral("不得转签")},
    };
}

} // namespace

bool DemoFlightDesk::handles(const QString &action) const
{
    return action == kFlightDomesticSearch || action == kFlightChangeSearch || action == kFlightInternationalSearch
           || action == kFlightPriceCheck || action == kFlightIntlRules;
}

// Reads the names once and keeps them; reset leaves them in place and only restarts the search
// counter. If the fixtures give no usable rows the table stays empty and the next request tries
// again.
void DemoFlightDesk::loadCities(const DemoDeskCall &call)
{
    if (!m_cityNames.isEmpty())
        return;
    for (const QString &fixture : {QStringLiteral("places/cities-querytype-1.json"), QStringLiteral("places/cities-querytype-6.json")}) {
        const QJsonArray rows = call.fixtures.object(fixture).value(QStringLiteral("rows")).toArray();
        for (const QJsonValue &row : rows) {
            const QJsonObject city = row.toObject();
            const QString code = city.value(QStringLiteral("code")).toString();
            // The first name found for a code wins, so the first fixture takes precedence over the
            // second where both list a city.
            if (!code.isEmpty() && !m_cityNames.contains(code))
                m_cityNames.insert(code, city.value(QStringLiteral("name")).toString());
        }
    }
}

// An unknown code gives an empty string, which the generators use as their test for a city that
// exists.
QString DemoFlightDesk::cityName(const QString &code) const
{
    return m_cityNames.value(code);
}

// Deliberately outside the seeded generator: the key differs on each call, even when the search
// around it repeats. The counter is mixed in, so two equal random numbers would still hash
// different input.
QString DemoFlightDesk::nextSecretKey()
{
    ++m_searches;
    return QString::fromLatin1(QCryptographicHash::hash(QByteArray::number(QRandomGenerator::global()->generate64())
                                                            + QByteArray::number(m_searches),
                                                        QCryptographicHash::Md5)
                                   .toHex());
}

// The seed covers the route, its direction and the day, but not cabinGrade. The grade still
// decides how many cabins are built and so how many draws each row uses; searches with different
// grades share the departure times but not the details of the rows.
QJsonArray DemoFlightDesk::domesticFlights(const QString &from, const QString &to, const QString &day, const QString &cabinGrade)
{
    const QDate date = QDate::fromString(day, QStringLiteral("yyyy-MM-dd"));
    // A bad date, equal ends or an unknown city give an empty list rather than an error, which
    // answer passes on as a successful search without flights.
    if (from.isEmpty() || to.isEmpty() || from == to || !date.isValid() || cityName(from).isEmpty() || cityName(to).isEmpty())
        return {};
    // QRandomGenerator takes a 32-bit seed, so only the low half of the hash value counts here.
    // From this line on, the order of the draws is part of the result: adding, removing or moving
    // one changes the values after it.
    QRandomGenerator random(flightSeedOf(from + to + day));
    const bool busy = kBusyFlightCities.contains(from) && kBusyFlightCities.contains(to);
    // Gives 28 to 32 flights on a busy route and 4 to 9 on the others.
    const int count = busy ? 28 + int(random.bounded(5)) : 4 + int(random.bounded(6));
    const int fullFare = flightRouteBaseFare(from, to);
    // Dearer routes fly longer: a full fare of 700 gives 138 minutes, one of 1999 gives 246. Each
    // row adds up to 29 minutes of its own further down.
    const int flightMinutes = 80 + fullFare / 12;
    const auto fromPorts = flightAirportsOf(from);
    const auto toPorts = flightAirportsOf(to);

    QList<int> departures;
    // Departures fall on five-minute steps from 06:30 to 22:25. The integer division comes before
    // the multiplication on purpose: a draw of 958 becomes 191, then 955.
    for (int i = 0; i < count; ++i)
        departures.append(6 * 60 + 30 + int(random.bounded(16 * 60)) / 5 * 5);
    // The draws come in no order, and sorting them here is what puts the finished rows in order of
    // take-off.
    std::sort(departures.begin(), departures.end());

    QJsonArray flights;
    for (int i = 0; i < count; ++i) {
        const FlightCarrier &airline = kFlightCarriers[random.bounded(int(std::size(kFlightCarriers)))];
        const int takeoff = departures.at(i);
        const int landing = takeoff + flightMinutes + int(random.bounded(30));
        const FlightAirport *fromPort = fromPorts.isEmpty() ? nullptr : fromPorts.at(random.bounded(int(fromPorts.size())));
        const FlightAirport *toPort = toPorts.isEmpty() ? nullptr : toPorts.at(random.bounded(int(toPorts.size())));
        static const int discounts[] = {40, 45, 50, 55, 60, 65, 70, 75, 80, 85, 90, 100};
        // A draw of 100 means that no discounted economy cabin is offered, since the Y cabin
        // already sells at that rate.
        const int economyDiscount = discounts[random.bounded(int(std::size(discounts)))];

        QJsonArray cabins;
        // One draw in three leaves 1 to 9 seats; otherwise the count is 10, which flightCabinOffer
        // turns into ">9". The argument is evaluated before the callee runs, so the seat draw
        // comes ahead of the cabin's own draw.
        const auto seats = [&random] { return random.bounded(3) == 0 ? 1 + int(random.bounded(9)) : 10; };
        if (cabinGrade == QLatin1String("A") || cabinGrade == QLatin1String("Y") || cabinGrade.isEmpty()) {
            cabins.append(flightCabinOffer(QStringLiteral("Y"), QStringLiteral("经济舱"), 100, fullFare, seats(), random));
            if (economyDiscount < 100)
                cabins.append(flightCabinOffer(QStringLiteral("V"), QStringLiteral("经济舱"), economyDiscount, fullFare, seats(), random));
        }
        if (cabinGrade == QLatin1String("A") || cabinGrade == QLatin1String("C") || cabinGrade.isEmpty())
            cabins.append(flightCabinOffer(QStringLiteral("C"), QStringLiteral("商务舱"), 250, fullFare, seats(), random));
        if ((cabinGrade == QLatin1String("A") || cabinGrade == QLatin1String("F") || cabinGrade.isEmpty()) && busy)
            cabins.append(flightCabinOffer(QStringLiteral("F"), QStringLiteral("头等舱"), 350, fullFare, seats(), random));
        // Happens for first class on a route that is not busy, or for a grade none of the tests
        // above knows. The flight is left out, so such a search can return an empty list.
        if (cabins.isEmpty())
            continue;
        // The row shows the cheapest cabin.
        QJsonObject cheapest = cabins.first().toObject();
        // Prices are stored as text, so they are turned into numbers for the comparison; as
        // strings "1000.00" would sort before "450.00".
        for (const QJsonValue &cabin : cabins) {
            if (cabin.toObject().value(QStringLiteral("finallyprice")).toString().toDouble()
                < cheapest.value(QStringLiteral("finallyprice")).toString().toDouble())
                cheapest = cabin.toObject();
        }
        const QString number = QLatin1String(airline.code) + QString::number(1000 + int(random.bounded(8999)));
        const QString fromName = cityName(from);
        const QString toName = cityName(to);
        // The braces evaluate the fields from top to bottom, so the draws among them have a fixed
        // order. Reordering the fields that call random changes the generated data.
        flights.append(QJsonObject{
            {QStringLiteral("airline"), QLatin1String(airline.code)},
            {QStringLiteral("airlinename"), QString::fromUtf8(airline.name)},
            {QStringLiteral("flightnum"), number},
            {QStringLiteral("flightdate"), day},
            {QStringLiteral("fromcity"), from},
            {QStringLiteral("fromcityname"), fromName},
            {QStringLiteral("tocity"), to},
            {QStringLiteral("tocityname"), toName},
            {QStringLiteral("takeoffport"), fromPort ? QLatin1String(fromPort->code) : from},
            {QStringLiteral("takeoffportname"), fromPort ? QString::fromUtf8(fromPort->name) : fromName + QStringLiteral("机场")},
            {QStringLiteral("landingport"), toPort ? QLatin1String(toPort->code) : to},
            {QStringLiteral("landingportname"), toPort ? QString::fromUtf8(toPort->name) : toName + QStringLiteral("机场")},
            {QStringLiteral("fromterminal"), fromPort ? QLatin1String(fromPort->terminal) : QString()},
            {QStringLiteral("toterminal"), toPort ? QLatin1String(toPort->terminal) : QString()},
            {QStringLiteral("takeofftime"), flightDateTime(date, takeoff)},
            {QStringLiteral("landingtime"), flightDateTime(date, landing)},
            {QStringLiteral("planetype"), random.bounded(3) == 0 ? QStringLiteral("空客330") : QStringLiteral("波音737")},
            {QStringLiteral("planetypecode"), random.bounded(2) == 0 ? QStringLiteral("738") : QStringLiteral("320")},
            {QStringLiteral("planetypedesc"), random.bounded(3) == 0 ? QStringLiteral("大型") : QStringLiteral("中型")},
            {QStringLiteral("punctualityrate"), QString::number(70 + int(random.bounded(28)))}, // per cent, as a number
            {QStringLiteral("pricenum"), cheapest.value(QStringLiteral("finallyprice"))},
            {QStringLiteral("discount"), cheapest.value(QStringLiteral("discount"))},
            {QStringLiteral("orderchannel"), QStringLiteral("1")},
            {QStringLiteral("adultairportprice"), QStringLiteral("50")},
            {QStringLiteral("adultfuelprice"), QStringLiteral("0")},
            {QStringLiteral("cabininfo"), cabins},
        });
    }
    return flights;
}

// Builds 10 to 17 offers, each direct or with one transfer. Fares, times and tokens repeat for the
// same route and day, while "requesttime" and "secretkey" are new on each call.
QJsonArray DemoFlightDesk::internationalOffers(const QString &from, const QString &to, const QString &day)
{
    const QDate date = QDate::fromString(day, QStringLiteral("yyyy-MM-dd"));
    if (from.isEmpty() || to.isEmpty() || from == to || !date.isValid() || cityName(from).isEmpty() || cityName(to).isEmpty())
        return {};
    // The prefix keeps this sequence apart from the domestic one for the same route and day.
    QRandomGenerator random(flightSeedOf(QStringLiteral("intl") + from + to + day));
    // City codes of the international city list, which names each transfer city (Singapore is
    // "XSP" there, its airport "SIN").
    static const char *hubs[] = {"HKG", "SEL", "XSP", "TYO"};
    const int count = 10 + int(random.bounded(8));
    QJsonArray offers;
    for (int i = 0; i < count; ++i) {
        const FlightCarrier &airline = kFlightCarriers[random.bounded(4)];
        const int stops = random.bounded(3) == 0 ? 0 : 1;
        QStringList cities{from};
        if (stops == 1) {
            QString hub = QLatin1String(hubs[random.bounded(4)]);
            if (hub == from || hub == to)
                hub = QStringLiteral("HKG") == from || QStringLiteral("HKG") == to ? QStringLiteral("XSP") : QStringLiteral("HKG");
            cities.append(hub);
        }
        cities.append(to);
        int clock = 7 * 60 + int(random.bounded(14 * 60)) / 5 * 5;
        const int start = clock;
        int landing = clock;
        int transfer = 0;
        QJsonArray segments;
        // The clock runs on from leg to leg in minutes since midnight of the departure day.
        // Starting at 600 with a leg of 200, a wait of 100 and a leg of 300, the last landing is
        // at 1200: the journey takes 600 minutes and the transfer 100.
        for (int s = 0; s + 1 < cities.size(); ++s) {
            const int minutes = 150 + int(random.bounded(420));
            const auto fromPorts = flightAirportsOf(cities.at(s));
            const auto toPorts = flightAirportsOf(cities.at(s + 1));
            const QString flightnum = QLatin1String(airline.code) + QString::number(100 + int(random.bounded(899)));
            segments.append(QJsonObject{
                {QStringLiteral("airline"), QLatin1String(airline.code)},
                {QStringLiteral("airlinename"), QString::fromUtf8(airline.name)},
                {QStringLiteral("flightnum"), flightnum},
                {QStringLiteral("carrierflightnum"), flightnum},
                {QStringLiteral("codeshare"), QStringLiteral("false")},
                {QStringLiteral("fromcity"), cities.at(s)},
                {QStringLiteral("fromcityname"), cityName(cities.at(s))},
                {QStringLiteral("tocity"), cities.at(s + 1)},
                {QStringLiteral("tocityname"), cityName(cities.at(s + 1))},
                {QStringLiteral("takeoffport"), fromPorts.isEmpty() ? cities.at(s) : QLatin1String(fromPorts.first()->code)},
                {QStringLiteral("takeoffportname"), fromPorts.isEmpty() ? cityName(cities.at(s)) + QStringLiteral("机场") : QString::fromUtf8(fromPorts.first()->name)},
                {QStringLiteral("landingport"), toPorts.isEmpty() ? cities.at(s + 1) : QLatin1String(toPorts.first()->code)},
                {QStringLiteral("landingportname"), toPorts.isEmpty() ? cityName(cities.at(s + 1)) + QStringLiteral("机场") : QString::fromUtf8(toPorts.first()->name)},
                {QStringLiteral("fromterminal"), fromPorts.isEmpty() ? QString() : QLatin1String(fromPorts.first()->terminal)},
                {QStringLiteral("toterminal"), toPorts.isEmpty() ? QString() : QLatin1String(toPorts.first()->terminal)},
                {QStringLiteral("takeofftime"), flightDateTime(date, clock)},
                {QStringLiteral("landingtime"), flightDateTime(date, clock + minutes)},
                {QStringLiteral("duration"), QStringLiteral("%1小时%2分").arg(minutes / 60).arg(minutes % 60)},
                {QStringLiteral("meal"), QStringLiteral("true")},
                {QStringLiteral("plane"), QStringLiteral("333")},
                {QStringLiteral("stop"), 0},
                {QStringLiteral("tpm"), QString::number(minutes * 8)},
                {QStringLiteral("baggages"), QJsonObject{{QStringLiteral("baggagepieces"), QStringLiteral("2")},
                                                         {QStringLiteral("baggageweight"), QStringLiteral("23")},
                                                         {QStringLiteral("baggageweightunit"), QStringLiteral("KG")}}},
                // A leg's cabin items are a list, as the protocol names them.
                {QStringLiteral("cabininfo"), QJsonArray{QJsonObject{{QStringLiteral("basecabin"), QStringLiteral("Y")},
                                                                     {QStringLiteral("cabin"), QStringLiteral("Y")},
                                                                     {QStringLiteral("cabingrade"), QStringLiteral("经济舱")}}}},
            });
            // Kept apart from the clock, which also moves past the wait drawn after the last leg;
            // the total would be too long if it were taken from the clock.
            landing = clock + minutes;
            // The wait for the next leg; after the last leg the journey is over.
            const int wait = 90 + int(random.bounded(120));
            if (s + 2 < cities.size())
                transfer += wait;
            clock = landing + wait;
        }
        // From the first take-off to the last landing, the transfers' waits included.
        const int total = landing - start;
        const int fare = 2200 + int(random.bounded(60)) * 100;
        const int tax = 300 + int(random.bounded(40)) * 10;
        // The token holds the route and the position in the list, as in "AJ-BJS-TYO-0", but not
        // the day. A follow-up therefore has to repeat the same search conditions to reach the
        // same offer.
        const QString token = QStringLiteral("AJ-%1-%2-%3").arg(from, to).arg(i);
        // The rules travel inside the offer as compact JSON text. The client sends that text back
        // in "ticketrulerq", and answer parses it instead of looking the offer up.
        const QString rules = QString::fromUtf8(QJsonDocument(QJsonObject{
            {QStringLiteral("refundRules"), QJsonArray{QJsonObject{{QStringLiteral("type"), QStringLiteral("起飞前")}, {QStringLiteral("rule"), QStringLiteral("收取20%")}}}},
            {QStringLiteral("endorseRules"), QJsonArray{}},
        }).toJson(QJsonDocument::Compact));
        QJsonObject offer{
            {QStringLiteral("cabingroups"), segments},
            {QStringLiteral("duration"), QStringLiteral("%1小时%2分").arg(total / 60).arg(total % 60)},
            {QStringLiteral("finallyprice"), fare},
            {QStringLiteral("pricenum"), fare},
            {QStringLiteral("taxamount"), tax},
            {QStringLiteral("orderchannel"), QStringLiteral("6")},
            {QStringLiteral("seating"), random.bounded(3) == 0 ? QString::number(1 + int(random.bounded(9))) : QStringLiteral(">9")},
            {QStringLiteral("ticketingcarrier"), QLatin1String(airline.code)},
            {QStringLiteral("transfertime"), stops ? QStringLiteral("%1小时%2分").arg(transfer / 60).arg(transfer % 60) : QString()},
            {QStringLiteral("requesttime"), QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"))},
            {QStringLiteral("rph"), QString::number(i + 1)},
            {QStringLiteral("availableJourney"), token},
            {QStringLiteral("ticketrulerq"), rules},
            {QStringLiteral("cabingroupaes"), QString::fromLatin1(QByteArray::number(flightSeedOf(token)).toBase64())},
            {QStringLiteral("secretkey"), nextSecretKey()},
        };
        // These go in before "cabininfo", because the list takes a copy of the offer as it stands
        // at that moment. Anything inserted after the copy would be absent from the nested entry.
        offer.insert(QStringLiteral("cabin"), QStringLiteral("经济舱"));
        offer.insert(QStringLiteral("cabingrade"), QStringLiteral("经济舱"));
        offer.insert(QStringLiteral("basecabin"), QStringLiteral("Y"));
        // The short offer list the result row carries: the offer itself.
        offer.insert(QStringLiteral("cabininfo"), QJsonArray{offer});
        offers.append(offer);
    }
    return offers;
}

// Makes three versions of one offer, one for each cabin. Token, key, tax and times are copied
// unchanged; only the cabin names and prices differ, both on the offer and on its legs.
QJsonArray DemoFlightDesk::internationalCabins(const QJsonObject &offer)
{
    struct Cabin {
        const char *code;
        const char *grade;
        double factor;
    };
    static const Cabin cabins[] = {{"Y", "经济舱", 1.0}, {"S", "超级经济舱", 1.45}, {"C", "公务舱", 3.2}};
    const double fare = offer.value(QLatin1String("pricenum")).toDouble();
    QJsonArray answer;
    for (const Cabin &cabin : cabins) {
        // An economy fare of 2200 gives 2200, 3190 and 7040 for the three cabins, rounded to tens.
        const int price = int(std::lround(fare * cabin.factor / 10.0)) * 10;
        QJsonObject each = offer;
        // This list holds a copy of the offer at the economy price, which would contradict the
        // price set below.
        each.remove(QStringLiteral("cabininfo"));
        each.insert(QStringLiteral("cabin"), QString::fromUtf8(cabin.grade));
        each.insert(QStringLiteral("cabingrade"), QString::fromUtf8(cabin.grade));
        each.insert(QStringLiteral("basecabin"), QLatin1String(cabin.code));
        each.insert(QStringLiteral("pricenum"), price);
        each.insert(QStringLiteral("finallyprice"), price);
        QJsonArray segments;
        // The legs name their cabin too, so each one is rewritten to match the cabin of this
        // version.
        for (const QJsonValue &segment : offer.value(QLatin1String("cabingroups")).toArray()) {
            QJsonObject leg = segment.toObject();
            leg.insert(QStringLiteral("cabininfo"), QJsonArray{QJsonObject{{QStringLiteral("basecabin"), QLatin1String(cabin.code)},
                                                                          {QStringLiteral("cabin"), QLatin1String(cabin.code)},
                                                                          {QStringLiteral("cabingrade"), QString::fromUtf8(cabin.grade)}}});
            segments.append(leg);
        }
        each.insert(QStringLiteral("cabingroups"), segments);
        answer.append(each);
    }
    return answer;
}

QJsonObject DemoFlightDesk::answer(const DemoDeskCall &call)
{
    loadCities(call);
    if (call.action == kFlightPriceCheck)
        return answerPriceCheck(call);
    if (call.action == kFlightIntlRules) {
        // The offer carries its rules request; the answer is the rules it names.
        const QJsonDocument rules = QJsonDocument::fromJson(call.request.field(QStringLiteral("ticketrulerq")).toUtf8());
        // Empty or malformed text parses to a null document, which ends here as well.
        if (!rules.isObject())
            return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("退改规则查询失败"));
        return DemoEnvelope::success(rules.object());
    }
    if (call.action == kFlightInternationalSearch) {
        // Only the first condition is used, and its two city fields are read as city codes despite
        // their names. With an empty list or broken JSON all three values come out empty, and the
        // search finds no offers.
        const QJsonArray conditions = QJsonDocument::fromJson(call.request.field(QStringLiteral("queryAvailableConditionList")).toUtf8()).array();
        const QJsonObject condition = conditions.first().toObject();
        const QJsonArray offers = internationalOffers(condition.value(QStringLiteral("depCityName")).toString(),
                                                      condition.value(QStringLiteral("arrCityName")).toString(),
                                                      condition.value(QStringLiteral("depDate")).toString());
        // Offers are not remembered between requests. The list above has been rebuilt from the
        // same conditions, so the token from the earlier answer finds its offer again; if the
        // conditions differ, it may match nothing and the request fails.
        const QString journey = call.request.field(QStringLiteral("availableJourney"));
        if (journey.isEmpty())
            return DemoEnvelope::success(offers);
        // The cabins of the one offer asked about, each at its own price.
        for (const QJsonValue &offer : offers) {
            if (offer.toObject().value(QLatin1String("availableJourney")).toString() == journey)
                return DemoEnvelope::success(internationalCabins(offer.toObject()));
        }
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("航班舱位已失效，请重新查询"));
    }
    // The ordinary domestic search and the search for a change share this path. Missing fields are
    // an error here, while an unknown city or a bad date goes through as an empty result.
    const QString from = call.request.field(QStringLiteral("fromAddr"));
    const QString to = call.request.field(QStringLiteral("toAddr"));
    const QString day = call.request.field(QStringLiteral("toDate"));
    if (from.isEmpty() || to.isEmpty() || day.isEmpty())
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("查询条件不完整"));
    return DemoEnvelope::success(domesticFlights(from, to, day, call.request.field(QStringLiteral("cabinGrade"))));
}

// Judges the cabin from the request alone, without finding the flight again. The verdict hashes
// flight, cabin and day, so the same cabin gets the same flag on each check; a changed one sent
// with 560 is answered with 580.00.
QJsonObject DemoFlightDesk::answerPriceCheck(const DemoDeskCall &call)
{
    const QString flight = call.request.field(QStringLiteral("flightNum"));
    const QString cabin = call.request.field(QStringLiteral("cabin"));
    const QString day = call.request.field(QStringLiteral("flightDate"));
    const double price = call.request.field(QStringLiteral("finallyPrice")).toDouble();
    // Text that is not a number reads as 0, so an unreadable price is refused together with a
    // missing one.
    if (flight.isEmpty() || cabin.isEmpty() || day.isEmpty() || price <= 0)
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("验价参数不完整"));
    // One cabin in five has gone up by a step since the search: the airline's price now.
    if (flightSeedOf(flight + cabin + day) % 5 == 0)
        return DemoEnvelope::success(QJsonObject{{QStringLiteral("rflag"), QStringLiteral("C")}, {QStringLiteral("rprice"), flightMoney(price + 20)}});
    return DemoEnvelope::success(QJsonObject{{QStringLiteral("rflag"), QStringLiteral("N")}});
}
