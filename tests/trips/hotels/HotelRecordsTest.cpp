#include "HotelPushInformation.h"
#include "HotelRequestInformation.h"
#include "MultiHotels.h"
#include "MultiHotelsList.h"
#include "RQEntityMapper.h"
#include "RQSearchHotelList.h"
#include "SingleHotel.h"
#include "TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

Roomtypeinfo roomFromJson(const char *json)
{
    Roomtypeinfo room;
    RQEntityMapper::fromJson(&Roomtypeinfo::staticMetaObject, &room, tvx::test::parseJson(json).toObject());
    return room;
}

QStringList nightPrices(const Rateplan &plan)
{
    QStringList prices;
    for (const Roomrate &night : plan.roomrate)
        prices << night.price;
    return prices;
}

TEST(HotelRecordsTest, RoomSelectionTakesTheCheapestVendorPlanAndNight)
{
    // Vendors 300, unpriced and 280: the unpriced one reads 0 and comes first.
    SingleHotel hotel;
    hotel.roomtypeinfo << roomFromJson(R"({"roomtypename":"高级大床房","vendorList":[
        {"vendorCode":"A","vendorMinRate":"300","rateplan":[{"rateplanname":"含早","roomrate":[{"price":"300"}]}]},
        {"vendorCode":"B","vendorMinRate":"","rateplan":[{"rateplanname":"无早","roomrate":[{"price":"250"}]}]},
        {"vendorCode":"C","vendorMinRate":"280","rateplan":[]}]})");
    // One plan: its nights stay in delivered order, so the first (500) night is taken.
    hotel.roomtypeinfo << roomFromJson(R"({"roomtypename":"单计划","vendorList":[
        {"vendorCode":"A","vendorMinRate":"300","rateplan":[{"rateplanname":"含早","roomrate":[{"price":"500"},{"price":"300"}]}]}]})");
    // Two plans: nights sorted, the plan with the cheaper night wins.
    hotel.roomtypeinfo << roomFromJson(R"({"roomtypename":"双计划","vendorList":[
        {"vendorCode":"A","vendorMinRate":"300","rateplan":[
            {"rateplanname":"含双早","roomrate":[{"price":"420"},{"price":"360"}]},
            {"rateplanname":"含早","roomrate":[{"price":"500"},{"price":"300"}]}]}]})");
    hotel.roomtypeinfo << roomFromJson(R"({"roomtypename":"无供应商","vendorList":[]})");
    hotel.handelRoomtypeinfo();

    ASSERT_EQ(hotel.roomtypeinfo.size(), 4);
    const Roomtypeinfo &first = hotel.roomtypeinfo.at(0);
    QStringList order;
    for (const VendorList &vendor : first.vendorList)
        order << vendor.vendorMinRate;
    EXPECT_EQ(order, (QStringList{QString(""), QStringLiteral("280"), QStringLiteral("300")}));
    EXPECT_EQ(first.vendorListEntity.vendorCode, QStringLiteral("B"));
    EXPECT_TRUE(first.isBookable());

    EXPECT_EQ(hotel.roomtypeinfo.at(1).roomrateEntity.priceText(), QStringLiteral("500.00"));
    EXPECT_EQ(nightPrices(hotel.roomtypeinfo.at(1).rateplanEntity), (QStringList{QStringLiteral("500"), QStringLiteral("300")}));

    const Roomtypeinfo &third = hotel.roomtypeinfo.at(2);
    EXPECT_EQ(third.rateplanEntity.rateplanname, QStringLiteral("含早"));
    EXPECT_EQ(nightPrices(third.rateplanEntity), (QStringList{QStringLiteral("300"), QStringLiteral("500")}));
    EXPECT_EQ(third.roomrateEntity.priceText(), QStringLiteral("300.00"));

    const Roomtypeinfo &empty = hotel.roomtypeinfo.at(3);
    EXPECT_FALSE(empty.isBookable());
    SingleHotel booked = hotel;
    booked.roomtypeinfoEntity = empty;
    EXPECT_EQ(booked.totalPrice(), 0.0);
    booked.roomtypeinfoEntity = third;
    EXPECT_DOUBLE_EQ(booked.totalPrice(), 800.0);
}

TEST(HotelRecordsTest, StayDatesAreWholeDaysAndNeedBothDays)
{
    const RQDate inAt(QDateTime(QDate(2026, 3, 1), QTime(15, 30)));
    const RQDate outAt(QDateTime(QDate(2026, 3, 4), QTime(9, 5)));
    const struct {
        const char *name;
        RQDate checkIn;
        RQDate checkOut;
        bool taken;
    } rows[] = {
        {"both days", inAt, outAt, true},
        {"no check-in", RQDate(), outAt, false},
        {"no check-out", inAt, RQDate(), false},
    };
    for (const auto &row : rows) {
        HotelPushInformation push;
        const RQDate before(QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
        push.checkInDate = before;
        push.checkOutDate = before;
        EXPECT_EQ(push.setStayDates(row.checkIn, row.checkOut), row.taken) << row.name;
        if (row.taken) {
            EXPECT_EQ(push.checkInDate.date(), QDateTime(QDate(2026, 3, 1), QTime(0, 0))) << row.name;
            EXPECT_EQ(push.checkOutDate.date(), QDateTime(QDate(2026, 3, 4), QTime(0, 0))) << row.name;
            EXPECT_EQ(push.nights(), 3) << row.name;
        } else {
            EXPECT_EQ(push.checkInDate.date(), before.date()) << row.name;
            EXPECT_EQ(push.checkOutDate.date(), before.date()) << row.name;
        }
    }
}

TEST(HotelRecordsTest, NoBookableRoomWhenNoVendorHasAPlan)
{
    SingleHotel hotel;
    hotel.roomtypeinfo << roomFromJson(R"({"roomtypename":"A","vendorList":[{"vendorCode":"A","rateplan":[]}]})");
    hotel.roomtypeinfo << roomFromJson(R"({"roomtypename":"B"})");
    hotel.handelRoomtypeinfo();
    EXPECT_FALSE(hotel.hasBookableRoom());
}

TEST(HotelRecordsTest, TelephoneKeepsAreaCodeAndNumber)
{
    const struct {
        const char *stored;
        const char *shown;
    } cases[] = {
        {"(010)12345678", "010-12345678"},
        {"010-12345678", "010-12345678"},
        {"12345678", "12345678"},
        {"010-1234 5678", "010-1234"},
        {"010-12345678,010-87654321", "010-12345678"},
        {"400 123 4567", "400-123"},
        {"0-12345678", "12345678"},
        {"（0755）88886666", "0755-88886666"},
        {"", ""},
    };
    for (const auto &c : cases) {
        HotelInformation hotel;
        hotel.telephone = QString::fromUtf8(c.stored);
        hotel.handleTelephone();
        EXPECT_EQ(hotel.telephone, QString::fromUtf8(c.shown)) << c.stored;
    }
    HotelInformation missing;
    missing.handleTelephone();
    EXPECT_EQ(missing.telephone, QString(""));
}

TEST(HotelRecordsTest, ReadingAccessors)
{
    HotelInformation hotel;
    EXPECT_EQ(hotel.minrateText(), QStringLiteral("0.00"));
    hotel.minrate = QStringLiteral("399");
    EXPECT_EQ(hotel.minrateText(), QStringLiteral("399.00"));
    hotel.setLongdesc(QStringLiteral("null"));
    EXPECT_EQ(hotel.longdescText(), QString(""));
    const struct {
        const char *supplier;
        qint64 type;
    } suppliers[] = {{"02", 2}, {"2", 2}, {"", 1}, {"abc", 1}, {"1", 1}, {"21", 1}};
    for (const auto &s : suppliers) {
        hotel.supplier = QString::fromUtf8(s.supplier);
        EXPECT_EQ(hotel.hotelSupplierType(), s.type) << s.supplier;
    }

    SingleHotel single;
    EXPECT_EQ(single.imageCountStringWithInteger(), QString(""));
    single.images = {Images(), Images(), Images()};
    EXPECT_EQ(single.imageCountStringWithInteger(), QStringLiteral("共3张"));
    HotelAmenities joined, empty, one;
    joined.amenityname = QStringLiteral("免费WiFi,停车场");
    one.amenityname = QStringLiteral("餐厅");
    single.hotelAmenities = {joined, empty, one};
    EXPECT_EQ(single.facilities(), (QStringList{QStringLiteral("免费WiFi"), QStringLiteral("停车场"), QStringLiteral("餐厅")}));
    Roomtypeinfo room;
    room.roomtypename = QStringLiteral("高级大床房");
    single.roomtypeinfo = {room};
    ASSERT_TRUE(single.roomInfoAtRow(1));
    EXPECT_EQ(single.roomInfoAtRow(1)->roomtypename, QStringLiteral("高级大床房"));
    EXPECT_FALSE(single.roomInfoAtRow(0));
    EXPECT_FALSE(single.roomInfoAtRow(2));

    SingleHotelParametric parameters;
    parameters.showDetail = QStringLiteral("false");
    parameters.hotelCode = QStringLiteral("H1");
    const QVariantMap form = SingleHotel::detailParameters(parameters);
    EXPECT_EQ(form.value(QStringLiteral("showDetail")).toString(), QStringLiteral("true"));
    EXPECT_EQ(form.value(QStringLiteral("hotelCode")).toString(), QStringLiteral("H1"));
    EXPECT_FALSE(form.contains(QStringLiteral("supplier")));
}

TEST(HotelRecordsTest, SupplierCompletionGoesTheWayOfTheSupplier)
{
    SingleHotel listRow;
    listRow.thumbimage = QStringLiteral("http://img/1.png");
    listRow.setLongdesc(QStringLiteral("列表描述"));
    HotelAmenities wifi;
    wifi.amenityname = QStringLiteral("免费WiFi");
    listRow.hotelAmenities = {wifi};

    SingleHotel second;
    second.supplier = QStringLiteral("2");
    second.hangXinQuNaErHandleDataInfo(listRow);
    EXPECT_EQ(second.thumbimage, listRow.thumbimage);
    EXPECT_EQ(second.longdescText(), QStringLiteral("列表描述"));
    EXPECT_EQ(second.facilities(), QStringList{QStringLiteral("免费WiFi")});

    SingleHotel first;
    first.setLongdesc(QStringLiteral("null"));
    first.hangXinQuNaErHandleDataInfo(listRow);
    EXPECT_EQ(listRow.longdescText(), QString(""));
    EXPECT_TRUE(listRow.hotelAmenities.isEmpty());
}

TEST(HotelRecordsTest, ListParametersAddADistanceOnlyForAFullPoint)
{
    const struct {
        const char *latitude;
        const char *longitude;
        const char *distance; // null: not set by the caller
        const char *sent;     // null: not sent
    } cases[] = {
        {"39.9", "116.4", nullptr, "3"},
        {"39.9", "", nullptr, nullptr},
        {nullptr, "116.4", nullptr, nullptr},
        {"39.9", "116.4", "", ""},
        {"39.9", "116.4", "0.5", "0.5"},
    };
    for (const auto &c : cases) {
        MultiHotelsParametric parameters;
        parameters.latitude = c.latitude ? QString::fromUtf8(c.latitude) : QString();
        parameters.longitude = c.longitude ? QString::fromUtf8(c.longitude) : QString();
        if (c.distance)
            parameters.distance = QString::fromUtf8(c.distance);
        parameters.completeForRequest();
        const QVariantMap form = parameters.formParameters();
        if (c.sent)
            EXPECT_EQ(form.value(QStringLiteral("distance")).toString(), QString::fromUtf8(c.sent)) << c.latitude << c.longitude;
        else
            EXPECT_FALSE(form.contains(QStringLiteral("distance"))) << (c.latitude ? c.latitude : "-");
    }
    MultiHotelsParametric plain;
    const QVariantMap form = plain.formParameters();
    EXPECT_EQ(form.value(QStringLiteral("pageSize")).toString(), QStringLiteral("15"));
    EXPECT_EQ(form.value(QStringLiteral("order")).toString(), QStringLiteral("0"));
    EXPECT_EQ(form.value(QStringLiteral("payment")).toString(), QStringLiteral("PAYMENT_ADVANCED"));
    EXPECT_FALSE(form.contains(QStringLiteral("isLocalData")));
    EXPECT_FALSE(form.contains(QStringLiteral("rankCode")));
}

TEST(HotelRecordsTest, ListReplyForms)
{
    const struct {
        const char *rspData;
        quint64 total;
        int rows;
    } cases[] = {
        {R"({"hoteltotal":"42","hotelList":[{"hotelname":"甲"},{"hotelname":"乙"}]})", 42, 2},
        {R"({"hoteltotal":7})", 7, 0},
        {R"({"hoteltotal":7,"hotelList":{"hotelname":"甲"}})", 7, 0},
        {R"([{"hotelname":"甲"}])", 0, 1},
        // Counts no whole number holds read as none: load-more then stops at the rows shown.
        {R"({"hoteltotal":1e30,"hotelList":[{"hotelname":"甲"}]})", 0, 1},
        {R"({"hoteltotal":"1e30"})", 0, 0},
        {R"({"hoteltotal":1.8e19})", 0, 0},
        {R"({"hoteltotal":-3})", 0, 0},
        {R"({"hoteltotal":"12.7"})", 12, 0},
    };
    for (const auto &c : cases) {
        ResponseData response;
        response.rspData = QJsonDocument::fromJson(c.rspData).isArray()
                               ? QJsonValue(QJsonDocument::fromJson(c.rspData).array())
                               : QJsonValue(QJsonDocument::fromJson(c.rspData).object());
        const MultiHotelsList list = MultiHotelsList::dataWithResponseData(response);
        EXPECT_EQ(list.hoteltotal, c.total) << c.rspData;
        EXPECT_EQ(list.dataList.size(), c.rows) << c.rspData;
    }
    ResponseData nothing;
    EXPECT_TRUE(MultiHotelsList::dataWithResponseData(nothing).dataList.isEmpty());
}

// The keyword search's reply, in either form every list reply takes; each result's kind is set
// from the server's.
TEST(HotelRecordsTest, KeywordResultsFromEitherReplyForm)
{
    const struct {
        const char *rspData;
        QList<qint64> types;
    } cases[] = {
        {R"({"data":[{"objname":"外滩","objtype":"businessarea"},{"objname":"品牌丁酒店","objtype":"keyword"}],"total":2})", {102, 100}},
        {R"([{"objname":"品牌丁","objtype":"brand"}])", {101}},
        {R"({"dataList":[{"objname":"外滩","objtype":"businessarea"}]})", {}},
    };
    for (const auto &c : cases) {
        const QJsonDocument document = QJsonDocument::fromJson(c.rspData);
        ResponseData response;
        response.rspData = document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
        QList<qint64> types;
        for (const RQSearchHotel &result : RQSearchHotelList::dataWithResponseData(response))
            types.append(result.searchType);
        EXPECT_EQ(types, c.types) << c.rspData;
    }
}

// The older reply form of a hotel: only the text "0" as "result" gives a record; otherwise the
// reply's message, or the request layer's own text without one.
TEST(HotelRecordsTest, OlderDetailReplyForm)
{
    const struct {
        const char *reply;
        bool record;
        const char *message;
    } cases[] = {
        {R"({"result":"0","data":{"hotelname":"甲","hotelcode":"H1"}})", true, ""},
        {R"({"result":"1","msg":"酒店不存在"})", false, "酒店不存在"},
        {R"({"result":"1"})", false, "请求服务器失败, 请重试"},
        {R"({"result":0,"data":{"hotelname":"甲"}})", false, "请求服务器失败, 请重试"},
    };
    for (const auto &c : cases) {
        RQError error;
        const auto hotel = SingleHotel::dataWithJavaJsonDictonary(tvx::test::parseJson(c.reply).toObject(), &error);
        ASSERT_EQ(hotel.has_value(), c.record) << c.reply;
        if (hotel) {
            EXPECT_EQ(hotel->hotelname, QStringLiteral("甲"));
            continue;
        }
        EXPECT_EQ(error.code(), -1) << c.reply;
        EXPECT_EQ(error.domain(), QString::fromUtf8(c.message)) << c.reply;
    }
    // Without an error place the reply is read as it comes.
    EXPECT_EQ(SingleHotel::dataWithJavaJsonDictonary(tvx::test::parseJson(R"({"data":{"hotelname":"乙"}})").toObject())->hotelname,
              QStringLiteral("乙"));
}

// The list's own order by minimum rate, and the older parameter record's fixed page size and
// detail flag.
TEST(HotelRecordsTest, MinrateOrderAndOlderListParameters)
{
    MultiHotelsList list;
    for (const char *rate : {"300", "", "120.5", "abc", "999"}) {
        SingleHotel hotel;
        hotel.minrate = QString::fromLatin1(rate);
        hotel.hotelname = QString::fromLatin1(rate);
        list.dataList << hotel;
    }
    const auto names = [&list] {
        QStringList shown;
        for (qsizetype i = 0; i < list.dataList.size(); ++i)
            shown << list.objectAtIndex(i)->hotelname;
        return shown;
    };
    list.sortedArrayUsingComparatorToMinrateWithComparisonResult(-1);
    EXPECT_EQ(names(), (QStringList{QStringLiteral(""), QStringLiteral("abc"), QStringLiteral("120.5"), QStringLiteral("300"), QStringLiteral("999")}));
    list.sortedArrayUsingComparatorToMinrateWithComparisonResult(1);
    EXPECT_EQ(names(), (QStringList{QStringLiteral("999"), QStringLiteral("300"), QStringLiteral("120.5"), QStringLiteral(""), QStringLiteral("abc")}));
    EXPECT_FALSE(list.objectAtIndex(5).has_value());
    EXPECT_FALSE(list.objectAtIndex(-1).has_value());

    HotelRequestInformation parameters;
    parameters.setPageSize(QStringLiteral("50"));
    parameters.setShowDetail(QStringLiteral("true"));
    parameters.cityCode = QStringLiteral("110000");
    EXPECT_EQ(parameters.pageSizeValue(), QStringLiteral("10"));
    EXPECT_EQ(parameters.showDetailValue(), QStringLiteral("false"));
    const QJsonObject form = RQEntityMapper::toJson(&HotelRequestInformation::staticMetaObject, &parameters);
    EXPECT_EQ(form.value(QLatin1String("pageSize")).toString(), QStringLiteral("10"));
    EXPECT_EQ(form.value(QLatin1String("showDetail")).toString(), QStringLiteral("false"));
    EXPECT_EQ(form.value(QLatin1String("cityCode")).toString(), QStringLiteral("110000"));
    MultiHotels entry;
    RQEntityMapper::fromJson(&MultiHotels::staticMetaObject, &entry,
                             tvx::test::parseJson(R"({"hotelname":"甲","hotelBrandCode":"B1","distance":"1.2"})").toObject());
    EXPECT_EQ(entry.hotelBrandCode, QStringLiteral("B1"));
    EXPECT_EQ(entry.distance, QStringLiteral("1.2"));
}

} // namespace
