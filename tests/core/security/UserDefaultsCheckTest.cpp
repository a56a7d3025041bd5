#include "FileRights.h"
#include "UserDefaultsCheck.h"
#include "UserDefaultsFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kRecordKey = QStringLiteral("com.torvex.userInfoKey");

// A settings file as the settings writer leaves it: texts, lists, a byte array with escapes,
// a second section.
QByteArray writtenByTheSettings(const QString &path)
{
    {
        QSettings settings(path, QSettings::IniFormat);
        settings.setValue(QStringLiteral("kGatewayKey"), QStringLiteral("http://127.0.0.1"));
        settings.setValue(QStringLiteral("kGatewayPortKey"), QStringLiteral("9001"));
        settings.setValue(QStringLiteral("kLastestHotelCityName"), QStringLiteral("杭州"));
        settings.setValue(QStringLiteral("kLastTrainSearchCityNames"), QStringList{QStringLiteral("北京"), QStringLiteral("上海")});
        QByteArray record;
        for (int i = 0; i < 600; ++i)
            record.append(char(i * 37));
        settings.setValue(kRecordKey, record);
        settings.setValue(QStringLiteral("kRememberPwdBtnStatusKey"), true);
        settings.setValue(QStringLiteral("Location/permission"), QStringLiteral("denied"));
    }
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class UserDefaultsCheckTest : public ::testing::Test
{
protected:
    void SetUp() override { UserDefaultsFile::setFilePath(path()); }
    void TearDown() override { UserDefaultsFile::setFilePath({}); }
    QString path() const { return dir.filePath(QStringLiteral("UserDefaults.ini")); }

    // The keys and values the settings reader finds in a text.
    QVariantMap readBack(const QByteArray &text)
    {
        const QString other = dir.filePath(QStringLiteral("read-back.ini"));
        QFile::remove(other);
        QFile file(other);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        QSettings settings(other, QSettings::IniFormat);
        QVariantMap values;
        for (const QString &key : settings.allKeys())
            values.insert(key, settings.value(key));
        return values;
    }

    QTemporaryDir dir;
};

TEST_F(UserDefaultsCheckTest, ReadableLinesKeepWhatTheReaderReadsAndLeaveOutTheDamage)
{
    const QByteArray intact = writtenByTheSettings(path());
    const QVariantMap all = readBack(intact);
    ASSERT_EQ(all.size(), 7);

    const qsizetype record = intact.indexOf(kRecordKey.toLatin1());
    const qsizetype recordEnd = intact.indexOf('\n', record);
    const qsizetype gateway = intact.indexOf("\nkGatewayKey") + 1;
    struct Row
    {
        const char *name;
        QByteArray text;
        bool damaged;
        bool signInLost;
        bool othersLost;
        QStringList lost; // keys the damage takes
    };
    QByteArray garbledRecord = intact;
    garbledRecord.replace(record + 40, 8, QByteArray("\x80\xff\xfe\x01", 4));
    QByteArray garbledHeading = intact;
    garbledHeading.replace(garbledHeading.indexOf("[Location]"), 10, "[Loc\xc3\x28ion]");
    // The record's line without its closing bracket (and quote).
    QByteArray unclosed = intact;
    unclosed.remove(recordEnd - 2, 2);
    const QList<Row> rows = {
        {"intact", intact, false, false, false, {}},
        {"with Windows line ends", QByteArray(intact).replace("\n", "\r\n"), false, false, false, {}},
        {"cut inside the record", intact.left(record + 100), true, true, true,
         {kRecordKey, "kGatewayKey", "kGatewayPortKey", "kLastTrainSearchCityNames", "kLastestHotelCityName", "kRememberPwdBtnStatusKey",
          "Location/permission"}},
        {"cut at a line's end", intact.left(recordEnd + 1), false, false, false,
         {"kGatewayKey", "kGatewayPortKey", "kLastTrainSearchCityNames", "kLastestHotelCityName", "kRememberPwdBtnStatusKey",
          "Location/permission"}},
        {"bytes that are no text in the record", garbledRecord, true, true, false, {kRecordKey}},
        {"a broken section heading", garbledHeading, true, false, true, {"Location/permission"}},
        {"a stray line", QByteArray(intact).insert(gateway, "no equals sign here\n"), true, false, true, {}},
        {"a typed value without its end", unclosed, true, true, false, {kRecordKey}},
        {"empty", QByteArray(), false, false, false, all.keys()},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const UserDefaultsCheck::Lines lines = UserDefaultsCheck::readableLines(row.text, {kRecordKey});
        EXPECT_EQ(lines.damaged, row.damaged);
        EXPECT_EQ(lines.signInLost, row.signInLost);
        EXPECT_EQ(lines.othersLost, row.othersLost);
        QVariantMap expected = all;
        for (const QString &key : row.lost)
            expected.remove(key);
        EXPECT_EQ(readBack(lines.text), expected);
    }

    // The copy for the next start leaves the record out, without counting it as damage.
    const UserDefaultsCheck::Lines copy = UserDefaultsCheck::readableLines(intact, {kRecordKey}, true);
    EXPECT_FALSE(copy.damaged);
    EXPECT_FALSE(readBack(copy.text).contains(kRecordKey));
    EXPECT_EQ(readBack(copy.text).size(), 6);
}

TEST_F(UserDefaultsCheckTest, MissingKeysComeFromTheFallbackOwnKeysStay)
{
    const QByteArray file = "[General]\nkGatewayKey=http://10.0.0.8\n";
    const QByteArray fallback = "[General]\nkGatewayKey=http://127.0.0.1\nkGatewayPortKey=9001\n\n[Location]\npermission=denied\n";
    const QVariantMap merged = readBack(UserDefaultsCheck::withMissingKeys(file, fallback));
    EXPECT_EQ(merged.value("kGatewayKey").toString(), "http://10.0.0.8");
    EXPECT_EQ(merged.value("kGatewayPortKey").toString(), "9001");
    EXPECT_EQ(merged.value("Location/permission").toString(), "denied");
}

TEST_F(UserDefaultsCheckTest, LaunchKeepsTheDamagedBytesAndNeverBringsBackASignIn)
{
    const QByteArray intact = writtenByTheSettings(path());
    // A healthy start: owner-only, and a copy for the next start without the record.
    EXPECT_FALSE(UserDefaultsCheck::prepareAtLaunch({kRecordKey}));
    EXPECT_EQ(QFileInfo(path()).permissions() & 0x77, 0);
    QFile backup(UserDefaultsCheck::backupPath());
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
    EXPECT_FALSE(readBack(backup.readAll()).contains(kRecordKey));

    // Cut inside the record: what follows comes back from the copy, the record does not.
    const QByteArray cut = intact.left(intact.indexOf(kRecordKey.toLatin1()) + 50);
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(cut);
    }
    const std::optional<UserDefaultsFile::Report> report = UserDefaultsCheck::prepareAtLaunch({kRecordKey});
    ASSERT_TRUE(report);
    EXPECT_EQ(report->trouble, UserDefaultsFile::Trouble::Damaged);
    EXPECT_TRUE(report->fromBackup);
    EXPECT_TRUE(report->signInLost);
    EXPECT_EQ(report->filePath, path());
    QFile kept(report->keptCopy);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), cut);
    EXPECT_FALSE(UserDefaultsFile::isHeld());
    QSettings mended(path(), QSettings::IniFormat);
    EXPECT_EQ(mended.value("kGatewayPortKey").toString(), "9001");
    EXPECT_EQ(mended.value("Location/permission").toString(), "denied");
    EXPECT_FALSE(mended.contains(kRecordKey));
    EXPECT_EQ(QFileInfo(path()).permissions() & 0x77, 0);
    // The mended file is healthy at the next start.
    EXPECT_FALSE(UserDefaultsCheck::prepareAtLaunch({kRecordKey}));
}

// A file cut at a line end or emptied still reads well; against the last start's copy it has
// lost the server address, which comes back with what else it lost, said once. An intact file
// is left alone.
TEST_F(UserDefaultsCheckTest, AFileThatLostTheServerAddressGetsItBackFromTheLastStart)
{
    const QStringList lasting{QStringLiteral("kGatewayKey"), QStringLiteral("kGatewayPortKey")};
    const QByteArray intact = writtenByTheSettings(path());
    const qsizetype recordEnd = intact.indexOf('\n', intact.indexOf(kRecordKey.toLatin1())) + 1;
    ASSERT_LE(recordEnd, intact.indexOf("kGatewayKey")) << "the record is written before the server address";
    struct Case
    {
        const char *name;
        QByteArray content;
        bool shortened;
        bool recordKept;
    };
    const Case cases[] = {
        {"cut at a line end", intact.left(recordEnd), true, true},
        {"zero bytes", QByteArray(), true, false},
        {"intact", intact, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        UserDefaultsFile::release();
        {
            QFile file(path());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(intact);
        }
        // A healthy start makes the copy; the file is then cut before the next.
        ASSERT_FALSE(UserDefaultsCheck::prepareAtLaunch({kRecordKey}, lasting));
        {
            QFile file(path());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(c.content);
        }
        std::optional<UserDefaultsFile::Report> told;
        UserDefaultsFile::setTroubleHandler([&told](const UserDefaultsFile::Report &report) { told = report; });
        const std::optional<UserDefaultsFile::Report> report = UserDefaultsCheck::prepareAtLaunch({kRecordKey}, lasting);
        UserDefaultsFile::setTroubleHandler({});
        EXPECT_EQ(report.has_value(), c.shortened);
        EXPECT_EQ(told.has_value(), c.shortened);
        if (report) {
            EXPECT_EQ(report->trouble, UserDefaultsFile::Trouble::Shortened);
            EXPECT_TRUE(report->fromBackup);
            EXPECT_EQ(report->filePath, path());
        }
        EXPECT_FALSE(UserDefaultsFile::isHeld());
        {
            QSettings mended(path(), QSettings::IniFormat);
            EXPECT_EQ(mended.value("kGatewayKey").toString(), "http://127.0.0.1");
            EXPECT_EQ(mended.value("kGatewayPortKey").toString(), "9001");
            EXPECT_EQ(mended.value("kLastestHotelCityName").toString(), "杭州");
            EXPECT_EQ(mended.value("Location/permission").toString(), "denied");
            EXPECT_EQ(mended.contains(kRecordKey), c.recordKept);
        }
        EXPECT_EQ(QFileInfo(path()).permissions() & 0x77, 0);
        // Mended, the file is healthy at the next start.
        EXPECT_FALSE(UserDefaultsCheck::prepareAtLaunch({kRecordKey}, lasting));
    }
}

TEST_F(UserDefaultsCheckTest, TroubleIsToldOnceARunAndKeptUntilSomeoneListens)
{
    UserDefaultsFile::beginRun();
    UserDefaultsFile::Report report;
    report.trouble = UserDefaultsFile::Trouble::Unwritable;
    report.filePath = path();
    UserDefaultsFile::reportTrouble(report);
    UserDefaultsFile::reportTrouble(report);
    QList<UserDefaultsFile::Report> told;
    UserDefaultsFile::setTroubleHandler([&](const UserDefaultsFile::Report &each) { told.append(each); });
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told.first().trouble, UserDefaultsFile::Trouble::Unwritable);
    UserDefaultsFile::reportTrouble(report);
    EXPECT_EQ(told.size(), 1);
    UserDefaultsFile::beginRun();
    UserDefaultsFile::reportTrouble(report);
    EXPECT_EQ(told.size(), 2);
    UserDefaultsFile::setTroubleHandler({});
}

// Every writer saves through one call: a save that cannot reach the file says so, once a run.
TEST_F(UserDefaultsCheckTest, ASaveThatCannotReachTheFileIsReported)
{
    writtenByTheSettings(path());
    UserDefaultsFile::beginRun();
    QList<UserDefaultsFile::Report> told;
    UserDefaultsFile::setTroubleHandler([&](const UserDefaultsFile::Report &each) { told.append(each); });
    {
        const auto settings = UserDefaultsFile::open();
        settings->setValue(QStringLiteral("kLastestHotelCityName"), QStringLiteral("成都"));
        EXPECT_TRUE(UserDefaultsFile::save(*settings));
    }
    EXPECT_TRUE(told.isEmpty());
    {
        const tvx::test::FileRightsEnforced asAUser;
        const tvx::test::PermissionsChanged readOnly(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        const auto settings = UserDefaultsFile::open();
        settings->setValue(QStringLiteral("kLastestHotelCityName"), QStringLiteral("西安"));
        EXPECT_FALSE(UserDefaultsFile::save(*settings));
    }
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told.first().trouble, UserDefaultsFile::Trouble::Unwritable);
    EXPECT_EQ(told.first().filePath, path());
    UserDefaultsFile::setTroubleHandler({});
}

TEST_F(UserDefaultsCheckTest, AHeldRunWritesItsOwnCopyAndLeavesTheFileAlone)
{
    const QByteArray intact = writtenByTheSettings(path());
    ASSERT_TRUE(UserDefaultsFile::hold(intact));
    EXPECT_TRUE(UserDefaultsFile::isHeld());
    {
        const auto settings = UserDefaultsFile::open();
        EXPECT_NE(settings->fileName(), path());
        EXPECT_EQ(QFileInfo(QFileInfo(settings->fileName()).absolutePath()).permissions() & 0x77, 0);
        EXPECT_EQ(settings->value("kGatewayPortKey").toString(), "9001");
        settings->remove(kRecordKey);
        EXPECT_TRUE(UserDefaultsFile::save(*settings));
    }
    EXPECT_FALSE(UserDefaultsFile::open()->contains(kRecordKey));
    UserDefaultsFile::release();
    EXPECT_TRUE(UserDefaultsFile::open()->contains(kRecordKey));
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), intact);
}

} // namespace
