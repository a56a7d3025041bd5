/*
 * Checks what RQUserDefaults answers with nothing stored, what it stores, and its rules for null
 * texts, train pairs, urged bills and user info. Its calls are static and share one settings file,
 * whose path comes from UserDefaultsFile; the fixture points that path at a new temporary file for
 * each test. Most values go in through the setters and come back through the getters. Where a test
 * needs a state the setters do not produce, it writes the key through UserDefaultsFile::open and
 * calls sync before reading.
 */
#include "RQUserDefaults.h"
#include "UserDefaultsFile.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new fixture object for each test, so the folder is new each time. TearDown
// runs before the members are destroyed, so the shared path no longer points into the folder when
// it is deleted.
class RQUserDefaultsTest : public ::testing::Test
{
protected:
    void SetUp() override { UserDefaultsFile::setFilePath(dir.filePath(QStringLiteral("defaults.ini"))); }
    void TearDown() override { UserDefaultsFile::setFilePath({}); }
    QTemporaryDir dir;
};

// The default pair for train searches, departure first. The getters fall back to it when no usable
// pair is stored.
const QStringList kBeijingShanghai{QStringLiteral("北京"), QStringLiteral("上海")};

TEST_F(RQUserDefaultsTest, DefaultsWhenNothingIsStored)
{
    EXPECT_TRUE(RQUserDefaults::shouldShowAnalysisTimeAlert());
    EXPECT_TRUE(RQUserDefaults::isFirstLaunched());
    EXPECT_FALSE(RQUserDefaults::rememberPwdBtnSelected());
    EXPECT_EQ(RQUserDefaults::previoudVersonNumber(), QStringLiteral(""));
    // QString's == treats null and empty as equal, so only isNull shows that this getter answers
    // an empty text and not a null one.
    EXPECT_FALSE(RQUserDefaults::previoudVersonNumber().isNull());
    EXPECT_EQ(RQUserDefaults::previoudShowIntroImageVersion(), QStringLiteral(""));
    // These getters answer null when nothing is stored, which lets a caller tell an unset value
    // from one stored as empty.
    for (const QString &absent : {RQUserDefaults::inUsePlatform(), RQUserDefaults::dvmobileIPAddress(),
                                  RQUserDefaults::dvmobileIPPort(), RQUserDefaults::gatewayIPAddress(),
                                  RQUserDefaults::gatewayIPPort(), RQUserDefaults::deviceModel(),
                                  RQUserDefaults::testString()})
        EXPECT_TRUE(absent.isNull());
    EXPECT_FALSE(RQUserDefaults::kimageURLType().isValid());
    EXPECT_EQ(RQUserDefaults::newMessageCount(), 0);
    EXPECT_TRUE(RQUserDefaults::cuibanBillNumberDictionary().isEmpty());
    EXPECT_EQ(RQUserDefaults::danchengFlightHistoryFromCityKey(), QStringLiteral("BJS"));
    EXPECT_EQ(RQUserDefaults::danchengFlightHistoryToCityKey(), QStringLiteral("SHA"));
    EXPECT_EQ(RQUserDefaults::wangfanFlightHistoryFromCityKey(), QStringLiteral("BJS"));
    EXPECT_EQ(RQUserDefaults::wangfanFlightHistoryToCityKey(), QStringLiteral("SHA"));
    EXPECT_EQ(RQUserDefaults::lastTrainCityNames(), kBeijingShanghai);
    // The list of recent pairs stays empty although the latest pair, asked for next, falls back to
    // the default. A caller must not expect the latest pair to be in the list.
    EXPECT_TRUE(RQUserDefaults::trainCityNamesForLatelyThree().isEmpty());
    EXPECT_EQ(RQUserDefaults::trainCityNameForLastest(), kBeijingShanghai);
    EXPECT_EQ(RQUserDefaults::lastestHotelCityName(), QStringLiteral("北京"));
    // The default photo time lies 90 seconds in the past. The range up to 91 allows for the clock
    // moving on between the getter's reading and this one.
    const qint64 secondsAgo = RQUserDefaults::getLastPhotoTime().secsTo(QDateTime::currentDateTime());
    EXPECT_GE(secondsAgo, 90);
    EXPECT_LE(secondsAgo, 91);
    // Reading a default must not write it: the count was read as 0 above, yet its key is still
    // absent.
    EXPECT_FALSE(RQUserDefaults::objectForKey(QStringLiteral("kNewMessageCount")).isValid());
}

TEST_F(RQUserDefaultsTest, ValuesRoundTripAndReachTheFile)
{
    // Each value below differs from its default, so a setter that stored nothing would be noticed
    // when the value is read back.
    RQUserDefaults::setShouldShowAnalysisTimeAlert(false);
    RQUserDefaults::setIsFirstLaunched(false);
    RQUserDefaults::setRememberPwdBtnSelected(true);
    RQUserDefaults::setPrevioudVersonNumber(QStringLiteral("2.3.1"));
    RQUserDefaults::setPrevioudShowIntroImageVersion(QStringLiteral("2.3"));
    RQUserDefaults::setInUsePlatform(QStringLiteral("TVX"));
    RQUserDefaults::setDvmobileIPAddress(QStringLiteral("10.0.0.2"));
    RQUserDefaults::setDvmobileIPPort(QStringLiteral("8081"));
    RQUserDefaults::setGatewayIPAddress(QStringLiteral("10.0.0.1"));
    RQUserDefaults::setGatewayIPPort(QStringLiteral("8080"));
    RQUserDefaults::setInImageURL(3);
    RQUserDefaults::setDeviceModel(QStringLiteral("iPhone 7"));
    RQUserDefaults::setNewMessageCount(42);
    // One call stores both ends, departure first and arrival second, although its name mentions
    // only one of them. The wangfan setter below is named after the other end but takes the same
    // order.
    RQUserDefaults::setDanchengFlightHistoryToCityKey(QStringLiteral("CAN"), QStringLiteral("CTU"));
    RQUserDefaults::setWangfanFlightHistoryFromCityKey(QStringLiteral("SZX"), QStringLiteral("XMN"));
    RQUserDefaults::setLastTrainCityNames({QStringLiteral("广州"), QStringLiteral("深圳")});
    RQUserDefaults::setLastestHotelCityName(QStringLiteral("杭州"));
    // A day ago is far from the default of 90 seconds, and the comparison further down is exact,
    // so the milliseconds have to survive storage too.
    const QDateTime photo = QDateTime::currentDateTime().addDays(-1);
    RQUserDefaults::setLastPhotoTime(photo);
    RQUserDefaults::setTestString(QStringLiteral("https://example.com/page"));

    // A fresh reader of the file, as the next launch would be.
    QSettings file(UserDefaultsFile::filePath(), QSettings::IniFormat);
    // The key names are part of the stored format: renaming one would lose the values already
    // saved under it.
    EXPECT_EQ(file.value(QStringLiteral("kNewMessageCount")).toInt(), 42);
    EXPECT_EQ(file.value(QStringLiteral("kInUsePlatformKey")).toString(), QStringLiteral("TVX"));

    EXPECT_FALSE(RQUserDefaults::shouldShowAnalysisTimeAlert());
    EXPECT_FALSE(RQUserDefaults::isFirstLaunched());
    EXPECT_TRUE(RQUserDefaults::rememberPwdBtnSelected());
    EXPECT_EQ(RQUserDefaults::previoudVersonNumber(), QStringLiteral("2.3.1"));
    EXPECT_EQ(RQUserDefaults::previoudShowIntroImageVersion(), QStringLiteral("2.3"));
    EXPECT_EQ(RQUserDefaults::inUsePlatform(), QStringLiteral("TVX"));
    EXPECT_EQ(RQUserDefaults::dvmobileIPAddress(), QStringLiteral("10.0.0.2"));
    EXPECT_EQ(RQUserDefaults::dvmobileIPPort(), QStringLiteral("8081"));
    EXPECT_EQ(RQUserDefaults::gatewayIPAddress(), QStringLiteral("10.0.0.1"));
    EXPECT_EQ(RQUserDefaults::gatewayIPPort(), QStringLiteral("8080"));
    EXPECT_EQ(RQUserDefaults::kimageURLType(), QVariant(qlonglong(3)));
    EXPECT_EQ(RQUserDefaults::deviceModel(), QStringLiteral("iPhone 7"));
    EXPECT_EQ(RQUserDefaults::newMessageCount(), 42);
    EXPECT_EQ(RQUserDefaults::danchengFlightHistoryFromCityKey(), QStringLiteral("CAN"));
    EXPECT_EQ(RQUserDefaults::danchengFlightHistoryToCityKey(), QStringLiteral("CTU"));
    EXPECT_EQ(RQUserDefaults::wangfanFlightHistoryFromCityKey(), QStringLiteral("SZX"));
    EXPECT_EQ(RQUserDefaults::wangfanFlightHistoryToCityKey(), QStringLiteral("XMN"));
    EXPECT_EQ(RQUserDefaults::lastTrainCityNames(), QStringList({QStringLiteral("广州"), QStringLiteral("深圳")}));
    EXPECT_EQ(RQUserDefaults::lastestHotelCityName(), QStringLiteral("杭州"));
    EXPECT_EQ(RQUserDefaults::getLastPhotoTime(), photo);
    EXPECT_EQ(RQUserDefaults::testString(), QStringLiteral("https://example.com/page"));

    // An invalid time leaves no valid value under the key, even though a photo time was stored
    // before.
    RQUserDefaults::setLastPhotoTime(QDateTime());
    EXPECT_FALSE(RQUserDefaults::objectForKey(QStringLiteral("preShowImageTime")).isValid());
}

TEST_F(RQUserDefaultsTest, NullTextsAreStoredEmpty)
{
    RQUserDefaults::setInUsePlatform(QString());
    // A null text is kept as an empty one, so setting null is not the same as never having set the
    // value, which answers null.
    EXPECT_FALSE(RQUserDefaults::inUsePlatform().isNull());
    EXPECT_EQ(RQUserDefaults::inUsePlatform(), QStringLiteral(""));
    RQUserDefaults::setInImageURL(QVariant());
    // An invalid variant is likewise kept as an empty text, whereas the unset value is an invalid
    // variant.
    EXPECT_EQ(RQUserDefaults::kimageURLType(), QVariant(QStringLiteral("")));
    RQUserDefaults::setTestString(QString());
    EXPECT_EQ(RQUserDefaults::testString(), QStringLiteral(""));
    RQUserDefaults::setPrevioudVersonNumber(QString());
    EXPECT_EQ(RQUserDefaults::previoudVersonNumber(), QStringLiteral(""));
    // A stored empty city is answered as stored, not replaced by the default.
    RQUserDefaults::setDanchengFlightHistoryToCityKey(QString(), QStringLiteral("SHA"));
    // The null first argument is the departure city. It comes back empty and not as BJS, because
    // the default applies only while the key is absent.
    EXPECT_EQ(RQUserDefaults::danchengFlightHistoryFromCityKey(), QStringLiteral(""));
    RQUserDefaults::setLastestHotelCityName(QString());
    EXPECT_EQ(RQUserDefaults::lastestHotelCityName(), QStringLiteral(""));
}

TEST_F(RQUserDefaultsTest, LastTrainCitiesNeedTwoNonEmptyNames)
{
    // One name is no pair, so the setter stores the default pair in its place, as the raw key
    // shows.
    RQUserDefaults::setLastTrainCityNames({QStringLiteral("广州")});
    EXPECT_EQ(RQUserDefaults::objectForKey(QStringLiteral("kLastTrainSearchCityNames")).toStringList(), kBeijingShanghai);

    auto settings = UserDefaultsFile::open();
    // Writing the key directly goes around the setter's check, so the getter's own check is
    // tested. The list has the right length, but one empty name is enough to reject it.
    settings->setValue(QStringLiteral("kLastTrainSearchCityNames"), QStringList{QString(""), QStringLiteral("深圳")});
    // Without sync the value might not have reached the file when RQUserDefaults reads it.
    settings->sync();
    EXPECT_EQ(RQUserDefaults::lastTrainCityNames(), kBeijingShanghai);
    // Three non-empty names are refused as well: the list must hold exactly two.
    settings->setValue(QStringLiteral("kLastTrainSearchCityNames"), QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    settings->sync();
    EXPECT_EQ(RQUserDefaults::lastTrainCityNames(), kBeijingShanghai);
}

TEST_F(RQUserDefaultsTest, RecentTrainPairsKeepTheNewestThree)
{
    const QStringList a{QStringLiteral("北京"), QStringLiteral("上海")};
    const QStringList b{QStringLiteral("广州"), QStringLiteral("深圳")};
    const QStringList c{QStringLiteral("成都"), QStringLiteral("重庆")};
    const QStringList d{QStringLiteral("杭州"), QStringLiteral("南京")};
    RQUserDefaults::setLastestTrainFromAndToCityName(a);
    RQUserDefaults::setLastestTrainFromAndToCityName(b);
    RQUserDefaults::setLastestTrainFromAndToCityName(c);
    RQUserDefaults::setLastestTrainFromAndToCityName(a); // already there: does not move
    // The list runs from oldest to newest. Adding a again neither repeats it nor moves it to the
    // end.
    EXPECT_EQ(RQUserDefaults::trainCityNamesForLatelyThree(), (QList<QStringList>{a, b, c}));
    // The latest pair is the last entry of the list, so it is still c although a was the last one
    // passed in.
    EXPECT_EQ(RQUserDefaults::trainCityNameForLastest(), c);
    RQUserDefaults::setLastestTrainFromAndToCityName(d);
    // A fourth pair pushes out the oldest: a, b, c plus d leaves b, c, d.
    EXPECT_EQ(RQUserDefaults::trainCityNamesForLatelyThree(), (QList<QStringList>{b, c, d}));
    EXPECT_EQ(RQUserDefaults::trainCityNameForLastest(), d);
}

TEST_F(RQUserDefaultsTest, UrgedBillsExpire)
{
    // One reading of the clock serves all the dates, so the exact comparison below cannot drift.
    const QDateTime now = QDateTime::currentDateTime();
    // A date already past is accepted here; the bill stays in the dictionary until the cleaning
    // call below.
    RQUserDefaults::addCuibanBillNumber(QStringLiteral("BX001"), now.addSecs(-1));
    RQUserDefaults::addCuibanBillNumber(QStringLiteral("BX002"), now.addSecs(3600));
    RQUserDefaults::addCuibanBillNumber(QString(), now.addSecs(3600));
    RQUserDefaults::addCuibanBillNumber(QStringLiteral("BX003"), QDateTime());
    // Four bills were added but two count: an empty number and an invalid date are ignored.
    EXPECT_EQ(RQUserDefaults::cuibanBillNumberDictionary().size(), 2);
    EXPECT_EQ(RQUserDefaults::dateWithCuibanBillNumber(QStringLiteral("BX002")), now.addSecs(3600));
    EXPECT_FALSE(RQUserDefaults::dateWithCuibanBillNumber(QString()).isValid());

    // Cleaning drops BX001, whose date passed a second before the test began, and keeps BX002,
    // which has an hour left.
    RQUserDefaults::cleanOutdatedCuibanBillNumber();
    EXPECT_EQ(RQUserDefaults::cuibanBillNumberDictionary().keys(), QStringList{QStringLiteral("BX002")});

    RQUserDefaults::removeCuibanBillNumber(QStringLiteral("BX002"));
    EXPECT_TRUE(RQUserDefaults::cuibanBillNumberDictionary().isEmpty());
    EXPECT_FALSE(RQUserDefaults::dateWithCuibanBillNumber(QStringLiteral("BX002")).isValid());
}

TEST_F(RQUserDefaultsTest, UserInfoEntries)
{
    EXPECT_FALSE(RQUserDefaults::userInfoForKey(QStringLiteral("name")).isValid());
    auto settings = UserDefaultsFile::open();
    // The user info is one map under a single key, written directly here, and userInfoForKey looks
    // up an entry inside it.
    settings->setValue(QStringLiteral("userInfo"), QVariantMap{{QStringLiteral("name"), QStringLiteral("张三")}});
    settings->sync();
    EXPECT_EQ(RQUserDefaults::userInfoForKey(QStringLiteral("name")).toString(), QStringLiteral("张三"));
    // An entry missing from a stored map answers an invalid variant, just as when no map is stored
    // at all.
    EXPECT_FALSE(RQUserDefaults::userInfoForKey(QStringLiteral("other")).isValid());
    // Both calls must answer the same shared object.
    EXPECT_EQ(RQUserDefaults::standardUserDefaults(), RQUserDefaults::standardUserDefaults());
}

} // namespace
