#include "RQMediaEngine.h"
#include "RQMediaModule.h"
#include "RQModuleLoader.h"
#include "RQImage.h"
#include "RQQRCodeDecoder.h"
#include "RQQRCodeEngine.h"
#include "RQQRCodeModule.h"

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

// The QR code facades read and draw through their module; without it they answer as for an
// image without a code and a text that cannot be encoded, and work again once it is found.
TEST_F(ModuleLoaderTest, TheQRCodeFacadesGoThroughTheirModule)
{
    const QString text = QStringLiteral("发票 044001900111");
    const QImage code = RQImage::qrcodeWithString(text, QSizeF(240, 240));
    ASSERT_FALSE(code.isNull());
    EXPECT_EQ(RQQRCodeDecoder::stringFromCiImage(code), text);
    EXPECT_NE(qobject_cast<RQQRCodeEngine *>(RQModuleLoader::instance(RQQRCodeModule::ModuleName)), nullptr);

    QTemporaryDir emptyFolder;
    ASSERT_TRUE(emptyFolder.isValid());
    RQModuleLoader::setSearchFolders({emptyFolder.path()});
    QString reason;
    EXPECT_EQ(RQQRCodeModule::engine(&reason), nullptr);
    EXPECT_TRUE(reason.contains(QStringLiteral("libtorvex_qrcode.so not found"))) << reason.toStdString();
    EXPECT_EQ(RQQRCodeDecoder::stringFromCiImage(code), QStringLiteral(""));
    EXPECT_TRUE(RQImage::qrcodeModules(text).isNull());
    EXPECT_TRUE(RQImage::qrcodeWithString(text, QSizeF(240, 240)).isNull());

    RQModuleLoader::setSearchFolders({});
    EXPECT_EQ(RQQRCodeDecoder::stringFromCiImage(code), text);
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
