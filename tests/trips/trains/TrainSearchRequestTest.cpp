/*
 * Tests the train search from the booking state to the reply: which parameters are sent, what the
 * back end returns and how a picked seat offer enters the state. The fixture tests run against a
 * signed-in demo session and wait for each asynchronous answer, then compare it with the request
 * the back end recorded. The remaining tests need no session, because they look at the parameter
 * map or the state directly. The key of a city is what goes out as its code, and searchtype is
 * added just for the rebooking of an issued ticket.
 */
#include "DemoSession.h"
#include "RQTrainEntityList.h"
#include "RQTrainTipsViewController.h"
#include "TestSupport.h"

#include <QDate>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <gtest/gtest.h>

using tvx::test::waitUntil;

namespace {

// A fatal failure in SetUp keeps the test body from running, so the tests can count on a listening
// back end and a signed-in user.
class TrainSearchRequestTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(session.isListening());
        ASSERT_FALSE(session.signIn().isEmpty());
    }

    // A new booking between the two default cities. The day passes through a text without a time,
    // so the search date carries only the day.
    RQTrainData search(const QDate &day) const
    {
        RQTrainData data = RQTrainData::dataWithTrainCreateType(0);
        const QList<RQCityEntity> cities = RQTrainData::defaultCityEntitys();
        data.fromCityEntity = cities.at(0);
        data.toCityEntity = cities.at(1);
        data.trainDate = RQDate::dateWithDateString(day.toString(QStringLiteral("yyyy-MM-dd")), QStringLiteral("yyyy-MM-dd"));
        data.gdtype = QStringLiteral("0");
        return data;
    }

    struct Answer {
        bool done = false;
        bool success = false;
        std::optional<RQTrainEntityList> list;
        RQError error;
    };

    // Turns the callback into a return value: the local answer is filled by reference while the
    // wait runs. The list is optional, so a failed search can be told from one that found no
    // trains.
    Answer ask(const RQTrainData &data)
    {
        Answer answer;
        RQTrainEntityList::requestTrainListWithTrainData(data, nullptr,
                                                         [&answer](bool ok, const std::optional<RQTrainEntityList> &list, const RQError &error) {
                                                             answer.done = true;
                                                             answer.success = ok;
                                                             answer.list = list;
                                                             answer.error = error;
                                                         });
        EXPECT_TRUE(waitUntil([&answer] { return answer.done; }));
        return answer;
    }

    DemoSession session;
};

TEST_F(TrainSearchRequestTest, NewBookingSendsTheStationCodesAndGetsTrainsWithSeatOffers)
{
    // Taken from the real clock, since the back end refuses a day in the past, as the failed
    // search below shows.
    const QDate tomorrow = QDate::currentDate().addDays(1);
    const Answer answer = ask(search(tomorrow));
    ASSERT_TRUE(answer.success) << answer.error.domain().toStdString();

    const DemoRequestRecord sent = session.backend().lastRequest(QStringLiteral("getTrainListApp"));
    EXPECT_EQ(sent.service, QStringLiteral("dvmobile"));
    EXPECT_EQ(sent.field(QStringLiteral("begintime")), tomorrow.toString(QStringLiteral("yyyy-MM-dd")));
    EXPECT_EQ(sent.field(QStringLiteral("fromcitycode")), QStringLiteral("BJP"));
    EXPECT_EQ(sent.field(QStringLiteral("tocitycode")), QStringLiteral("SHH"));
    EXPECT_EQ(sent.field(QStringLiteral("gdtype")), QStringLiteral("0"));
    // A new booking must not carry this key at all; an empty value would not do.
    EXPECT_FALSE(sent.hasField(QStringLiteral("searchtype")));

    ASSERT_TRUE(answer.list);
    const QList<TrainEntity> &trains = answer.list->dataList;
    ASSERT_GE(trains.size(), 5);
    // Collects the first letters of the train numbers, so the comparison below demands all five
    // kinds and no other.
    QSet<QChar> kinds;
    bool overnight = false;
    for (const TrainEntity &train : trains) {
        kinds.insert(train.trainnumber.at(0));
        EXPECT_FALSE(train.train.isEmpty()) << train.trainnumber.toStdString();
        // Holds for night trains only if arrivedays goes into the end date; otherwise an arrival
        // after midnight would lie before the departure.
        EXPECT_TRUE(train.endDate().timeIntervalSince1970() > train.beginDate().timeIntervalSince1970()) << train.trainnumber.toStdString();
        overnight = overnight || train.arrivedays.toInt() > 0;
    }
    EXPECT_EQ(kinds, (QSet<QChar>{QLatin1Char('G'), QLatin1Char('D'), QLatin1Char('Z'), QLatin1Char('T'), QLatin1Char('K')}));
    EXPECT_TRUE(overnight) << "a night train arrives the next day";

    const auto g101 = std::find_if(trains.begin(), trains.end(), [](const TrainEntity &t) { return t.trainnumber == QLatin1String("G101"); });
    // Ends the test here when the train is missing, because the iterator is dereferenced from the
    // next line on.
    ASSERT_NE(g101, trains.end());
    EXPECT_EQ(g101->fromstationname, QStringLiteral("北京南"));
    EXPECT_EQ(g101->tostationname, QStringLiteral("上海虹桥"));
    EXPECT_EQ(g101->orderfee, QStringLiteral("5"));
    const auto edz = std::find_if(g101->train.begin(), g101->train.end(), [](const RQTrainInfo &o) { return o.type == QLatin1String("edz"); });
    ASSERT_NE(edz, g101->train.end());
    EXPECT_FLOAT_EQ(edz->price, 553.0f);
    EXPECT_EQ(edz->seatname, QStringLiteral("二等座"));

    // The rules link comes without a scheme and opens on the back end's own rules page.
    const auto rules = RQTrainTipsViewController::ruleUrlWithString(g101->rule);
    ASSERT_TRUE(rules);
    EXPECT_EQ(rules->toString(), session.backend().baseUrl() + QStringLiteral("/train-rules.html?trainnumber=G101"));
    QNetworkAccessManager network;
    QNetworkReply *page = network.get(QNetworkRequest(*rules));
    ASSERT_TRUE(waitUntil([page] { return page->isFinished(); }));
    // The status alone would not show which page was served, so the text of the page is checked as
    // well.
    EXPECT_EQ(page->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    EXPECT_TRUE(QString::fromUtf8(page->readAll()).contains(QStringLiteral("取票、退改签说明")));
    page->deleteLater();
}

// Here gdtype 1 is sent, and the back end does the narrowing: the reply itself must hold no slow
// train.
TEST_F(TrainSearchRequestTest, HighSpeedOnlyLeavesOutTheSlowTrains)
{
    RQTrainData data = search(QDate::currentDate().addDays(2));
    data.gdtype = QStringLiteral("1");
    const Answer answer = ask(data);
    ASSERT_TRUE(answer.success);
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(answer.list->dataList.isEmpty());
    for (const TrainEntity &train : answer.list->dataList)
        EXPECT_TRUE(train.isGDTrainType()) << train.trainnumber.toStdString();
}

// Yesterday is refused by the back end itself, with the same wording the result list uses when
// stepping back past today.
TEST_F(TrainSearchRequestTest, FailedSearchAnswersNoListAndTheServersMessage)
{
    const Answer answer = ask(search(QDate::currentDate().addDays(-1)));
    EXPECT_FALSE(answer.success);
    EXPECT_FALSE(answer.list);
    EXPECT_EQ(answer.error.domain(), QStringLiteral("查询日期不能小于当前时间"));
}

// Two things must hold for the key to be sent: there is an old node, and it is an issued ticket. A
// node that was never sent is searched like a new booking.
TEST(TrainSearchParameters, SearchTypeOnlyForTheRebookOfAnIssuedTicket)
{
    struct Case {
        const char *name;
        std::optional<bool> oldIsLocal; // none: no old node
        bool sendsSearchType;
    };
    const Case cases[] = {
        {"new booking", std::nullopt, false},
        {"change of a node not sent yet", true, false},
        {"rebook of an issued ticket", false, true},
    };
    for (const Case &c : cases) {
        // The condition asks whether the optional holds a value, not what the value is, so the
        // issued case with false also gets type 2.
        RQTrainData data = RQTrainData::dataWithTrainCreateType(c.oldIsLocal ? 2 : 0);
        if (c.oldIsLocal) {
            TrainEntity old;
            old.isLocalData = *c.oldIsLocal;
            data.oldEntity = old;
        }
        const QVariantMap parameters = RQTrainEntityList::parametersWithTrainData(data);
        EXPECT_EQ(parameters.contains(QStringLiteral("searchtype")), c.sendsSearchType) << c.name;
        if (c.sendsSearchType) {
            EXPECT_EQ(parameters.value(QStringLiteral("searchtype")).toString(), QStringLiteral("1"));
        }
        // No day, no cities: the keys go as empty texts.
        EXPECT_EQ(parameters.value(QStringLiteral("begintime")).toString(), QString()) << c.name;
        // Presence is asked for with contains(), because value() on a missing key would read as
        // empty text too.
        EXPECT_TRUE(parameters.contains(QStringLiteral("fromcitycode"))) << c.name;
        EXPECT_TRUE(parameters.contains(QStringLiteral("gdtype"))) << c.name;
    }
}

// The key goes out exactly as stored, whether it is a division code or a station code. The name
// has no say in it: 上海市, with its suffix, is still sent as 310000.
TEST(TrainBookingState, CitiesAreAskedByTheirKey)
{
    struct Case {
        QString name;
        QString key;
    };
    // As the city picker hands a train city back (keyed by division code), and a default city.
    for (const Case &c : {Case{QStringLiteral("广州"), QStringLiteral("440100")}, Case{QStringLiteral("上海市"), QStringLiteral("310000")},
                          Case{QStringLiteral("北京"), QStringLiteral("BJP")}}) {
        RQTrainData data;
        data.fromCityEntity.name = c.name;
        data.fromCityEntity.key = c.key;
        data.toCityEntity.name = QStringLiteral("拉萨");
        data.toCityEntity.key = QStringLiteral("540100");
        const QVariantMap parameters = RQTrainEntityList::parametersWithTrainData(data);
        EXPECT_EQ(parameters.value(QStringLiteral("fromcitycode")).toString(), c.key) << c.name.toStdString();
        EXPECT_EQ(parameters.value(QStringLiteral("tocitycode")).toString(), QStringLiteral("540100"));
    }
}

// Without a picked train the offer is only remembered, and no train is created for it. Once there
// is a train, the same call also copies price, seat code, seat name and train type into it; the
// offer's seatname ends up as zwname.
TEST(TrainBookingState, SeatOfferGoesIntoThePickedTrainOnly)
{
    RQTrainInfo offer;
    offer.price = 553;
    offer.zwcode = QStringLiteral("O");
    offer.seatname = QStringLiteral("二等座");
    offer.traintype = QStringLiteral("2");

    RQTrainData data;
    data.setSelectTrainInfo(offer);
    EXPECT_TRUE(data.selectTrainInfo);
    EXPECT_FALSE(data.entity);

    data.entity = TrainEntity();
    data.setSelectTrainInfo(offer);
    EXPECT_DOUBLE_EQ(data.entity->price, 553.0);
    EXPECT_EQ(data.entity->zwcode, QStringLiteral("O"));
    EXPECT_EQ(data.entity->zwname, QStringLiteral("二等座"));
    EXPECT_EQ(data.entity->traintype, QStringLiteral("2"));
}

// The caller may alter the list it gets, as the renamed first city shows: the next call returns 北京
// again. A state without a date gives an empty day text, which is what the search then sends.
TEST(TrainBookingState, DefaultCitiesAreFreshEachTime)
{
    QList<RQCityEntity> first = RQTrainData::defaultCityEntitys();
    ASSERT_EQ(first.size(), 2);
    EXPECT_EQ(first.at(0).name, QStringLiteral("北京"));
    EXPECT_EQ(first.at(1).key, QStringLiteral("SHH"));
    first[0].name = QStringLiteral("changed");
    EXPECT_EQ(RQTrainData::defaultCityEntitys().at(0).name, QStringLiteral("北京"));
    EXPECT_EQ(RQTrainData().traindate(), QString());
}

} // namespace
