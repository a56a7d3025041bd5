#include "DemoEnvelope.h"
#include "DemoSession.h"
#include "RQCityEntityList.h"
#include "RQFileManager.h"
#include "RQPropertyList.h"
#include "TestSupport.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>
#include <gtest/gtest.h>

using tvx::test::waitUntil;

namespace {

QJsonValue cityRows(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).array();
}

} // namespace

TEST(CityEntityListTest, MobileReplyKeepsFiltersAndReadsEachField)
{
    const QJsonValue rows = cityRows(R"([
        {"name":"东京","code":"TYO","id":"7","fullname":"东京, 日本","pinyin":"dongjing","englishname":"Tokyo","ishot":"001","citylevel":"1"},
        {"name":"大阪","code":"OSA","flag":0},
        {"name":"首尔","code":"SEL","flag":"1","ishot":1},
        {"name":"曼谷","code":"BKK","ishot":"Y","citylevel":0},
        {"name":"","code":"XXX"},
        {"name":"无码"}
    ])");
    const QList<RQCityEntity> international = RQCityEntityList::citiesWithMobileReply(rows, RQCityTypeFlight, RQCityStyleChinaOut);
    ASSERT_EQ(international.size(), 3);
    const RQCityEntity &tokyo = international.at(0);
    EXPECT_EQ(tokyo.key, QStringLiteral("TYO"));
    EXPECT_EQ(tokyo.ID, QStringLiteral("7"));
    EXPECT_EQ(tokyo.fullname, QStringLiteral("东京, 日本"));
    EXPECT_EQ(tokyo.english, QStringLiteral("Tokyo"));
    EXPECT_EQ(tokyo.latter, QStringLiteral("dj"));
    EXPECT_TRUE(tokyo.isHot);
    EXPECT_EQ(tokyo.level, 1u);
    EXPECT_TRUE(tokyo.isChinaOut);
    EXPECT_EQ(international.at(1).name, QStringLiteral("首尔"));
    EXPECT_FALSE(international.at(1).isHot) << "only the text 001 makes a hot city";
    EXPECT_EQ(international.at(1).level, 2u) << "no citylevel gives 2";
    EXPECT_FALSE(international.at(2).isHot);
    EXPECT_EQ(international.at(2).level, 0u);

    // The flag filter is for international flights only.
    const QList<RQCityEntity> domestic = RQCityEntityList::citiesWithMobileReply(rows, RQCityTypeFlight, RQCityStyleChinaIn);
    EXPECT_EQ(domestic.size(), 4);
    EXPECT_FALSE(domestic.first().isChinaOut);

    // The gateway list falls back to the number code and has no English name.
    const QList<RQCityEntity> budan = RQCityEntityList::citiesWithGatewayReply(cityRows(R"([
        {"name":"长沙","numbercode":"430100","englishname":"Changsha"},
        {"name":"株洲","code":"430200","numbercode":"x"},
        {"name":"湘潭","code":""}
    ])"));
    ASSERT_EQ(budan.size(), 2);
    EXPECT_EQ(budan.at(0).key, QStringLiteral("430100"));
    EXPECT_EQ(budan.at(0).latter, QStringLiteral("cs"));
    EXPECT_TRUE(budan.at(0).english.isEmpty());
    EXPECT_EQ(budan.at(1).key, QStringLiteral("430200"));
}

TEST(CityEntityListTest, EnrichingFillsPinyinLettersAndKeywordsInOrder)
{
    RQCityEntity beijing;
    beijing.name = QStringLiteral("北京");
    beijing.english = QStringLiteral("Beijing");
    beijing.key = QStringLiteral("BJS");
    RQCityEntity nameless;
    nameless.key = QStringLiteral("XXX");
    QList<RQCityEntity> cities{beijing, nameless};
    RQCityEntityList::updateCityListCityEntityArray(cities);
    EXPECT_EQ(cities.at(0).pinyin, QStringLiteral("beijing"));
    EXPECT_EQ(cities.at(0).latter, QStringLiteral("bj"));
    EXPECT_EQ(cities.at(0).firstLetter, QStringLiteral("B"));
    EXPECT_EQ(cities.at(0).keywords, (QStringList{QStringLiteral("北京"), QStringLiteral("beijing"), QStringLiteral("Beijing"),
                                                  QStringLiteral("BJS"), QStringLiteral("bj")}));
    EXPECT_TRUE(cities.at(1).firstLetter.isEmpty());
    EXPECT_EQ(cities.at(1).keywords, QStringList{QStringLiteral("XXX")});
}

TEST(CityEntityListTest, DefaultCopyUntilTheFirstSaveThenTheWorkingCopy)
{
    ASSERT_FALSE(QFile::exists(RQCityEntityList::URLOfLibraryCityList()));
    std::optional<RQCityEntityList> store = RQCityEntityList::dataFromDataBase();
    ASSERT_TRUE(store);
    // The default list holds the real divisions and airports.
    EXPECT_GT(store->cityList(RQCityTypeHotel, RQCityStyleChinaIn).size(), 3000);
    EXPECT_GT(store->cityList(RQCityTypeFlight, RQCityStyleChinaOut).size(), 2000);
    EXPECT_FALSE(store->hasCityList(RQCityTypeTrain, RQCityStyleChinaOut));

    RQCityEntity only;
    only.name = QStringLiteral("长沙");
    only.key = QStringLiteral("CSX");
    QList<RQCityEntity> fetched{only};
    RQCityEntityList::updateCityListCityEntityArray(fetched);
    store->setCityList(RQCityTypeTrain, RQCityStyleChinaIn, fetched);
    store->setCityListVersion(RQCityTypeTrain, RQCityStyleChinaIn, QStringLiteral("20261201"));
    store->setCityListVersion(RQCityTypeTrain, RQCityStyleChinaOut, QString());
    ASSERT_TRUE(store->save());

    QFile file(RQCityEntityList::URLOfLibraryCityList());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::optional<QJsonObject> written = RQPropertyList::dictionaryWithData(file.readAll());
    ASSERT_TRUE(written);
    const QJsonObject versions = written->value(QStringLiteral("kCityListVersionKey")).toObject();
    EXPECT_EQ(versions.value(QStringLiteral("trainOutCityListVersion")).toString(), QStringLiteral("0"));
    EXPECT_EQ(versions.value(QStringLiteral("trainInCityListVersion")).toString(), QStringLiteral("20261201"));
    EXPECT_FALSE(written->contains(QStringLiteral("trainOutCityList")));
    const QJsonObject stored = written->value(QStringLiteral("trainInCityList")).toArray().first().toObject();
    EXPECT_EQ(stored.value(QStringLiteral("key")).toString(), QStringLiteral("CSX"));
    EXPECT_EQ(stored.value(QStringLiteral("pinyin")).toString(), QStringLiteral("changsha"));
    EXPECT_EQ(stored.value(QStringLiteral("level")).toInteger(), 2);
    EXPECT_FALSE(stored.contains(QStringLiteral("keywords")));
    EXPECT_FALSE(stored.contains(QStringLiteral("firstLetter")));

    // Read back from the working copy, enriched again.
    std::optional<RQCityEntityList> again = RQCityEntityList::dataFromDataBase();
    ASSERT_TRUE(again);
    const QList<RQCityEntity> trains = again->cityList(RQCityTypeTrain, RQCityStyleChinaIn);
    ASSERT_EQ(trains.size(), 1);
    EXPECT_EQ(trains.first().firstLetter, QStringLiteral("C"));
    EXPECT_EQ(trains.first().keywords.first(), QStringLiteral("长沙"));
}

TEST(CityEntityListTest, AnUnreadableWorkingCopyFallsBackToTheDefaultList)
{
    QFile damaged(RQCityEntityList::URLOfLibraryCityList());
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("<plist><dict><key>flightInCityList</key><array><dict>");
    damaged.close();
    std::optional<RQCityEntityList> store = RQCityEntityList::dataFromDataBase();
    ASSERT_TRUE(store);
    EXPECT_GT(store->cityList(RQCityTypeFlight, RQCityStyleChinaIn).size(), 100);
    EXPECT_FALSE(RQCityEntityList::dataFromFile(RQCityEntityList::URLOfLibraryCityList()));
}

TEST(CityEntityListTest, SlotsAndQueryTypes)
{
    EXPECT_EQ(RQCityEntityList::slotWithCityType(RQCityTypeFlight, RQCityStyleChinaIn), 0);
    EXPECT_EQ(RQCityEntityList::slotWithCityType(RQCityTypeBudan + RQCityTypeHotel, RQCityStyleChinaOut), 9);
    EXPECT_EQ(RQCityEntityList::slotWithCityType(RQCityTypeBudan + RQCityTypeTrain, RQCityStyleChinaIn), 8);
    EXPECT_EQ(RQCityEntityList::slotWithCityType(3, RQCityStyleChinaIn), -1);
    EXPECT_EQ(RQCityEntityList::slotWithCityType(RQCityTypeCar, 5), -1);
    EXPECT_EQ(RQCityEntityList::listKeyAtSlot(9), QStringLiteral("budanOutCityList"));
    EXPECT_EQ(RQCityEntityList::versionKeyAtSlot(2), QStringLiteral("hotelInCityListVersion"));
    EXPECT_EQ(RQCityEntityList::queryTypeWithCityType(RQCityTypeFlight, RQCityStyleChinaIn), QStringLiteral("1"));
    EXPECT_EQ(RQCityEntityList::queryTypeWithCityType(RQCityTypeFlight, RQCityStyleChinaOut), QStringLiteral("6"));
    EXPECT_EQ(RQCityEntityList::queryTypeWithCityType(RQCityTypeHotel, RQCityStyleChinaOut), QStringLiteral("3"));
    EXPECT_EQ(RQCityEntityList::queryTypeWithCityType(RQCityTypeCar, RQCityStyleChinaIn), QStringLiteral("4"));
    EXPECT_EQ(RQCityEntityList::queryTypeWithCityType(RQCityTypeTrain, RQCityStyleChinaIn), QStringLiteral("2"));
    EXPECT_TRUE(RQCityEntityList::queryTypeWithCityType(32, RQCityStyleChinaIn).isEmpty());
}

class CityListRequestTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_session.isListening());
        m_session.signIn();
    }
    void TearDown() override { DemoSession::signOut(); }

    struct Answer
    {
        bool answered = false;
        bool success = false;
        QList<RQCityEntity> cities;
        RQError error;
    };
    Answer fetch(quint64 cityType, quint64 cityStyle)
    {
        Answer answer;
        RQCityEntityList::requestCityListWithCityType(cityType, cityStyle, nullptr,
                                                      [&answer](bool success, const QList<RQCityEntity> &cities, const RQError &error) {
                                                          answer = {true, success, cities, error};
                                                      });
        EXPECT_TRUE(waitUntil([&] { return answer.answered; }));
        return answer;
    }

    DemoSession m_session;
};

TEST_F(CityListRequestTest, EachKindAsksItsListOfTheDemoBackEnd)
{
    const Answer flights = fetch(RQCityTypeFlight, RQCityStyleChinaIn);
    ASSERT_TRUE(flights.success);
    EXPECT_EQ(m_session.backend().lastRequest(QStringLiteral("queryCityListByUserDemand")).fields.value(QStringLiteral("querytype")),
              QStringLiteral("1"));
    const auto shanghai = std::find_if(flights.cities.cbegin(), flights.cities.cend(),
                                       [](const RQCityEntity &c) { return c.name == QStringLiteral("上海"); });
    ASSERT_NE(shanghai, flights.cities.cend());
    EXPECT_EQ(shanghai->key, QStringLiteral("SHA"));

    const Answer hotels = fetch(RQCityTypeHotel, RQCityStyleChinaIn);
    ASSERT_TRUE(hotels.success);
    EXPECT_GT(hotels.cities.size(), 3000);

    const Answer budan = fetch(RQCityTypeBudan + RQCityTypeHotel, RQCityStyleChinaIn);
    ASSERT_TRUE(budan.success);
    EXPECT_EQ(m_session.backend().lastRequest(QStringLiteral("queryCityListNonBookApp")).fields.value(QStringLiteral("type")),
              QStringLiteral("H"));
    EXPECT_FALSE(budan.cities.first().key.isEmpty());

    // No query type: no request, an immediate "参数错误".
    const int before = m_session.backend().requestCount();
    const Answer unknown = fetch(32, RQCityStyleChinaIn);
    EXPECT_FALSE(unknown.success);
    EXPECT_EQ(unknown.error.code(), -1);
    EXPECT_EQ(unknown.error.domain(), QStringLiteral("参数错误"));
    EXPECT_EQ(m_session.backend().requestCount(), before);
}

TEST_F(CityListRequestTest, AReplyWithoutUsableCitiesIsNoSuccess)
{
    m_session.backend().scriptReply(QStringLiteral("queryCityListByUserDemand"),
                                    DemoEnvelope::success(cityRows(R"([{"name":"","code":"X"}])")));
    const Answer empty = fetch(RQCityTypeCar, RQCityStyleChinaIn);
    EXPECT_FALSE(empty.success);
    EXPECT_TRUE(empty.cities.isEmpty());
}
