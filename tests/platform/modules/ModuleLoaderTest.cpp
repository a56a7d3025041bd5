#include "RQMediaEngine.h"
#include "RQMediaModule.h"
#include "RQModuleLoader.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ModuleLoaderTest : public ::testing::Test
{
protected:
    void TearDown() override { RQModuleLoader::setSearchFolders({}); }
};

TEST_F(ModuleLoaderTest, AModuleLoadsOnceAndCarriesItsInterface)
{
    QString reason;
    QObject *root = RQModuleLoader::instance(RQMediaModule::ModuleName, &reason);
    ASSERT_NE(root, nullptr) << reason.toStdString();
    EXPECT_EQ(RQModuleLoader::instance(RQMediaModule::ModuleName), root);
    RQMediaEngine *engine = RQMediaModule::engine();
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(qobject_cast<RQMediaEngine *>(root), engine);
}

TEST_F(ModuleLoaderTest, AMissingOrBrokenModuleGivesNothingAndSaysWhy)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile broken(folder.filePath(QStringLiteral("libtorvex_broken.so")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a shared library");
    broken.close();
    RQModuleLoader::setSearchFolders({folder.path()});

    struct Row
    {
        const char *name;
        QString module;
        QString reasonHas;
    };
    const QList<Row> rows = {
        {"not there", QStringLiteral("torvex_nosuch"), QStringLiteral("libtorvex_nosuch.so not found")},
        {"not a module", QStringLiteral("torvex_broken"), QStringLiteral("does not load")},
        // Looked for only in the folders given: the build's own module is not found there.
        {"elsewhere", RQMediaModule::ModuleName, QStringLiteral("not found")},
    };
    for (const Row &row : rows) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            QString reason;
            EXPECT_EQ(RQModuleLoader::instance(row.module, &reason), nullptr) << row.name;
            EXPECT_TRUE(reason.contains(row.reasonHas)) << row.name << ": " << reason.toStdString();
        }
    }
    EXPECT_EQ(RQMediaModule::engine(), nullptr);

    // The default folders again: the module is found.
    RQModuleLoader::setSearchFolders({});
    EXPECT_NE(RQMediaModule::engine(), nullptr);
}

TEST_F(ModuleLoaderTest, TheFoldersOfTheVariableComeFirst)
{
    qputenv("TORVEX_MODULE_PATH", "/opt/first:/opt/second");
    const QStringList folders = RQModuleLoader::searchFolders();
    qunsetenv("TORVEX_MODULE_PATH");
    ASSERT_GE(folders.size(), 3);
    EXPECT_EQ(folders.mid(0, 2), QStringList({QStringLiteral("/opt/first"), QStringLiteral("/opt/second")}));
    EXPECT_TRUE(folders.contains(QCoreApplication::applicationDirPath()));
}

} // namespace
