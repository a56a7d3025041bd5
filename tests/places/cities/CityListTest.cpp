/*
 * Tests the store that holds city lists and their versions per travel kind and per domestic or
 * foreign style. They follow a list from reply rows to filtered and enriched cities, into the
 * stored property list and back, and check how letter groups can take over a list and how kinds
 * map to slots and query types. The last two tests run real requests against a demo back end
 * through a signed-in session. The working copy on disk is shared state: one test needs it to be
 * absent before saving it, and a later one overwrites it with damaged data, so their order
 * matters.
 */
#include "DemoEnvelope.h"
#include "DemoSession.h"
#include "RQCityEntityList.h"
#include "RQFileManager.h"
#include "RQPropertyList.h"
#include "TestSupport.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

using tvx::test::waitUntil;

namespace {

// Malformed JSON gives a null document, whose array is empty, so a typo in a test literal shows up
// as missing cities and not as a parse error.
QJsonValue cityRows(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).array();
}

// The lists and versions of a file as the property-list reader and the mapper read it.
std::optional<RQCityEntityList> cityListReadInFull(const QByteArray &data)
{
    const std::optional<QJsonObject> dictionary = RQPropertyList::dictionaryWithData(data);
    // An unreadable file becomes an empty optional, which lets the caller check that dataFromFile
    // refuses the same files.
    if (!dictionary)
        return std::nullopt;
    RQCityEntityList store = RQCityEntityList::dataWithDictionary(*dictionary);
    store.initData();
    return store;
}

// Every list, every version and every text (a null text apart from an empty one) the same.
void expectSameCityLists(const RQCityEntityList &read, const RQCityEntityList &expected)
{
    // Walking the slots rather than a fixed set of kinds also compares lists that should be absent
    // on both sides.
    for (int slot = 0; slot < RQCityEntityList::kSlotCount; ++slot) {
        SCOPED_TRACE(RQCityEntityList::listKeyAtSlot(slot).toStdString());
        // Turns a slot back into its kind and style: the half gives the kind, the remainder the
        // style. Slot 5 gives 5 / 2 = 2, so kind 1 << 2 = 4, and the odd remainder means ChinaOut.
        // Slots 8 and 9 belong to the budan lists, whose kind is taken from its own constant and
        // not from the shift.
        const quint64 kind = slot / 2 == 4 ? quint64(RQCityTypeBudan) : quint64(1) << (slot / 2);
        const quint64 style = slot % 2 ? RQCityStyleChinaOut : RQCityStyleChinaIn;
        EXPECT_EQ(read.hasCityList(kind, style), expected.hasCityList(kind, style));
        EXPECT_EQ(read.cityListVersion(kind, style), expected.cityListVersion(kind, style));
        // QString compares a null text equal to an empty one, so the line above would let that
        // difference through.
        EXPECT_EQ(read.cityListVersion(kind, style).isNull(), expected.cityListVersion(kind, style).isNull());
        const QList<RQCityEntity> cities = read.cityList(kind, style);
        const QList<RQCityEntity> wanted = expected.cityList(kind, style);
        // The loop below indexes both lists with the same i, so a difference in size has to stop
        // here. The assertion leaves this helper only; the calling test goes on with its next
        // file.
        ASSERT_EQ(cities.size(), wanted.size());
        for (qsizetype i = 0; i < cities.size(); ++i) {
            EXPECT_TRUE(cities.at(i) == wanted.at(i)) << cities.at(i).jsonString().toStdString() << "\n"
                                                      << wanted.at(i).jsonString().toStdString();
            // Checked apart from the equality above, so that a difference in the search text is
            // reported on its own.
            EXPECT_EQ(cities.at(i).searchText, wanted.at(i).searchText);
        }
    }
}

} // namespace

TEST(CityEntityListTest, MobileReplyKeepsFiltersAndReadsEachField)
{
    // Each row aims at one rule: 大阪 has flag 0, 首尔 has flag 1 and a numeric ishot, 曼谷 has no flag
    // and a numeric citylevel, and the last two lack a name or a code. For foreign flights 东京, 首尔
    // and 曼谷 remain, which also shows that a missing flag lets a row pass.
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
    // The initials of the pinyin syllables, dong and jing.
    EXPECT_EQ(tokyo.latter, QStringLiteral("dj"));
    EXPECT_TRUE(tokyo.isHot);
    EXPECT_EQ(tokyo.level, 1u);
    EXPECT_TRUE(tokyo.isChinaOut);
    EXPECT_EQ(international.at(1).name, QStringLiteral("首尔"));
    EXPECT_FALSE(international.at(1).isHot) << "only the text 001 makes a hot city";
    EXPECT_EQ(international.at(1).level, 2u) << "no citylevel gives 2";
    EXPECT_FALSE(international.at(2).isHot);
    // A citylevel of 0 is kept as a value and is not mistaken for a missing one, which would give
    // 2. Numbers are accepted here as well as the text "1" of the first row.
    EXPECT_EQ(international.at(2).level, 0u);

    // The flag filter is for international flights only.
    const QList<RQCityEntity> domestic = RQCityEntityList::citiesWithMobileReply(rows, RQCityTypeFlight, RQCityStyleChinaIn);
    // 大阪 comes back despite its flag of 0, while the rows without a name or a code stay out: 6 - 2
    // = 4.
    EXPECT_EQ(domestic.size(), 4);
    EXPECT_FALSE(domestic.first().isChinaOut);

    // The gateway list falls back to the number code and has no English name.
    const QList<RQCityEntity> budan = RQCityEntityList::citiesWithGatewayReply(cityRows(R"([
        {"name":"长沙","numbercode":"430100","englishname":"Changsha"},
        {"name":"株洲","code":"430200","numbercode":"x"},
        {"name":"湘潭","code":""}
    ])"));
    // The third row has an empty code and no numbercode, so nothing can serve as its key and it is
    // dropped. In the second row both are present and code wins over numbercode.
    ASSERT_EQ(budan.size(), 2);
    EXPECT_EQ(budan.at(0).key, QStringLiteral("430100"));
    // The row carries no pinyin, so the initials have to be derived from the name.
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
    // Works in place on the list passed in, so the expectations below read the same list.
    RQCityEntityList::updateCityListCityEntityArray(cities);
    EXPECT_EQ(cities.at(0).pinyin, QStringLiteral("beijing"));
    EXPECT_EQ(cities.at(0).latter, QStringLiteral("bj"));
    EXPECT_EQ(cities.at(0).firstLetter, QStringLiteral("B"));
    // The order is part of the contract: name, pinyin, English name, code, initials.
    EXPECT_EQ(cities.at(0).keywords, (QStringList{QStringLiteral("北京"), QStringLiteral("beijing"), QStringLiteral("Beijing"),
                                                  QStringLiteral("BJS"), QStringLiteral("bj")}));
    EXPECT_TRUE(cities.at(1).firstLetter.isEmpty());
    // Texts that are empty are left out of the keywords, so a city without a name can still be
    // found by its code.
    EXPECT_EQ(cities.at(1).keywords, QStringList{QStringLiteral("XXX")});
}

TEST(CityEntityListTest, DefaultCopyUntilTheFirstSaveThenTheWorkingCopy)
{
    // Holds only while nothing has saved a working copy in this location, so a test that writes
    // one must not run before this.
    ASSERT_FALSE(QFile::exists(RQCityEntityList::URLOfLibraryCityList()));
    std::optional<RQCityEntityList> store = RQCityEntityList::dataFromDataBase();
    ASSERT_TRUE(store);
    // The default list holds the real divisions and airports.
    EXPECT_GT(store->cityList(RQCityTypeHotel, RQCityStyleChinaIn).size(), 3000);
    EXPECT_GT(store->cityList(RQCityTypeFlight, RQCityStyleChinaOut).size(), 2000);
    // The default list has no foreign train list. The checks on the version and on the missing
    // list after saving build on that.
    EXPECT_FALSE(store->hasCityList(RQCityTypeTrain, RQCityStyleChinaOut));

    RQCityEntity only;
    only.name = QStringLiteral("长沙");
    only.key = QStringLiteral("CSX");
    QList<RQCityEntity> fetched{only};
    RQCityEntityList::updateCityListCityEntityArray(fetched);
    store->setCityList(RQCityTypeTrain, RQCityStyleChinaIn, fetched);
    store->setCityListVersion(RQCityTypeTrain, RQCityStyleChinaIn, QStringLiteral("20261201"));
    // Sets a version for a list that does not exist. Saving must write "0" for the unset version
    // and must not create the list because of it.
    store->setCityListVersion(RQCityTypeTrain, RQCityStyleChinaOut, QString());
    ASSERT_TRUE(store->save());

    // The file is read with the plain property-list reader and not through the store, so the
    // checks see the stored keys themselves and not what the store makes of them.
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
    // The level was not set on this city, so 2 is the default of a new entity.
    EXPECT_EQ(stored.value(QStringLiteral("level")).toInteger(), 2);
    // Keywords and first letter can be derived from the other fields, so they are not stored. The
    // second read below shows that loading fills them in again.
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

// The stored form is read straight into cities; whatever that reader meets, the cities are
// those the property-list reader and the mapper make of the same file.
TEST(CityEntityListTest, TheStoredFormReadsAsThePropertyListReaderAndMapperReadIt)
{
    RQCityEntity plain;
    plain.key = QStringLiteral("BJS");
    plain.ID = QStringLiteral("1");
    plain.name = QStringLiteral("北京");
    plain.english = QStringLiteral("Beijing");
    plain.isHot = true;
    RQCityEntity marked;
    // Characters with a meaning in XML, which the writer must escape and both readers must turn
    // back. The "numeric reference" case below relies on the & being written as &amp;.
    marked.key = QStringLiteral("A&B<C>\"D'");
    // A tab, a line break, a non-ASCII letter and closing brackets must survive the round trip.
    // The "carriage return" case looks for this very tab, City and line break.
    marked.name = QStringLiteral("Zürich\tCity\nNorth ]]");
    // The first character lies outside the Basic Multilingual Plane: a surrogate pair in a QString
    // and four bytes in UTF-8.
    marked.fullname = QStringLiteral("𠀋 上海");
    // Larger than 4294967295, so a reader that keeps the level in 32 bits would give a different
    // number.
    marked.level = 123456789012;
    marked.isChinaOut = true;
    RQCityEntity empty; // every text unset: stored as empty texts
    QJsonArray rows;
    for (const RQCityEntity &city : {plain, marked, empty})
        rows.append(city.storedDictionary());
    // An empty train list next to a missing one for other slots, and an unset version next to a
    // set one, so that the readers must agree on these distinctions too.
    const QJsonObject written{{QStringLiteral("flightOutCityList"), rows},
                              {QStringLiteral("trainInCityList"), QJsonArray()},
                              {RQCityEntityList::kCityListVersionKey,
                               QJsonObject{{QStringLiteral("flightOutCityListVersion"), QStringLiteral("20261201")},
                                           {QStringLiteral("trainInCityListVersion"), QString()}}}};
    const QByteArray stored = RQPropertyList::dataWithDictionary(written);

    QFile bundled(RQCityEntityList::URLOfBundleToCityList());
    ASSERT_TRUE(bundled.open(QIODevice::ReadOnly));
    const QByteArray defaultList = bundled.readAll();

    // Each variant edits a copy of the stored bytes and leaves the original alone.
    // QByteArray::replace changes every match and does nothing without one, so the patterns have
    // to fit the writer's exact output, such as no space between <array> and <dict>. After a
    // change to the writer, check that they still match, or a variant merely repeats the first
    // case.
    const QList<std::pair<const char *, QByteArray>> files{
        {"written by the application", stored},
        {"the default list", defaultList},
        {"a comment", QByteArray(stored).replace("<dict>", "<dict><!-- x -->")},
        {"a numeric reference", QByteArray(stored).replace("&amp;", "&#38;")},
        {"a carriage return", QByteArray(stored).replace("\tCity\n", "\tCity\r\n")},
        {"an unknown field", QByteArray(stored).replace("<key>id</key>", "<key>code</key><string>x</string><key>id</key>")},
        {"a level as text", QByteArray(stored).replace("<integer>2</integer>", "<string>7</string>")},
        {"a negative level", QByteArray(stored).replace("<integer>2</integer>", "<integer>-2</integer>")},
        {"a flag as text", QByteArray(stored).replace("<true/>", "<string>true</string>")},
        {"a key twice", QByteArray(stored).replace("<key>id</key>", "<key>key</key><string>x</string><key>id</key>")},
        {"a version as a number", QByteArray(stored).replace("<string>20261201</string>", "<integer>20261201</integer>")},
        {"spaces between elements", QByteArray(stored).replace("><", ">\n  <")},
        {"empty texts as empty elements", QByteArray(stored).replace("<string></string>", "<string/>")},
        {"a row that is no dictionary", QByteArray(stored).replace("<array><dict>", "<array><string>x</string><dict>")},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const auto &[name, data] : files) {
        SCOPED_TRACE(name);
        const QString path = dir.filePath(QStringLiteral("list.plist"));
        QFile file(path);
        // The same path serves all the cases, so the previous contents must be cut off before a
        // shorter file is written.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(data);
        // Closing flushes the buffered bytes; dataFromFile opens the path on its own and could
        // otherwise see an incomplete file.
        file.close();
        const std::optional<RQCityEntityList> read = RQCityEntityList::dataFromFile(path);
        const std::optional<RQCityEntityList> expected = cityListReadInFull(data);
        // The rule is agreement, not success: a variant that neither reader accepts passes as
        // well, and then there are no lists to compare.
        ASSERT_EQ(read.has_value(), expected.has_value());
        if (read)
            expectSameCityLists(*read, *expected);
    }
}

TEST(CityEntityListTest, AnUnreadableWorkingCopyFallsBackToTheDefaultList)
{
    QFile damaged(RQCityEntityList::URLOfLibraryCityList());
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // The data breaks off inside the first city, with the dictionary, the array and the root still
    // open.
    damaged.write("<plist><dict><key>flightInCityList</key><array><dict>");
    damaged.close();
    std::optional<RQCityEntityList> store = RQCityEntityList::dataFromDataBase();
    ASSERT_TRUE(store);
    // These cities can only come from the default list, since the damaged file holds no complete
    // city.
    EXPECT_GT(store->cityList(RQCityTypeFlight, RQCityStyleChinaIn).size(), 100);
    // Reading the file directly reports the failure, so the fallback belongs to dataFromDataBase.
    // It also shows that falling back did not put a readable file in place of the damaged one.
    EXPECT_FALSE(RQCityEntityList::dataFromFile(RQCityEntityList::URLOfLibraryCityList()));
}

TEST(CityEntityListTest, GroupsHoldAListOnlyWhenTheyHoldExactlyItsCitiesAlsoAfterEarlierGroups)
{
    const auto city = [](const char *key, const char *name) {
        RQCityEntity one;
        one.key = QString::fromLatin1(key);
        one.ID = one.key;
        one.name = QString::fromUtf8(name);
        return one;
    };
    const QList<RQCityEntity> cities{city("SHA", "上海"), city("BJS", "北京"), city("SZX", "深圳")};
    const auto keysOf = [](const QList<RQCityEntity> &list) {
        QStringList keys;
        for (const RQCityEntity &one : list)
            keys.append(one.key);
        return keys;
    };
    const QStringList order{QStringLiteral("SHA"), QStringLiteral("BJS"), QStringLiteral("SZX")};
    // Groups S and B; the list's cities went to S, B, S.
    const QList<QList<RQCityEntity>> byLetter{{cities.at(0), cities.at(2)}, {cities.at(1)}};
    // Entry i names the group of city i. Taking the next unused city of that group rebuilds the
    // list: group 0 gives SHA, group 1 gives BJS, group 0 again gives SZX. This is how the
    // original order survives the grouping.
    const QList<quint32> ofCity{0, 1, 0};
    struct Case { const char *what; QList<QList<RQCityEntity>> groups; QList<quint32> groupOfCity; bool held; };
    // The cases share one store and run in order, so each starts from the groups the previous ones
    // left behind. With {1, 0, 0} the first city would come from group 1, which starts with BJS
    // and not SHA. The 苏州 case keeps the key SZX, so comparing keys alone would accept it. An
    // extra empty group holds no city and does no harm.
    const Case cases[] = {
        {"the letter groups", byLetter, ofCity, true},
        {"the same groups again, made anew", byLetter, ofCity, true},
        {"one group of all, after earlier groups", {cities}, {0, 0, 0}, true},
        {"a city missing", {{cities.at(0)}, {cities.at(1)}}, ofCity, false},
        {"a city in the wrong group", byLetter, {1, 0, 0}, false},
        {"another city in its place", {{cities.at(0), city("SZX", "苏州")}, {cities.at(1)}}, ofCity, false},
        {"a group too many", {{cities.at(0), cities.at(2)}, {cities.at(1)}, {}}, ofCity, true},
    };
    const int hotelIn = RQCityEntityList::slotWithCityType(RQCityTypeHotel, RQCityStyleChinaIn);
    RQCityEntityList store;
    store.setCityListAtSlot(hotelIn, cities);
    for (const Case &row : cases) {
        EXPECT_EQ(store.letGroupsHoldCityList(RQCityTypeHotel, RQCityStyleChinaIn, row.groups, row.groupOfCity), row.held)
            << row.what;
        // Held or refused, the list reads as it was, in its order.
        EXPECT_EQ(keysOf(store.cityList(RQCityTypeHotel, RQCityStyleChinaIn)), order) << row.what;
        // Key and ID of the replaced city are the same as before, so only the name reveals whether
        // 苏州 got into the list.
        EXPECT_EQ(store.cityList(RQCityTypeHotel, RQCityStyleChinaIn).at(2).name, QStringLiteral("深圳")) << row.what;
    }
    // Groups cannot create a list: without one to compare with, the call is refused and the slot
    // stays empty.
    EXPECT_FALSE(store.letGroupsHoldCityList(RQCityTypeFlight, RQCityStyleChinaIn, byLetter, ofCity)) << "no list there";
    EXPECT_FALSE(store.hasCityList(RQCityTypeFlight, RQCityStyleChinaIn));
}

TEST(CityEntityListTest, SlotsAndQueryTypes)
{
    EXPECT_EQ(RQCityEntityList::slotWithCityType(RQCityTypeFlight, RQCityStyleChinaIn), 0);
    // Budan is added to another kind, and that other kind does not change the slot: with hotel or
    // train the budan lists stay at 8 and 9.
    EXPECT_EQ(RQCityEntityList::slotWithCityType(RQCityTypeBudan + RQCityTypeHotel, RQCityStyleChinaOut), 9);
    EXPECT_EQ(RQCityEntityList::slotWithCityType(RQCityTypeBudan + RQCityTypeTrain, RQCityStyleChinaIn), 8);
    // A sum of two plain kinds, here 1 + 2, is no kind of its own, and an unknown style is refused
    // in the same way with -1.
    EXPECT_EQ(RQCityEntityList::slotWithCityType(3, RQCityStyleChinaIn), -1);
    EXPECT_EQ(RQCityEntityList::slotWithCityType(RQCityTypeCar, 5), -1);
    EXPECT_EQ(RQCityEntityList::listKeyAtSlot(9), QStringLiteral("budanOutCityList"));
    EXPECT_EQ(RQCityEntityList::versionKeyAtSlot(2), QStringLiteral("hotelInCityListVersion"));
    EXPECT_EQ(RQCityEntityList::queryTypeWithCityType(RQCityTypeFlight, RQCityStyleChinaIn), QStringLiteral("1"));
    // Domestic and foreign flights have different query types, so the style matters here and not
    // just the kind.
    EXPECT_EQ(RQCityEntityList::queryTypeWithCityType(RQCityTypeFlight, RQCityStyleChinaOut), QStringLiteral("6"));
    EXPECT_EQ(RQCityEntityList::queryTypeWithCityType(RQCityTypeHotel, RQCityStyleChinaOut), QStringLiteral("3"));
    EXPECT_EQ(RQCityEntityList::queryTypeWithCityType(RQCityTypeCar, RQCityStyleChinaIn), QStringLiteral("4"));
    EXPECT_EQ(RQCityEntityList::queryTypeWithCityType(RQCityTypeTrain, RQCityStyleChinaIn), QStringLiteral("2"));
    // The empty text marks a kind that cannot be asked for; the request test below uses the same
    // 32 to show that nothing is sent.
    EXPECT_TRUE(RQCityEntityList::queryTypeWithCityType(32, RQCityStyleChinaIn).isEmpty());
}

// Gives each test its own signed-in session with a demo back end, and turns the callback-based
// request into a plain call that returns an Answer.
class CityListRequestTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here makes GoogleTest skip the test body, so no request is sent to a
        // back end that is not listening.
        ASSERT_TRUE(m_session.isListening());
        m_session.signIn();
    }
    // Signing out is a static call and not tied to m_session, so the signed-in state is ended here
    // explicitly for the tests that follow.
    void TearDown() override { DemoSession::signOut(); }

    struct Answer
    {
        // Tells a request that has not called back apart from one that came back with success
        // false.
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
        // Waits until the callback has filled the answer. This also covers a callback that runs
        // within the request call itself, as for an unknown kind, because the flag is then already
        // set.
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
    // Must be fatal, as the next line dereferences the iterator.
    ASSERT_NE(shanghai, flights.cities.cend());
    EXPECT_EQ(shanghai->key, QStringLiteral("SHA"));

    const Answer hotels = fetch(RQCityTypeHotel, RQCityStyleChinaIn);
    ASSERT_TRUE(hotels.success);
    EXPECT_GT(hotels.cities.size(), 3000);

    const Answer budan = fetch(RQCityTypeBudan + RQCityTypeHotel, RQCityStyleChinaIn);
    // Budan lists are asked for under another request name, and the added hotel kind travels as
    // type "H". Success also means there is at least one city, which first() below needs.
    ASSERT_TRUE(budan.success);
    EXPECT_EQ(m_session.backend().lastRequest(QStringLiteral("queryCityListNonBookApp")).fields.value(QStringLiteral("type")),
              QStringLiteral("H"));
    EXPECT_FALSE(budan.cities.first().key.isEmpty());

    // No query type: no request, an immediate "参数错误".
    const int before = m_session.backend().requestCount();
    const Answer unknown = fetch(32, RQCityStyleChinaIn);
    EXPECT_FALSE(unknown.success);
    EXPECT_EQ(unknown.error.code(), -1);
    // The message is carried in the error's domain, with -1 as its code.
    EXPECT_EQ(unknown.error.domain(), QStringLiteral("参数错误"));
    EXPECT_EQ(m_session.backend().requestCount(), before);
}

TEST_F(CityListRequestTest, AReplyWithoutUsableCitiesIsNoSuccess)
{
    // The envelope itself reports success, but its one row has no name and is filtered out. The
    // failure therefore comes from the empty result and not from the reply's status.
    m_session.backend().scriptReply(QStringLiteral("queryCityListByUserDemand"),
                                    DemoEnvelope::success(cityRows(R"([{"name":"","code":"X"}])")));
    const Answer empty = fetch(RQCityTypeCar, RQCityStyleChinaIn);
    EXPECT_FALSE(empty.success);
    EXPECT_TRUE(empty.cities.isEmpty());
}
