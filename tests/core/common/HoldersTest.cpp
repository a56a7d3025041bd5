/*
 * Checks two process-wide holders: a shared entity object, and the settings defaults read from a
 * JSON bundle. The bundle tests run in a fixture that points the defaults store at an INI file of
 * their own, write a small bundle, register it and then read the stored keys back. The store path
 * is global state, so it must be set before registration and is cleared after the test.
 */
#include "RQSettingsBundles.h"
#include "TVXSingleEntity.h"
#include "TestSupport.h"
#include "UserDefaultsFile.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QSettings>
#include <gtest/gtest.h>

namespace {

TEST(TVXSingleEntity, OneInstanceSharedByEveryReference)
{
    TVXSingleEntity &first = TVXSingleEntity::share();
    TVXSingleEntity &second = TVXSingleEntity::share();
    EXPECT_EQ(&first, &second);
    first.setStorageUrlString(QStringLiteral("http://storage.example/upload"));
    second.setStartNodeAddition(QStringLiteral("E1,E2"));
    EXPECT_EQ(second.storageUrlString(), "http://storage.example/upload");
    EXPECT_EQ(first.startNodeAddition(), "E1,E2");
    first.setStartNodeAddition(QString());
    EXPECT_TRUE(second.startNodeAddition().isEmpty());

    // An unknown resource name gives an undefined JSON value, which differs from a JSON null.
    EXPECT_TRUE(TVXSingleEntity::testJsonEntity(QStringLiteral("no-such-resource")).isUndefined());
}

class SettingsBundle : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The running test's name is part of the folder, so tests do not share stored values. The
        // old INI file is removed before the path is set, because keys left by an earlier run
        // would break the checks for an empty store.
        const QString folder = tvx::test::profileDir() + QStringLiteral("/settings-") +
                               QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
        QDir().mkpath(folder);
        m_folder = folder;
        QFile::remove(folder + QStringLiteral("/UserDefaults.ini"));
        UserDefaultsFile::setFilePath(folder + QStringLiteral("/UserDefaults.ini"));
    }
    void TearDown() override { UserDefaultsFile::setFilePath(QString()); }

    // The local QFile closes when the function returns, so the JSON is flushed before the caller
    // opens the path. Each call overwrites the previous bundle.
    QString bundle(const QByteArray &json)
    {
        const QString path = m_folder + QStringLiteral("/Root.json");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(json);
        return path;
    }

    QStringList storedKeys() { return UserDefaultsFile::open()->allKeys(); }

    QString m_folder;
};

TEST_F(SettingsBundle, OwnBundleRegistersDebugModeWithoutOverridingTheUser)
{
    EXPECT_FALSE(RQSettingsBundles::isDebugMode());
    RQSettingsBundles::registerDefaultsFromSettingsBundle();
    EXPECT_TRUE(storedKeys().contains("DebugModeID"));
    EXPECT_FALSE(RQSettingsBundles::isDebugMode());

    // Registration only fills in absent keys: the second call finds the stored true and leaves it.
    RQSettingsBundles::setIsDebugMode(true);
    RQSettingsBundles::registerDefaultsFromSettingsBundle();
    EXPECT_TRUE(RQSettingsBundles::isDebugMode()) << "a value the user set stays";
    EXPECT_TRUE(TVXSingleEntity::testJsonEntity(QStringLiteral("Settings.bundle/Root")).isObject());
}

TEST_F(SettingsBundle, OnlyCompleteSpecifiersRegister)
{
    RQSettingsBundles::registerDefaultsFromSettingsBundle(bundle(R"({"PreferenceSpecifiers":[
        {"Type":"PSGroupSpecifier","Title":"group"},
        {"Key":"noDefault"},
        {"DefaultValue":"noKey"},
        {"Key":"count","DefaultValue":3},
        {"Key":"label","DefaultValue":"abc"}]})"));
    const std::unique_ptr<QSettings> settings = UserDefaultsFile::open();
    EXPECT_EQ(settings->allKeys().size(), 2);
    EXPECT_EQ(settings->value("count").toInt(), 3);
    EXPECT_EQ(settings->value("label").toString(), "abc");
}

TEST_F(SettingsBundle, BrokenBundlesRegisterNothing)
{
    // The last JSON holds a usable key and default, but in an object where an array is expected,
    // so the container type alone rejects it.
    for (const QByteArray &json : {QByteArray(R"({"StringsTable":"Root"})"), QByteArray("not json"),
                                   QByteArray(R"({"PreferenceSpecifiers":{"Key":"x","DefaultValue":1}})")}) {
        RQSettingsBundles::registerDefaultsFromSettingsBundle(bundle(json));
        EXPECT_TRUE(storedKeys().isEmpty()) << json.constData();
    }
    RQSettingsBundles::registerDefaultsFromSettingsBundle(m_folder + QStringLiteral("/missing.json"));
    EXPECT_TRUE(storedKeys().isEmpty());
}

} // namespace
