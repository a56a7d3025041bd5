/*
 * Checks DeviceManager's screen classes, version rules, machine code and fingerprint answer, then
 * RQTools' choice entries and cache clearing. Static functions are driven by tables whose failure
 * messages print the inputs. The machine code tests give each manager a KeychainStore on a file in
 * a temporary folder, so a code kept by one manager can be read by the next. The fingerprint
 * reader is set through a static call, so the test that installs one also clears it.
 */
#include "DeviceManager.h"
#include "KeychainStore.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <utility>

namespace {

TEST(DeviceManagerTest, ScreenClassesByPixels)
{
    // Width alone does not decide: 750 x 1334 is class 3 but 750 x 1624 is class 5. Sizes outside
    // the known ones, down to an empty size, fall back to 3.
    const struct
    {
        QSize pixels;
        qint64 screenClass;
    } rows[] = {
        {{640, 960}, 1},   {{640, 1136}, 2},  {{750, 1334}, 3},  {{1242, 2208}, 4}, {{1125, 2436}, 5},
        {{750, 1624}, 5},  {{768, 1024}, 7},  {{1536, 2048}, 7}, {{2048, 2732}, 7}, {{1668, 2224}, 7},
        {{1242, 2688}, 3}, {{1920, 1080}, 3}, {{0, 0}, 3},
    };
    for (const auto &row : rows)
        EXPECT_EQ(DeviceManager::deviceTypeForPixelSize(row.pixels), row.screenClass)
            << row.pixels.width() << "x" << row.pixels.height();
    // The phone-sized window at scale 2 is the 750 x 1334 class.
    EXPECT_EQ(DeviceManager::deviceType(), 3);
    EXPECT_EQ(DeviceManager::share()->screenSize(), QSize(375, 667));
}

TEST(DeviceManagerTest, VersionComparison)
{
    // Components compare as numbers, so 10 beats 9 where a text comparison would not. Missing
    // trailing components count as zero, letters after the digits are ignored, and an empty
    // version is lower than 1.0.
    const struct
    {
        const char *given;
        const char *app;
        int expected;
    } rows[] = {
        {"2.1", "2.1.0", 0},   {"2.10", "2.9", 1},  {"1.2.0.1", "1.2", 1}, {"1.2", "1.2.0.1", -1},
        {"", "1.0", -1},       {"3", "2.9.9", 1},   {"1.0.0", "1", 0},     {"1.1b", "1.1", 0},
    };
    for (const auto &row : rows)
        EXPECT_EQ(DeviceManager::compareVersions(QString::fromUtf8(row.given), QString::fromUtf8(row.app)), row.expected)
            << row.given << " vs " << row.app;
}

TEST(DeviceManagerTest, VersionRangesAgainstTheApplication)
{
    const QString app = DeviceManager::share()->appVersion();
    ASSERT_FALSE(app.isEmpty());
    // A null bound leaves that end open, and both bounds are inclusive, so the application's own
    // version is inside the range from itself to itself.
    EXPECT_TRUE(DeviceManager::appVersionIsBetween(QString(), QString()));
    EXPECT_TRUE(DeviceManager::appVersionIsBetween(app, app));
    EXPECT_FALSE(DeviceManager::appVersionIsBetween(QStringLiteral("99999"), QString()));
    EXPECT_FALSE(DeviceManager::appVersionIsBetween(QString(), QStringLiteral("0.0.1")));
    // Only a strictly newer version asks for an update; the same version or none does not.
    EXPECT_TRUE(DeviceManager::needUpdateWithNewVersion(QStringLiteral("99999")));
    EXPECT_FALSE(DeviceManager::needUpdateWithNewVersion(app));
    EXPECT_FALSE(DeviceManager::needUpdateWithNewVersion(QString()));
}

TEST(DeviceManagerTest, LeadingVersionComponents)
{
    // The length is how many leading components count: with 2, 3.4.1 equals 3.4.9, and with 3 it
    // does not. Zero compares them all, and a length beyond both versions does no harm. Short
    // versions are filled up with zeros, so "3" matches 3.0.7 at length 2.
    const struct
    {
        int length;
        const char *pre;
        const char *current;
        bool equal;
    } rows[] = {
        {2, "3.4.1", "3.4.9", true}, {0, "3.4.1", "3.4.9", false}, {3, "3.4.1", "3.4.9", false},
        {0, "3.4", "3.4.0", true},   {2, "3", "3.0.7", true},      {5, "1.2", "1.2", true},
        {1, "2.0", "3.0", false},
    };
    for (const auto &row : rows)
        EXPECT_EQ(DeviceManager::isEqualVersionWithCompareLength(row.length, QString::fromUtf8(row.pre),
                                                                 QString::fromUtf8(row.current)),
                  row.equal)
            << row.length << " " << row.pre << " " << row.current;
}

TEST(DeviceManagerTest, MachineCodeIsMadeOnceAndKeptInTheKeychain)
{
    QTemporaryDir dir;
    KeychainStore keychain(dir.filePath(QStringLiteral("keychain.dat")));
    DeviceManager first(&keychain);
    // The keychain file is new, so this call has to make the code and store it before it returns.
    const QString code = first.deviceUUID();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{16}$")).match(code).hasMatch()) << code.toStdString();
    // Key and service are spelled out instead of using the constants, so renaming either constant,
    // which would orphan codes already stored, fails here.
    EXPECT_EQ(keychain.stringForKey(QStringLiteral("kLoginMachineCodeKey"),
                                    QStringLiteral("com.torvex.LoginMachineCodeIdentifier")),
              code);
    EXPECT_EQ(first.deviceUUID(), code);
    DeviceManager afterRestart(&keychain);
    EXPECT_EQ(afterRestart.deviceUUID(), code);
}

TEST(DeviceManagerTest, StoredMachineCodeIsAnsweredUnchanged)
{
    QTemporaryDir dir;
    KeychainStore keychain(dir.filePath(QStringLiteral("keychain.dat")));
    ASSERT_TRUE(keychain.setString(QStringLiteral("0123456789abcdef"), DeviceManager::kMachineCodeKey,
                                   DeviceManager::kMachineCodeService));
    DeviceManager manager(&keychain);
    EXPECT_EQ(manager.deviceUUID(), QStringLiteral("0123456789abcdef"));

    // An empty stored code counts as none.
    ASSERT_TRUE(keychain.setString(QStringLiteral(""), DeviceManager::kMachineCodeKey, DeviceManager::kMachineCodeService));
    // The empty code must be replaced by a full one of 16 characters, not handed back.
    DeviceManager fresh(&keychain);
    EXPECT_EQ(fresh.deviceUUID().size(), 16);
}

// The code is the 32-digit digest without its first eight and last eight digits: 895f930b and
// ac850af8 fall away.
TEST(DeviceManagerTest, MachineCodeIsTheMiddleOfTheMd5)
{
    // MD5 of the identifier is 895f930b017f565ff73c8665ac850af8.
    EXPECT_EQ(DeviceManager::machineCodeForVendorIdentifier(QStringLiteral("6F1C7D52-4A43-4F0E-9A65-2D0C5E7B9C11")),
              QStringLiteral("017f565ff73c8665"));
}

TEST(DeviceManagerTest, StandInsForThePhone)
{
    DeviceManager manager;
    EXPECT_FALSE(manager.systemVersion().isEmpty());
    EXPECT_FALSE(manager.deviceModel().isEmpty());
    // With no reader installed the answer is 0.
    EXPECT_EQ(DeviceManager::isSupportedFingerprintRecognition(), 0);
    EXPECT_EQ(DeviceManager::appDisplayName(), QStringLiteral("TorvexTest"));
}

// The fingerprint answer is the installed reader's: usable, no print enrolled, or none.
TEST(DeviceManagerTest, FingerprintSupportIsWhatTheReaderAnswers)
{
    // Only 1 and 2 pass through; other answers, such as 7 or -6, count as no support.
    for (const auto &[reader, answer] : {std::pair{2, 2}, std::pair{1, 1}, std::pair{0, 0}, std::pair{7, 0}, std::pair{-6, 0}}) {
        // The init capture copies the value, because a structured binding cannot be captured
        // directly before C++20.
        DeviceManager::setFingerprintAvailability([reader = reader] { return reader; });
        EXPECT_EQ(DeviceManager::isSupportedFingerprintRecognition(), answer) << reader;
    }
    // An empty function removes the reader, which would otherwise stay in place for later tests.
    DeviceManager::setFingerprintAvailability({});
    EXPECT_EQ(DeviceManager::isSupportedFingerprintRecognition(), 0);
}

} // namespace

#include "RQTools.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>

namespace {

TEST(RQToolsTest, ChoiceEntryFromARow)
{
    const QVariantMap row{{QStringLiteral("name"), QStringLiteral("差旅费")}, {QStringLiteral("code"), 6601}};
    const QVariantMap present = RQTools::dictionaryAddEntriesFromKey(row, QStringLiteral("name"));
    EXPECT_EQ(present.value(QStringLiteral("label")).toString(), QStringLiteral("差旅费"));
    EXPECT_EQ(present.value(QStringLiteral("value")).toString(), QStringLiteral("差旅费"));
    EXPECT_EQ(present.value(QStringLiteral("code")).toInt(), 6601);
    const QVariantMap absent = RQTools::dictionaryAddEntriesFromKey(row, QStringLiteral("missing"));
    // Four entries are the two of the row plus label and value; the missing key itself is not
    // added.
    EXPECT_EQ(absent.size(), 4);
    EXPECT_EQ(absent.value(QStringLiteral("label")), QVariant(QStringLiteral("")));
    EXPECT_EQ(absent.value(QStringLiteral("value")), QVariant(QStringLiteral("")));
}

TEST(RQToolsTest, CacheClearingEmptiesTheFolder)
{
    const QString folder = RQTools::fileCacheFolder();
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/images")));
    QFile file(folder + QStringLiteral("/images/a.jpg"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("jpeg");
    file.close();
    RQTools::clearAllFileCacheData();
    // Clearing may finish after the call returns, so the test polls. The folder itself must
    // survive, with nothing left in it.
    EXPECT_TRUE(tvx::test::waitUntil([&] {
        return QDir(folder).exists() && QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty();
    }));
}

} // namespace
