/*
 * Exercises the keychain store on a file inside a temporary directory that each fixture test gets
 * for itself, so a test starts with no file. The tests write through one store and read back
 * through the same store, a second store over the same path, or a child process, because the file
 * is what they share. The last test starts this same executable again, with a filter and an
 * environment variable that lead it to the child half. Two tests change process-wide settings, the
 * defaults file path and the shared store, and put them back before they end.
 */
#include "KeychainStore.h"
#include "UserDefaultsFile.h"
#include "AESDESCrypt.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

const QString kService = QStringLiteral("com.torvex.app_torvex");

class KeychainStoreTest : public ::testing::Test
{
protected:
    // The data directory does not exist in a fresh temporary directory, so the first write of a
    // store has to create it.
    QString path() const { return dir.filePath(QStringLiteral("data/keychain.dat")); }
    QByteArray fileBytes() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The mask drops the file type and keeps the permission bits with setuid, setgid and sticky. A
    // missing file gives 0, which fails a comparison with 0600.
    mode_t fileMode() const
    {
        struct stat info{};
        return ::stat(QFile::encodeName(path()).constData(), &info) == 0 ? (info.st_mode & 07777) : 0;
    }
    QTemporaryDir dir;
};

TEST_F(KeychainStoreTest, ItemsByServiceAndKey)
{
    KeychainStore store(path());
    EXPECT_TRUE(store.dataForKey(QStringLiteral("LoginVIPInfoKey"), kService).isNull());
    EXPECT_TRUE(store.stringForKey(QStringLiteral("LoginVIPInfoKey"), kService).isNull());

    // The explicit length keeps the leading zero byte, which would otherwise end the data at once:
    // 1 + 1 + 6 + 1 = 9 bytes. The 0xff is not valid UTF-8, so the value must be stored as raw
    // bytes.
    const QByteArray credentials("\x00\x10record\xff", 9);
    ASSERT_TRUE(store.setData(credentials, QStringLiteral("LoginVIPInfoKey"), kService));
    ASSERT_TRUE(store.setString(QStringLiteral("锁"), QStringLiteral("zhangsan"), kService));
    ASSERT_TRUE(store.setString(QStringLiteral("0123456789abcdef"), QStringLiteral("kLoginMachineCodeKey"),
                                QStringLiteral("com.torvex.LoginMachineCodeIdentifier")));
    EXPECT_EQ(store.dataForKey(QStringLiteral("LoginVIPInfoKey"), kService), credentials);
    EXPECT_EQ(store.stringForKey(QStringLiteral("zhangsan"), kService), QStringLiteral("锁"));
    // The same key under another service is another item.
    EXPECT_TRUE(store.dataForKey(QStringLiteral("zhangsan"), QStringLiteral("other")).isNull());

    ASSERT_TRUE(store.setString(QStringLiteral("新"), QStringLiteral("zhangsan"), kService));
    EXPECT_EQ(store.stringForKey(QStringLiteral("zhangsan"), kService), QStringLiteral("新"));

    // An empty value is an item, apart from no item.
    ASSERT_TRUE(store.setData(QByteArray(), QStringLiteral("empty"), kService));
    EXPECT_TRUE(store.contains(QStringLiteral("empty"), kService));
    EXPECT_FALSE(store.dataForKey(QStringLiteral("empty"), kService).isNull());
    EXPECT_TRUE(store.dataForKey(QStringLiteral("empty"), kService).isEmpty());

    ASSERT_TRUE(store.removeItem(QStringLiteral("LoginVIPInfoKey"), kService));
    EXPECT_FALSE(store.contains(QStringLiteral("LoginVIPInfoKey"), kService));
    // Removing an item that does not exist counts as success.
    EXPECT_TRUE(store.removeItem(QStringLiteral("never there"), kService));
    EXPECT_TRUE(store.contains(QStringLiteral("zhangsan"), kService));

    // Only the named service is emptied; the machine code item sits under another service and has
    // to survive.
    ASSERT_TRUE(store.removeAllItems(kService));
    EXPECT_FALSE(store.contains(QStringLiteral("zhangsan"), kService));
    EXPECT_EQ(store.stringForKey(QStringLiteral("kLoginMachineCodeKey"), QStringLiteral("com.torvex.LoginMachineCodeIdentifier")),
              QStringLiteral("0123456789abcdef"));
}

TEST_F(KeychainStoreTest, FileIsOwnerOnlyAndNothingInClear)
{
    KeychainStore store(path());
    const QString secret = QStringLiteral("Passw0rd-秘密");
    ASSERT_TRUE(store.setString(secret, QStringLiteral("zhangsan"), kService));
    EXPECT_EQ(fileMode(), 0600u);
    const QByteArray raw = fileBytes();
    ASSERT_FALSE(raw.isEmpty());
    // The key and the service name must be hidden as well as the value. The Base64 form is
    // searched too, because a file that merely encoded the value would pass the plain searches.
    for (const QByteArray &clear : {secret.toUtf8(), QByteArray("Passw0rd"), QByteArray("zhangsan"), kService.toUtf8(),
                                    secret.toUtf8().toBase64()})
        EXPECT_FALSE(raw.contains(clear)) << clear.constData();

    // A file whose mode was widened is narrowed again by the next write.
    ASSERT_TRUE(QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    ASSERT_TRUE(store.setString(QStringLiteral("x"), QStringLiteral("k"), kService));
    EXPECT_EQ(fileMode(), 0600u);
}

TEST_F(KeychainStoreTest, ItemsOutliveTheStore)
{
    {
        KeychainStore store(path());
        ASSERT_TRUE(store.setString(QStringLiteral("v1"), QStringLiteral("k"), kService));
    }
    KeychainStore reopened(path());
    EXPECT_EQ(reopened.stringForKey(QStringLiteral("k"), kService), QStringLiteral("v1"));
    // Two stores over one file see each other's writes at once.
    KeychainStore other(path());
    ASSERT_TRUE(other.setString(QStringLiteral("v2"), QStringLiteral("k2"), kService));
    EXPECT_EQ(reopened.stringForKey(QStringLiteral("k2"), kService), QStringLiteral("v2"));
    EXPECT_EQ(reopened.stringForKey(QStringLiteral("k"), kService), QStringLiteral("v1"));
}

TEST_F(KeychainStoreTest, UnreadableFileIsSetAsideNotLost)
{
    // No store has written yet, so the directory has to exist before the damaged file can be put
    // there.
    QDir().mkpath(QFileInfo(path()).absolutePath());
    QFile damaged(path());
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("TVXKC1 not a cipher text at all");
    damaged.close();

    KeychainStore store(path());
    // Damaged content reads as no item, and the write after it must still succeed.
    EXPECT_TRUE(store.stringForKey(QStringLiteral("k"), kService).isNull());
    ASSERT_TRUE(store.setString(QStringLiteral("fresh"), QStringLiteral("k"), kService));
    EXPECT_EQ(store.stringForKey(QStringLiteral("k"), kService), QStringLiteral("fresh"));
    // By the time the write has returned, the old bytes must lie unchanged beside the new file.
    QFile aside(path() + QStringLiteral(".unreadable"));
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
    EXPECT_EQ(aside.readAll(), QByteArray("TVXKC1 not a cipher text at all"));
}

TEST_F(KeychainStoreTest, ItemsNeedTheRecordPassphrase)
{
    // A defaults file of its own lets this test change the passphrase without touching the one
    // other tests use.
    UserDefaultsFile::setFilePath(dir.filePath(QStringLiteral("defaults.ini")));
    KeychainStore store(path());
    ASSERT_TRUE(store.setString(QStringLiteral("v"), QStringLiteral("k"), kService));
    {
        // The inner block matters: the QSettings destructor writes pending changes out, so the new
        // passphrase is on disk before the next read.
        QSettings settings(UserDefaultsFile::filePath(), QSettings::IniFormat);
        settings.setValue(AESDESCrypt::kPassphraseSettingsKey, QStringLiteral("another installation"));
    }
    EXPECT_TRUE(store.stringForKey(QStringLiteral("k"), kService).isNull());
    UserDefaultsFile::setFilePath({});
    // The failed read must leave the keychain file as it was: without the other passphrase the
    // item reads again.
    EXPECT_EQ(store.stringForKey(QStringLiteral("k"), kService), QStringLiteral("v"));
}

TEST_F(KeychainStoreTest, SharedStoreCanBeReplaced)
{
    KeychainStore *defaultStore = KeychainStore::shared();
    EXPECT_EQ(defaultStore->filePath(), KeychainStore::defaultFilePath());
    KeychainStore mine(path());
    // The shared pointer now refers to a local object, so it has to be reset before this function
    // returns or it would dangle. Passing nullptr brings back the same default store as before.
    KeychainStore::setShared(&mine);
    EXPECT_EQ(KeychainStore::shared(), &mine);
    KeychainStore::setShared(nullptr);
    EXPECT_EQ(KeychainStore::shared(), defaultStore);
}

// The second half of ReadsBackInTheNextProcess, run in a child process (skipped otherwise).
TEST(KeychainStoreChild, ReadsWhatAnotherProcessSaved)
{
    // The variable is set only by the parent test, so an ordinary run of the whole suite skips
    // this half.
    const QString file = qEnvironmentVariable("TVX_KEYCHAIN_CHILD_FILE");
    if (file.isEmpty())
        GTEST_SKIP() << "runs only as the child of ReadsBackInTheNextProcess";
    KeychainStore store(file);
    // A failed assertion gives this process a nonzero exit code, which is how the parent learns of
    // it.
    ASSERT_EQ(store.stringForKey(QStringLiteral("parent"), kService), QStringLiteral("saved by the parent 父"));
    ASSERT_TRUE(store.setString(QStringLiteral("saved by the child"), QStringLiteral("child"), kService));
}

TEST_F(KeychainStoreTest, ReadsBackInTheNextProcess)
{
    KeychainStore store(path());
    ASSERT_TRUE(store.setString(QStringLiteral("saved by the parent 父"), QStringLiteral("parent"), kService));

    QProcess child;
    // Setting a process environment replaces the inherited one, so it starts from a full copy to
    // keep what the executable needs to run.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TVX_KEYCHAIN_CHILD_FILE"), path());
    child.setProcessEnvironment(environment);
    // Merging both channels lets the parent print the child's own failure text next to a bad exit
    // code.
    child.setProcessChannelMode(QProcess::MergedChannels);
    // The filter is essential: without it the child would run this test as well and start a
    // further child.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=KeychainStoreChild.ReadsWhatAnotherProcessSaved")});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QByteArray output = child.readAll();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << output.constData();
    // This store was opened before the child ran, so it has to pick up the child's write from the
    // file and not answer from older content.
    EXPECT_EQ(store.stringForKey(QStringLiteral("child"), kService), QStringLiteral("saved by the child"));
    EXPECT_EQ(store.stringForKey(QStringLiteral("parent"), kService), QStringLiteral("saved by the parent 父"));
    EXPECT_EQ(fileMode(), 0600u);
}

} // namespace
