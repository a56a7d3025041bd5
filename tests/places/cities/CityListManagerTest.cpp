#include "DemoEnvelope.h"
#include "DemoSession.h"
#include "Hanzi2Pinyin.h"
#include "RQCityListManager.h"
#include "RQClock.h"
#include "RQPropertyList.h"
#include "TestReset.h"
#include "TestSupport.h"
#include "UserInfo.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>
#include <gtest/gtest.h>

using tvx::test::waitUntil;

namespace {

const tvx::test::ResetHookRegistration cityManagerReset([] {
    RQCityListManager::resetShare();
    RQClock::reset();
});

QStringList managerTestNames(const RQCityGroupList &list)
{
    QStringList names;
    for (const RQCityGroup &group : list.dataList)
        for (const RQCityEntity &city : group.dataList)
            names.append(city.name);
    return names;
}

// Each city as stored, with the first letter and keywords the store adds: what a list or a
// group holds, row by row.
QStringList cityRows(const QList<RQCityEntity> &cities)
{
    QStringList rows;
    for (const RQCityEntity &city : cities)
        rows.append(QString::fromUtf8(QJsonDocument(city.storedDictionary()).toJson(QJsonDocument::Compact))
                    + QLatin1Char(' ') + city.firstLetter + QLatin1Char(' ') + city.keywords.join(QLatin1Char('|')));
    return rows;
}

QStringList groupRows(const RQCityGroupList &list)
{
    QStringList rows;
    for (const RQCityGroup &group : list.dataList) {
        rows.append(QLatin1Char('[') + group.firstLetter + QLatin1Char(']'));
        rows.append(cityRows(group.dataList));
    }
    return rows;
}

// No working copy and a new manager: the store starts from the shipped lists, returned as read.
std::optional<RQCityEntityList> startFromTheShippedLists()
{
    QFile::remove(RQCityEntityList::URLOfLibraryCityList());
    RQCityListManager::resetShare();
    return RQCityEntityList::dataFromFile(RQCityEntityList::URLOfBundleToCityList());
}

const quint64 kAllKinds[] = {RQCityTypeFlight, RQCityTypeHotel, RQCityTypeCar, RQCityTypeTrain, RQCityTypeBudan};
const quint64 kBothRegions[] = {RQCityStyleChinaIn, RQCityStyleChinaOut};

} // namespace

// The shipped lists, of every kind and region, come back from the store and its groups as the
// file holds them, also after the groups are made again and after a save read back.
TEST(CityListManagerTest, EveryShippedListComesBackWholeFromTheStoreAndItsGroups)
{
    const std::optional<RQCityEntityList> shipped = startFromTheShippedLists();
    ASSERT_TRUE(shipped);
    RQCityListManager *manager = RQCityListManager::share();
    for (int round = 0; round < 2; ++round) {
        for (quint64 kind : kAllKinds) {
            for (quint64 style : kBothRegions) {
                SCOPED_TRACE(testing::Message() << "round " << round << ", kind " << kind << ", region " << style);
                EXPECT_EQ(manager->dataBaseEntityList()->hasCityList(kind, style), shipped->hasCityList(kind, style));
                EXPECT_EQ(cityRows(manager->dataBaseEntityList()->cityList(kind, style)), cityRows(shipped->cityList(kind, style)));
                EXPECT_EQ(groupRows(*manager->groupListWithType(kind, style)),
                          groupRows(RQCityListManager::cityGroupListWithCityEntityList(shipped->cityList(kind, style))));
            }
        }
        manager->updateCityGroupList();
    }
    ASSERT_TRUE(manager->dataBaseEntityList()->save());
    const std::optional<RQCityEntityList> saved = RQCityEntityList::dataFromFile(RQCityEntityList::URLOfLibraryCityList());
    ASSERT_TRUE(saved);
    for (quint64 kind : kAllKinds) {
        for (quint64 style : kBothRegions) {
            SCOPED_TRACE(testing::Message() << "saved, kind " << kind << ", region " << style);
            EXPECT_EQ(saved->hasCityList(kind, style), shipped->hasCityList(kind, style));
            EXPECT_EQ(cityRows(saved->cityList(kind, style)), cityRows(shipped->cityList(kind, style)));
        }
    }
    QFile::remove(RQCityEntityList::URLOfLibraryCityList());
}

TEST(CityListManagerTest, HistoryIsNewestFirstPerKindAndRegion)
{
    using M = RQCityListManager;
    EXPECT_FALSE(M::searchCityHistoryWithCityType(RQCityTypeFlight, RQCityStyleChinaIn));
    for (const char *name : {"广州", "上海", "北京"})
        M::addSearchCityWithCityName(QString::fromUtf8(name), RQCityTypeFlight, RQCityStyleChinaIn);
    M::addSearchCityWithCityName(QStringLiteral("上海"), RQCityTypeFlight, RQCityStyleChinaIn);
    EXPECT_EQ(*M::searchCityHistoryWithCityType(RQCityTypeFlight, RQCityStyleChinaIn),
              (QStringList{QStringLiteral("上海"), QStringLiteral("北京"), QStringLiteral("广州")}));
    for (const char *name : {"深圳", "长沙", "厦门"})
        M::addSearchCityWithCityName(QString::fromUtf8(name), RQCityTypeFlight, RQCityStyleChinaIn);
    EXPECT_EQ(M::searchCityHistoryWithCityType(RQCityTypeFlight, RQCityStyleChinaIn)->size(), 6) << "no length limit";

    // Other kinds and regions keep their own; kinds without a key keep nothing.
    EXPECT_FALSE(M::searchCityHistoryWithCityType(RQCityTypeFlight, RQCityStyleChinaOut));
    M::addSearchCityWithCityName(QStringLiteral("北京"), RQCityTypeBudan + RQCityTypeHotel, RQCityStyleChinaIn);
    EXPECT_FALSE(M::searchCityHistoryWithCityType(RQCityTypeBudan + RQCityTypeHotel, RQCityStyleChinaIn));
    EXPECT_TRUE(M::keyWithCityType(RQCityTypeBudan + RQCityTypeHotel, RQCityStyleChinaIn).isEmpty());
    EXPECT_EQ(M::keyWithCityType(RQCityTypeBudan, RQCityStyleChinaIn), QStringLiteral("kSearchHotelBudanChinaInHistoryListKey"));
    M::addSearchCityWithCityName(QString(), RQCityTypeFlight, RQCityStyleChinaIn);

    M::removeSearchCityWithCityName(QStringLiteral("北京"), RQCityTypeFlight, RQCityStyleChinaIn);
    EXPECT_FALSE(M::searchCityHistoryWithCityType(RQCityTypeFlight, RQCityStyleChinaIn)->contains(QStringLiteral("北京")));
    M::removeAllSearchCityWithCityType(RQCityTypeFlight, RQCityStyleChinaIn);
    EXPECT_FALSE(M::searchCityHistoryWithCityType(RQCityTypeFlight, RQCityStyleChinaIn));
}

TEST(CityListManagerTest, MergedListsKeepKindsApart)
{
    RQCityListManager *manager = RQCityListManager::share();
    const RQCityGroupList flights = manager->flightGroupList();
    const auto domestic = manager->groupListWithType(RQCityTypeFlight, RQCityStyleChinaIn);
    const auto international = manager->groupListWithType(RQCityTypeFlight, RQCityStyleChinaOut);
    ASSERT_TRUE(domestic && international);
    EXPECT_EQ(flights.dataList.size(), domestic->dataList.size() + international->dataList.size());
    EXPECT_EQ(flights.dataList.first().dataList.first().name, domestic->dataList.first().dataList.first().name);
    EXPECT_EQ(manager->trainGroupList().countOfCitys(), manager->groupListWithType(RQCityTypeTrain, RQCityStyleChinaIn)->countOfCitys());
    EXPECT_FALSE(managerTestNames(manager->carGroupList()).contains(QStringLiteral("义乌"))) << "a county-level city is no car city";
    EXPECT_TRUE(managerTestNames(manager->trainGroupList()).contains(QStringLiteral("义乌")));
    // The supplementary kinds share the slot of 16.
    EXPECT_EQ(manager->groupListWithType(RQCityTypeBudan + RQCityTypeTrain, RQCityStyleChinaIn)->countOfCitys(),
              manager->groupListWithType(RQCityTypeBudan, RQCityStyleChinaIn)->countOfCitys());
    EXPECT_FALSE(manager->groupListWithType(3, RQCityStyleChinaIn));
    EXPECT_EQ(RQCityListManager::randomCityEntiyWithType(RQCityTypeHotel).has_value(), true);
}

class CityListManagerFetchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_session.isListening());
        m_session.signIn();
        giveUserCityVersion();
        RQClock::setFixedNow(QDateTime::fromSecsSinceEpoch(1'800'000'000));
    }
    void TearDown() override { DemoSession::signOut(); }

    // The user's city-list version arrives with the business information after sign-in.
    static void giveUserCityVersion()
    {
        std::optional<UserInfo> user = UserInfo::userInfo();
        ASSERT_TRUE(user);
        user->dvtcitycodeversion = QStringLiteral("20261201");
        user->save();
    }
    void advance(qint64 seconds)
    {
        RQClock::setFixedNow(RQClock::now().addSecs(seconds));
    }
    bool update(quint64 cityType, quint64 cityStyle, RQError *error = nullptr)
    {
        bool answered = false;
        bool success = false;
        RQCityListManager::share()->updateServerCityListWithCityType(cityType, cityStyle,
                                                                     [&](bool ok, const RQError &e) {
                                                                         answered = true;
                                                                         success = ok;
                                                                         if (error)
                                                                             *error = e;
                                                                     });
        EXPECT_TRUE(waitUntil([&] { return answered; }));
        return success;
    }

    DemoSession m_session;
};

TEST_F(CityListManagerFetchTest, StalenessFollowsTheHourTheUserAndTheVersion)
{
    RQCityListManager *manager = RQCityListManager::share();
    // The first question starts the hour; the default list's version "0" is not the user's.
    EXPECT_FALSE(manager->isNewestVersionWithCityType(RQCityTypeCar, RQCityStyleChinaIn));
    EXPECT_FALSE(manager->isNewestVersionWithCityType(RQCityTypeCar, RQCityStyleChinaIn)) << "version differs";
    ASSERT_TRUE(update(RQCityTypeCar, RQCityStyleChinaIn));
    EXPECT_EQ(manager->dataBaseEntityList()->cityListVersion(RQCityTypeCar, RQCityStyleChinaIn), QStringLiteral("20261201"));
    advance(3000);
    EXPECT_TRUE(manager->isNewestVersionWithCityType(RQCityTypeCar, RQCityStyleChinaIn));
    advance(700);
    EXPECT_FALSE(manager->isNewestVersionWithCityType(RQCityTypeCar, RQCityStyleChinaIn)) << "more than an hour later";
    EXPECT_TRUE(manager->isNewestVersionWithCityType(RQCityTypeCar, RQCityStyleChinaIn)) << "the hour restarted";
    // A region outside 4 and 8 passes the version test but still starts its own hour.
    EXPECT_FALSE(manager->isNewestVersionWithCityType(RQCityTypeCar, 5));
    EXPECT_TRUE(manager->isNewestVersionWithCityType(RQCityTypeCar, 5));

    // Another user: the next question says NO whatever the kind, then that user is the same user.
    DemoSession::signOut();
    m_session.signIn(QStringLiteral("twocorp"));
    giveUserCityVersion();
    EXPECT_FALSE(manager->isNewestVersionWithCityType(RQCityTypeCar, RQCityStyleChinaIn));
    EXPECT_TRUE(manager->isNewestVersionWithCityType(RQCityTypeCar, RQCityStyleChinaIn));

    // Both versions are read by their leading digits, as the server's and the file's texts may
    // carry more: "20261201.0" is the version 20261201, and a text without digits is 0.
    struct VersionCase { const char *server; const char *stored; bool newest; };
    const VersionCase versionCases[] = {
        {"20261201.0", "20261201", true}, {" 20261201", "20261201build", true},
        {"20261202", "20261201.9", false}, {"v1", "0", true}, {"", "", true}, {"7", "", false},
    };
    const auto setUserVersion = [](const char *version) {
        std::optional<UserInfo> user = UserInfo::userInfo();
        ASSERT_TRUE(user);
        user->dvtcitycodeversion = QString::fromLatin1(version);
        user->save();
    };
    for (const VersionCase &row : versionCases) {
        // A working copy whose international hotel list was fetched under the stored version.
        {
            QFile file(RQCityEntityList::URLOfLibraryCityList());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            const QJsonObject city{{QStringLiteral("key"), QStringLiteral("HKG")}, {QStringLiteral("id"), QStringLiteral("HKG")},
                                   {QStringLiteral("name"), QStringLiteral("香港")}, {QStringLiteral("pinyin"), QStringLiteral("xianggang")}};
            file.write(RQPropertyList::dataWithDictionary(
                {{QStringLiteral("hotelOutCityList"), QJsonArray{city}},
                 {RQCityEntityList::kCityListVersionKey,
                  QJsonObject{{QStringLiteral("hotelOutCityListVersion"), QString::fromLatin1(row.stored)}}}}));
        }
        RQCityListManager::resetShare();
        RQCityListManager *reading = RQCityListManager::share();
        ASSERT_EQ(reading->dataBaseEntityList()->cityListVersion(RQCityTypeHotel, RQCityStyleChinaOut),
                  QString::fromLatin1(row.stored));
        setUserVersion(row.server);
        EXPECT_FALSE(reading->isNewestVersionWithCityType(RQCityTypeHotel, RQCityStyleChinaOut)) << "a new hour";
        EXPECT_EQ(reading->isNewestVersionWithCityType(RQCityTypeHotel, RQCityStyleChinaOut), row.newest)
            << row.server << " against " << row.stored;
    }
    QFile::remove(RQCityEntityList::URLOfLibraryCityList());
    RQCityListManager::resetShare();
    manager = RQCityListManager::share();

    // Without a login name every question says NO.
    DemoSession::signOut();
    EXPECT_FALSE(manager->isNewestVersionWithCityType(RQCityTypeCar, 5));
    EXPECT_FALSE(manager->isNewestVersionWithCityType(RQCityTypeCar, 5));
}

TEST_F(CityListManagerFetchTest, AFetchIsStoredSavedAndFiledForEverySupplementaryKind)
{
    RQCityListManager *manager = RQCityListManager::share();
    EXPECT_EQ(manager->groupListWithType(RQCityTypeBudan, RQCityStyleChinaIn)->countOfCitys(), 0);
    ASSERT_TRUE(update(RQCityTypeBudan + RQCityTypeHotel, RQCityStyleChinaIn));
    const qsizetype fetched = manager->groupListWithType(RQCityTypeBudan + RQCityTypeTrain, RQCityStyleChinaIn)->countOfCitys();
    EXPECT_GT(fetched, 3000);
    EXPECT_TRUE(QFile::exists(RQCityEntityList::URLOfLibraryCityList()));

    // A fresh manager reads what was saved.
    RQCityListManager::resetShare();
    EXPECT_EQ(RQCityListManager::share()->groupListWithType(RQCityTypeBudan, RQCityStyleChinaIn)->countOfCitys(), fetched);

    // A failed fetch or a reply without cities leaves the list as it was.
    m_session.backend().scriptReply(QStringLiteral("queryCityListNonBookApp"), DemoEnvelope::success(QJsonArray()), 1);
    EXPECT_FALSE(update(RQCityTypeBudan, RQCityStyleChinaIn));
    m_session.backend().scriptReply(QStringLiteral("queryCityListNonBookApp"),
                                    DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("城市列表暂不可用")), 1);
    RQError error;
    EXPECT_FALSE(update(RQCityTypeBudan, RQCityStyleChinaIn, &error));
    EXPECT_EQ(error.domain(), QStringLiteral("城市列表暂不可用"));
    EXPECT_EQ(RQCityListManager::share()->groupListWithType(RQCityTypeBudan, RQCityStyleChinaIn)->countOfCitys(), fetched);

    // A region outside the store: the list cannot be kept, which is no success.
    EXPECT_FALSE(update(RQCityTypeCar, 5, &error));
    EXPECT_EQ(error.domain(), QStringLiteral("参数错误"));
}

// Without any readable city-list file the pickers start empty, and a list fetched then is still
// kept, written and shown rather than thrown away.
TEST_F(CityListManagerFetchTest, AFetchWithoutAnyReadableFileIsStillKept)
{
    QFile::remove(RQCityEntityList::URLOfLibraryCityList());
    // The place readings are read once, before the shipped files go.
    Hanzi2Pinyin::convert(QStringLiteral("长沙"));
    Q_CLEANUP_RESOURCE(places_city_data);
    RQCityListManager::resetShare();
    RQCityListManager *manager = RQCityListManager::share();
    const bool storeAbsent = !manager->dataBaseEntityList().has_value();
    const qsizetype before = manager->groupListWithType(RQCityTypeCar, RQCityStyleChinaIn)->countOfCitys();
    const bool fetched = update(RQCityTypeCar, RQCityStyleChinaIn);
    Q_INIT_RESOURCE(places_city_data);
    EXPECT_TRUE(storeAbsent);
    EXPECT_EQ(before, 0);
    EXPECT_TRUE(fetched);
    EXPECT_GT(manager->groupListWithType(RQCityTypeCar, RQCityStyleChinaIn)->countOfCitys(), 100);
    EXPECT_TRUE(QFile::exists(RQCityEntityList::URLOfLibraryCityList()));
    QFile::remove(RQCityEntityList::URLOfLibraryCityList());
    RQCityListManager::resetShare();
}


// The letter groups hold the stored cities; the store still gives each list back, and writes
// it, in the file's own order, also after another list was fetched and the file saved anew.
TEST_F(CityListManagerFetchTest, AStoredListKeepsItsOrderWhileItsGroupsHoldItsCities)
{
    const auto city = [](const char *key, const char *name, const char *pinyin) {
        return QJsonObject{{QStringLiteral("key"), QString::fromUtf8(key)},   {QStringLiteral("id"), QString::fromUtf8(key)},
                           {QStringLiteral("name"), QString::fromUtf8(name)}, {QStringLiteral("pinyin"), QString::fromUtf8(pinyin)},
                           {QStringLiteral("isHot"), false},                  {QStringLiteral("isChinaOut"), false},
                           {QStringLiteral("level"), 2}};
    };
    // Out of letter order, a nameless city (a group of its own), a lower- and an upper-case
    // letter that share a group, and a letter met again after others.
    const QJsonArray hotels{city("SHA", "上海", "shanghai"), city("X1", "", ""),           city("BJS", "北京", "beijing"),
                            city("SZX", "深圳", "Shenzhen"), city("CSX", "长沙", "changsha"), city("X2", "", ""),
                            city("SJW", "石家庄", "shijiazhuang")};
    const QJsonArray trains{city("TJP", "天津", "tianjin"), city("AHP", "安化", "anhua")};
    const QJsonObject versions{{QStringLiteral("hotelInCityListVersion"), QStringLiteral("7")}};
    {
        QFile file(RQCityEntityList::URLOfLibraryCityList());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(RQPropertyList::dataWithDictionary({{QStringLiteral("hotelInCityList"), hotels},
                                                        {QStringLiteral("trainInCityList"), trains},
                                                        {RQCityEntityList::kCityListVersionKey, versions}}));
    }
    RQCityListManager::resetShare();
    RQCityListManager *manager = RQCityListManager::share();
    const auto keysOf = [](const QList<RQCityEntity> &cities) {
        QStringList keys;
        for (const RQCityEntity &one : cities)
            keys.append(one.key);
        return keys;
    };
    const QStringList fileOrder{QStringLiteral("SHA"), QStringLiteral("X1"), QStringLiteral("BJS"), QStringLiteral("SZX"),
                                QStringLiteral("CSX"), QStringLiteral("X2"), QStringLiteral("SJW")};
    EXPECT_EQ(keysOf(manager->dataBaseEntityList()->cityList(RQCityTypeHotel, RQCityStyleChinaIn)), fileOrder);
    const RQCityGroupList groups = *manager->groupListWithType(RQCityTypeHotel, RQCityStyleChinaIn);
    QStringList grouped;
    for (const RQCityGroup &group : groups.dataList)
        grouped.append(group.firstLetter + QLatin1Char(':') + keysOf(group.dataList).join(QLatin1Char(',')));
    // (The groups' order, with the letterless ones among them, is the grouping's own test.)
    grouped.sort();
    EXPECT_EQ(grouped, (QStringList{QStringLiteral(":X1"), QStringLiteral(":X2"), QStringLiteral("B:BJS"), QStringLiteral("C:CSX"),
                                    QStringLiteral("S:SHA,SZX,SJW")}));
    // A search finds a city through the groups.
    EXPECT_EQ(groups.searchCityEntityWithCityKey(QStringLiteral("SJW"))->name, QStringLiteral("石家庄"));

    ASSERT_TRUE(update(RQCityTypeCar, RQCityStyleChinaIn));
    QFile saved(RQCityEntityList::URLOfLibraryCityList());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const std::optional<QJsonObject> written = RQPropertyList::dictionaryWithData(saved.readAll());
    ASSERT_TRUE(written);
    const QJsonArray writtenHotels = written->value(QStringLiteral("hotelInCityList")).toArray();
    ASSERT_EQ(writtenHotels.size(), hotels.size());
    for (qsizetype i = 0; i < hotels.size(); ++i)
        EXPECT_EQ(writtenHotels.at(i).toObject().value(QStringLiteral("key")), hotels.at(i).toObject().value(QStringLiteral("key"))) << i;
    EXPECT_EQ(writtenHotels.at(3).toObject().value(QStringLiteral("pinyin")).toString(), QStringLiteral("Shenzhen"));
    EXPECT_EQ(written->value(QStringLiteral("trainInCityList")).toArray().size(), 2);
    EXPECT_EQ(keysOf(manager->dataBaseEntityList()->cityList(RQCityTypeTrain, RQCityStyleChinaIn)),
              (QStringList{QStringLiteral("TJP"), QStringLiteral("AHP")}));
    EXPECT_FALSE(manager->dataBaseEntityList()->hasCityList(RQCityTypeFlight, RQCityStyleChinaIn));
    EXPECT_GT(manager->groupListWithType(RQCityTypeCar, RQCityStyleChinaIn)->countOfCitys(), 100);
    QFile::remove(RQCityEntityList::URLOfLibraryCityList());
}

// Fetches of one kind and region (the shared supplementary slot among them) leave every other
// list as it was, in the store and in the saved file; a fetched list is saved as it is held.
TEST_F(CityListManagerFetchTest, AFetchLeavesEveryOtherListAsItWas)
{
    const std::optional<RQCityEntityList> shipped = startFromTheShippedLists();
    ASSERT_TRUE(shipped);
    RQCityListManager *manager = RQCityListManager::share();
    const std::pair<quint64, quint64> fetches[] = {{RQCityTypeHotel, RQCityStyleChinaIn},
                                                   {RQCityTypeBudan + RQCityTypeTrain, RQCityStyleChinaIn},
                                                   {RQCityTypeFlight, RQCityStyleChinaOut}};
    for (const auto &[kind, style] : fetches)
        ASSERT_TRUE(update(kind, style)) << kind << " " << style;
    const std::optional<RQCityEntityList> saved = RQCityEntityList::dataFromFile(RQCityEntityList::URLOfLibraryCityList());
    ASSERT_TRUE(saved);
    for (quint64 kind : kAllKinds) {
        for (quint64 style : kBothRegions) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << ", region " << style);
            const bool fetched = std::any_of(std::begin(fetches), std::end(fetches), [&](const auto &fetch) {
                const quint64 slot = (fetch.first & RQCityTypeBudan) ? quint64(RQCityTypeBudan) : fetch.first;
                return slot == kind && fetch.second == style;
            });
            const QStringList held = cityRows(manager->dataBaseEntityList()->cityList(kind, style));
            EXPECT_EQ(cityRows(saved->cityList(kind, style)), held);
            EXPECT_EQ(groupRows(*manager->groupListWithType(kind, style)),
                      groupRows(RQCityListManager::cityGroupListWithCityEntityList(manager->dataBaseEntityList()->cityList(kind, style))));
            if (fetched)
                EXPECT_GT(held.size(), 0);
            else
                EXPECT_EQ(held, cityRows(shipped->cityList(kind, style)));
        }
    }
    QFile::remove(RQCityEntityList::URLOfLibraryCityList());
}
