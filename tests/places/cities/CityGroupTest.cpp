#include "CityInformation.h"
#include "RQCityGroupList.h"
#include "RQCityListManager.h"

#include <QElapsedTimer>

#include <ctime>
#include <iostream>
#include <gtest/gtest.h>

namespace {

RQCityEntity groupTestCity(const char *name, const char *key, bool hot = false, const char *english = "")
{
    RQCityEntity city;
    city.name = QString::fromUtf8(name);
    city.key = QString::fromUtf8(key);
    city.english = QString::fromUtf8(english);
    city.isHot = hot;
    return city;
}

RQCityGroupList groupTestList(QList<RQCityEntity> cities)
{
    RQCityEntityList::updateCityListCityEntityArray(cities);
    return RQCityListManager::cityGroupListWithCityEntityList(cities);
}

QStringList groupTestNames(const RQCityGroup &group)
{
    QStringList names;
    for (const RQCityEntity &city : group.dataList)
        names.append(city.name);
    return names;
}

} // namespace

TEST(CityGroupListTest, GroupsByLetterInLetterOrder)
{
    RQCityEntity nameless;
    nameless.key = QStringLiteral("NN");
    const RQCityGroupList list = groupTestList({groupTestCity("上海", "SHA", true), groupTestCity("北京", "BJS", true),
                                                groupTestCity("深圳", "SZX"), nameless, groupTestCity("包头", "BAV"),
                                                groupTestCity("Zürich", "ZRH", false, "Zürich")});
    EXPECT_EQ(list.firstLetterList(), (QStringList{QStringLiteral("B"), QStringLiteral("S"), QStringLiteral(""), QStringLiteral("Z")}));
    EXPECT_EQ(groupTestNames(list.dataList.at(0)), (QStringList{QStringLiteral("北京"), QStringLiteral("包头")}));
    EXPECT_EQ(groupTestNames(list.dataList.at(1)), (QStringList{QStringLiteral("上海"), QStringLiteral("深圳")}));
    EXPECT_EQ(list.countOfCitys(), 6);
    EXPECT_EQ(RQCityGroup::containFirstLetter(QStringLiteral("s"), list), 1);
    EXPECT_EQ(RQCityGroup::containFirstLetter(QString(), list), -1);

    const RQCityGroup hot = list.hotCityGroup();
    EXPECT_EQ(hot.firstLetter, QStringLiteral("热"));
    EXPECT_EQ(groupTestNames(hot), (QStringList{QStringLiteral("北京"), QStringLiteral("上海")}));
    EXPECT_TRUE(groupTestList({groupTestCity("深圳", "SZX")}).hotCityGroup().dataList.isEmpty());

    // Accents do not matter to the search.
    EXPECT_EQ(groupTestNames(*list.searchCityGroupWithKeywords(QStringLiteral("zuri"))), QStringList{QStringLiteral("Zürich")});
}

class DefaultCityListTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { s_flights = RQCityListManager::share()->flightGroupList(); }
    static void TearDownTestSuite() { s_flights = {}; }
    static inline RQCityGroupList s_flights;
};

TEST_F(DefaultCityListTest, LookupsByNameAndCode)
{
    const struct
    {
        const char *wanted;
        const char *found; // empty: nothing
    } names[] = {
        {"北京市", "北京"},
        {"香港特别行政区", "香港"},
        {"北京", "北京"},
        {"市中区", ""},         // its first 市 is not the last character: searched unchanged
        {"不存在", ""},
        {"", ""},
    };
    for (const auto &row : names) {
        SCOPED_TRACE(row.wanted);
        const std::optional<RQCityEntity> city = s_flights.searchCityEntityWithCityName(QString::fromUtf8(row.wanted));
        if (*row.found) {
            ASSERT_TRUE(city);
            EXPECT_EQ(city->name, QString::fromUtf8(row.found));
        } else {
            EXPECT_FALSE(city);
        }
    }
    const std::optional<RQCityEntity> shanghai = s_flights.searchCityEntityWithCityKey(QStringLiteral("sha"));
    ASSERT_TRUE(shanghai);
    EXPECT_EQ(shanghai->name, QStringLiteral("上海"));
    EXPECT_FALSE(s_flights.searchCityEntityWithCityKey(QString()));
    EXPECT_EQ(groupTestNames(s_flights.searchCityGroupWithCityNameList(
                  {QStringLiteral("上海"), QStringLiteral("不存在"), QStringLiteral("北京")})),
              (QStringList{QStringLiteral("上海"), QStringLiteral("北京")}));

    // 市中区 itself is a district of the hotel list and is found by its whole name.
    const std::optional<RQCityEntity> district =
        RQCityListManager::share()->hotelGroupList().searchCityEntityWithCityName(QStringLiteral("市中区"));
    ASSERT_TRUE(district);
    EXPECT_EQ(district->name, QStringLiteral("市中区"));
}

TEST_F(DefaultCityListTest, SearchByTextMatchesEachCityOnce)
{
    const std::optional<RQCityGroup> sha = s_flights.searchCityGroupWithKeywords(QStringLiteral("sha"));
    ASSERT_TRUE(sha);
    const QStringList names = groupTestNames(*sha);
    EXPECT_TRUE(names.contains(QStringLiteral("上海")));
    EXPECT_TRUE(names.contains(QStringLiteral("长沙")));
    EXPECT_EQ(names.count(QStringLiteral("上海")), 1) << "its name, pinyin and code all match, it is listed once";
    for (const RQCityEntity &city : sha->dataList) {
        const bool matches = std::any_of(city.keywords.cbegin(), city.keywords.cend(), [](const QString &k) {
            return k.contains(QStringLiteral("sha"), Qt::CaseInsensitive);
        });
        EXPECT_TRUE(matches) << city.name.toStdString();
    }
    const std::optional<RQCityGroup> bj = s_flights.searchCityGroupWithKeywords(QStringLiteral("BJ"));
    ASSERT_TRUE(bj);
    EXPECT_TRUE(groupTestNames(*bj).contains(QStringLiteral("北京")));
    // Wildcards: 上?, anything beginning with 上 and one more character.
    const std::optional<RQCityGroup> wildcard = s_flights.searchCityGroupWithKeywords(QStringLiteral("上*"));
    ASSERT_TRUE(wildcard);
    EXPECT_TRUE(groupTestNames(*wildcard).contains(QStringLiteral("上海")));
    EXPECT_FALSE(s_flights.searchCityGroupWithKeywords(QString()));
}

TEST_F(DefaultCityListTest, WildcardsTypedIntoTheSearchCostLittlePerKeystroke)
{
    RQCityGroupList largest;
    for (const RQCityGroupList &list : {s_flights, RQCityListManager::share()->hotelGroupList()}) {
        if (list.countOfCitys() > largest.countOfCitys())
            largest = list;
    }
    ASSERT_GT(largest.countOfCitys(), 3000);
    // Patterns that make a backtracking matcher try every split of every keyword.
    const QStringList typed{QStringLiteral("*a*a*a*a*a*a*a*a*a*a*a*a*a*a*x"), QStringLiteral("?*?*?*?*?*?*?*?*?*?*?*?*?*?*?*?*?*?*?*?*"),
                            QStringLiteral("s*h*a*n*g*h*a*i*z"), QStringLiteral("***********************q")};
    // The thread's own processor time, so that other work on a loaded machine does not count.
    const auto threadMs = [] {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
    };
    qint64 slowestMs = 0;
    for (const QString &text : typed) {
        for (qsizetype length = 1; length <= text.size(); ++length) {
            const qint64 start = threadMs();
            const std::optional<RQCityGroup> found = largest.searchCityGroupWithKeywords(text.left(length));
            slowestMs = std::max(slowestMs, threadMs() - start);
            ASSERT_TRUE(found);
        }
    }
    // 16 ms is the budget of a frame in an optimised build; this unoptimised build gets room, and
    // AddressSanitizer's checks several times that, while a matcher that backtracks takes many
    // seconds on these patterns.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
    constexpr qint64 kBoundMs = 2000;
#else
    constexpr qint64 kBoundMs = 500;
#endif
#else
    constexpr qint64 kBoundMs = 500;
#endif
    EXPECT_LT(slowestMs, kBoundMs) << "slowest keystroke " << slowestMs << " ms";
    std::cout << "slowest wildcard keystroke over " << largest.countOfCitys() << " cities: " << slowestMs << " ms\n";

    // The wildcards still mean what they say.
    const std::optional<RQCityGroup> shanghai = largest.searchCityGroupWithKeywords(QStringLiteral("s*h*a*n*g*h*a*i"));
    ASSERT_TRUE(shanghai);
    EXPECT_TRUE(groupTestNames(*shanghai).contains(QStringLiteral("上海")));
    EXPECT_TRUE(largest.searchCityGroupWithKeywords(QStringLiteral("*a*a*a*a*a*a*a*a*a*a*a*a*a*a*x"))->dataList.isEmpty());
}

TEST(CityInformationTest, MadeFromARecordOrADictionary)
{
    RQCityEntity city = groupTestCity("长沙", "CSX");
    QList<RQCityEntity> cities{city};
    RQCityEntityList::updateCityListCityEntityArray(cities);
    const CityInformation a = CityInformation::dataWithCityEntity(cities.first());
    const CityInformation b = CityInformation::dataWithCityEntity(cities.first());
    EXPECT_TRUE(a.isEqualCityInformation(b));
    EXPECT_EQ(a.initialName, QStringLiteral("cs"));
    const CityInformation withoutPinyin = CityInformation::dataWithDictionary(
        {{QStringLiteral("InitialName"), QStringLiteral("cs")}, {QStringLiteral("name"), QStringLiteral("长沙")},
         {QStringLiteral("keys"), QStringLiteral("CSX")}});
    EXPECT_FALSE(withoutPinyin.isEqualCityInformation(a));
    EXPECT_FALSE(withoutPinyin.isEqualCityInformation(withoutPinyin));
    const CityInformation full = CityInformation::dataWithDictionary(
        {{QStringLiteral("InitialName"), QStringLiteral("cs")}, {QStringLiteral("name"), QStringLiteral("长沙")},
         {QStringLiteral("keys"), QStringLiteral("CSX")}, {QStringLiteral("Pinyin"), QStringLiteral("changsha")}});
    EXPECT_TRUE(full.isEqualCityInformation(a));
}
