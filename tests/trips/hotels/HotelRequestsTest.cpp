/*
 * Runs the hotel models' requests against the demo back end, with no screens involved. The fixture
 * signs a session in and turns the callback-style list and detail requests into blocking helpers
 * that return an empty optional on failure. The tests look at both ends of a request: the fields
 * the back end recorded, and the model built from its answer. The longest test carries one list
 * row through the detail and the fill-order into a trip node, where every stage takes its input
 * from the stage before.
 */
#include "DemoBackend.h"
#include "DemoSession.h"
#include "HotelPushInformation.h"
#include "MultiHotelsList.h"
#include "TestSupport.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

using tvx::test::waitUntil;

// Hotels the demo back end makes for each of its cities.
constexpr int kHotelsPerCity = 300;

namespace {

// gtest builds a new fixture object for each test, so the session and the check-in date below are
// made afresh each time.
class HotelRequestsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps gtest from running the test body, so no test goes on to
        // wait for answers without a listening, signed-in session.
        ASSERT_TRUE(session.isListening());
        ASSERT_FALSE(session.signIn().isEmpty());
    }

    // Gives the baseline search, which tests copy and then narrow or spoil one field at a time. No
    // position is set, so a request made from it carries no distance.
    MultiHotelsParametric beijing(quint64 page = 1) const
    {
        MultiHotelsParametric parameters;
        parameters.cityCode = QStringLiteral("BJS");
        parameters.checkInDate = checkIn.toString(QStringLiteral("yyyy-MM-dd"));
        parameters.checkOutDate = checkIn.addDays(1).toString(QStringLiteral("yyyy-MM-dd"));
        parameters.price = QStringLiteral("-1");
        parameters.pageNo = page;
        return parameters;
    }

    // Turns the callback into a return value: the lambda writes to the locals by reference while
    // waitUntil holds the function open. An empty result means the request reported failure, or
    // that no answer came in time, which is recorded as a test failure too.
    std::optional<MultiHotelsList> page(MultiHotelsParametric parameters)
    {
        bool done = false;
        std::optional<MultiHotelsList> answer;
        MultiHotelsList::requestMultiHotelsWithParameters(parameters, true, nullptr,
                                                          [&](bool ok, const std::optional<MultiHotelsList> &list, const RQError &) {
                                                              done = true;
                                                              if (ok)
                                                                  answer = list;
                                                          });
        EXPECT_TRUE(waitUntil([&] { return done; }));
        return answer;
    }

    // Names the hotel by the code, id and supplier of its list row and asks for the same night as
    // beijing(), so that the list's price and the room's price can be compared.
    std::optional<SingleHotel> detail(const SingleHotel &row)
    {
        SingleHotelParametric parameters;
        parameters.hotelCode = row.hotelcode;
        parameters.hotelid = row.id;
        parameters.cityCode = QStringLiteral("BJS");
        parameters.checkInDate = checkIn.toString(QStringLiteral("yyyy-MM-dd"));
        parameters.checkOutDate = checkIn.addDays(1).toString(QStringLiteral("yyyy-MM-dd"));
        parameters.supplier = row.supplier;
        bool done = false;
        std::optional<SingleHotel> answer;
        SingleHotel::requestSingleHotelAtParameters(parameters, nullptr,
                                                    [&](bool ok, const std::optional<SingleHotel> &hotel, const RQError &) {
                                                        done = true;
                                                        if (ok)
                                                            answer = hotel;
                                                    });
        EXPECT_TRUE(waitUntil([&] { return done; }));
        return answer;
    }

    // Shared by both helpers so that list and detail ask for one stay. It is read once at
    // construction, so a test that runs over midnight keeps its dates.
    const QDate checkIn = QDate::currentDate().addDays(3);
    DemoSession session;
};

TEST_F(HotelRequestsTest, FirstPageIsCheapestFirstWithTheSessionsIdentity)
{
    MultiHotelsParametric parameters = beijing();
    // Foreign identities are put in on purpose: the recorded request must carry the signed-in
    // user's values instead.
    parameters.loginname = QStringLiteral("someone-else");
    parameters.corpid = QStringLiteral("other-corp");
    const auto list = page(parameters);
    ASSERT_TRUE(list);
    const DemoRequestRecord sent = session.backend().lastRequest(QStringLiteral("queryHotelList"));
    EXPECT_EQ(sent.field(QStringLiteral("price")), QStringLiteral("-1"));
    EXPECT_EQ(sent.field(QStringLiteral("pageSize")), QStringLiteral("15"));
    EXPECT_EQ(sent.field(QStringLiteral("order")), QStringLiteral("0"));
    EXPECT_EQ(sent.field(QStringLiteral("payment")), QStringLiteral("PAYMENT_ADVANCED"));
    // Without a position the field has to be absent, not merely empty.
    EXPECT_FALSE(sent.hasField(QStringLiteral("distance")));
    EXPECT_EQ(sent.field(QStringLiteral("loginname")), QStringLiteral("demo"));
    EXPECT_NE(sent.field(QStringLiteral("corpid")), QStringLiteral("other-corp"));

    EXPECT_EQ(list->hoteltotal, quint64(kHotelsPerCity));
    ASSERT_EQ(list->dataList.size(), 15);
    EXPECT_EQ(list->dataList.first().minrateText(), QStringLiteral("399.00"));
    // Starting from 0 and comparing with the previous row checks for a non-descending order, so
    // hotels with equal rates may follow each other.
    double last = 0;
    for (const SingleHotel &hotel : list->dataList) {
        EXPECT_GE(hotel.minrate.toDouble(), last) << hotel.hotelname.toStdString();
        last = hotel.minrate.toDouble();
        EXPECT_FALSE(hotel.latitude.isEmpty());
    }
}

TEST_F(HotelRequestsTest, PagesEndAtTheTotalAndFiltersNarrow)
{
    // Integer division rounded up: (300 + 14) / 15 = 20 pages. A total of 301 would give 315 / 15
    // = 21.
    const quint64 pages = (kHotelsPerCity + 14) / 15;
    const auto lastPage = page(beijing(pages));
    ASSERT_TRUE(lastPage);
    // The last page holds what the pages before it left: 300 - 19 * 15 = 15.
    EXPECT_EQ(lastPage->dataList.size(), kHotelsPerCity - int(pages - 1) * 15);
    const auto past = page(beijing(pages + 1));
    // A page past the end is still an answered request, so a list comes back with no rows; a
    // failed request would give no list at all.
    ASSERT_TRUE(past);
    EXPECT_TRUE(past->dataList.isEmpty());

    MultiHotelsParametric narrowed = beijing();
    // Values separated by commas are alternatives within one filter, while the two filters apply
    // together: a RANK_5 hotel of a third brand must not appear.
    narrowed.rankCode = QStringLiteral("RANK_5,RANK_2");
    narrowed.brandname = QStringLiteral("品牌甲,品牌乙");
    const auto list = page(narrowed);
    ASSERT_TRUE(list);
    ASSERT_FALSE(list->dataList.isEmpty());
    for (const SingleHotel &hotel : list->dataList) {
        EXPECT_TRUE(hotel.rankcode == QLatin1String("RANK_5") || hotel.rankcode == QLatin1String("RANK_2"));
        EXPECT_TRUE(hotel.hotelBrandName == QStringLiteral("品牌甲") || hotel.hotelBrandName == QStringLiteral("品牌乙"));
    }

    MultiHotelsParametric near = beijing();
    near.latitude = QStringLiteral("39.907500");
    near.longitude = QStringLiteral("116.397200");
    const auto nearList = page(near);
    ASSERT_TRUE(nearList);
    // The test sets a position and no distance, so the radius of 3 was added on the way to the
    // back end.
    EXPECT_EQ(session.backend().lastRequest(QStringLiteral("queryHotelList")).field(QStringLiteral("distance")), QStringLiteral("3"));
    for (const SingleHotel &hotel : nearList->dataList)
        EXPECT_LE(hotel.distance.toDouble(), 3.0);

    MultiHotelsParametric nowhere = beijing();
    nowhere.cityCode = QString();
    // Without a city code the request reports failure, which page() hands on as an empty optional.
    EXPECT_FALSE(page(nowhere));
}

TEST_F(HotelRequestsTest, DetailToFillOrderToNode)
{
    const auto list = page(beijing());
    ASSERT_TRUE(list && !list->dataList.isEmpty());
    const SingleHotel row = list->dataList.first();
    auto hotel = detail(row);
    ASSERT_TRUE(hotel);
    hotel->handelRoomtypeinfo();
    hotel->handleTelephone();
    ASSERT_FALSE(hotel->roomtypeinfo.isEmpty());
    const Roomtypeinfo room = hotel->roomtypeinfo.first();
    EXPECT_EQ(room.roomtypename, QStringLiteral("高级大床房"));
    EXPECT_EQ(room.vendorListEntity.vendorMinRate, QStringLiteral("399"));
    EXPECT_EQ(room.rateplanEntity.rateplanname, QStringLiteral("含早"));
    EXPECT_TRUE(hotel->telephone.startsWith(QStringLiteral("010-")));

    HotelPushInformation push;
    push.checkInDate = RQDate(checkIn.startOfDay());
    push.checkOutDate = RQDate(checkIn.addDays(1).startOfDay());
    push.cityInformation.name = QStringLiteral("北京");
    push.cityInformation.keys = QStringLiteral("BJS");
    push.singleHotelInfo = *hotel;
    // The chosen room goes in twice, as the selected room and as the sole entry of the list, so
    // the order is filled from this room alone.
    push.singleHotelInfo.roomtypeinfoEntity = room;
    push.singleHotelInfo.roomtypeinfo = {room};
    // The order is worked out from push itself, so the dates, hotel and room have to be in place
    // before this call.
    push.fillOrdersInfo = RQHotelFillOrdersInfo::fillOrdersInfoAtSingleHotel(push);
    EXPECT_EQ(push.fillOrdersInfo.price, QStringLiteral("399.00"));
    EXPECT_EQ(push.fillOrdersInfo.roomPrices.roomnum, QStringLiteral("1"));
    ASSERT_EQ(push.fillOrdersInfo.guestinfoarray.size(), 1);
    EXPECT_EQ(push.nights(), 1);

    push.giveValueToModel();
    ASSERT_TRUE(push.hotelEntity);
    const HotelsEntity node = *push.hotelEntity;
    EXPECT_EQ(node.amount, QStringLiteral("399.00"));
    EXPECT_EQ(node.isDefinedChanne1, QStringLiteral("CHANNEL_ALL"));
    EXPECT_EQ(node.roomnum, QStringLiteral("1"));
    EXPECT_EQ(node.payment, QStringLiteral("PAYMENT_ADVANCED"));
    EXPECT_EQ(node.contacttel, hotel->telephone);
    EXPECT_TRUE(node.isLocalData);
    // The node keeps its room prices as JSON text, here an array of one object.
    const QJsonArray prices = QJsonDocument::fromJson(node.roomPrices.toUtf8()).array();
    ASSERT_EQ(prices.size(), 1);
    EXPECT_EQ(prices.first().toObject().value(QLatin1String("rateplanname")).toString(), QStringLiteral("含早"));

    // Booking again makes a fresh node; a change refills the node being changed instead.
    push.fillOrdersInfo.price = QStringLiteral("500.00");
    push.giveValueToModel();
    EXPECT_EQ(push.hotelEntity->amount, QStringLiteral("500.00"));
    HotelPushInformation change = push;
    change.type = 1;
    // Emptied so that the check below can tell a refilled node from a newly made one: the copy
    // brought the first booking's node along.
    change.hotelEntity.reset();
    HotelsEntity old;
    old.ID = QStringLiteral("node-7");
    old.memo = QStringLiteral("培训");
    change.editTripEntity = old;
    change.giveValueToModel();
    EXPECT_FALSE(change.hotelEntity);
    // The node's identity and reason survive the change, and the amount comes from the new order.
    EXPECT_EQ(change.editTripEntity->ID, QStringLiteral("node-7"));
    EXPECT_EQ(change.editTripEntity->memo, QStringLiteral("培训"));
    EXPECT_EQ(change.editTripEntity->amount, QStringLiteral("500.00"));
}

TEST_F(HotelRequestsTest, NearbyHotelsLeaveTheHotelOut)
{
    const auto list = page(beijing());
    ASSERT_TRUE(list && !list->dataList.isEmpty());
    const QString code = list->dataList.first().hotelcode;
    bool done = false;
    std::optional<MultiHotelsList> near;
    MultiHotelsList::requestNearbyHotelsAtHotelcode(code, QStringLiteral("BJS"), nullptr,
                                                    [&](bool ok, const std::optional<MultiHotelsList> &l, const RQError &) {
                                                        done = true;
                                                        if (ok)
                                                            near = l;
                                                    });
    ASSERT_TRUE(waitUntil([&] { return done; }));
    ASSERT_TRUE(near);
    // Guards the loop below, which would pass without checking anything on an empty list.
    EXPECT_FALSE(near->dataList.isEmpty());
    for (const SingleHotel &hotel : near->dataList)
        EXPECT_NE(hotel.hotelcode, code);
}

} // namespace
