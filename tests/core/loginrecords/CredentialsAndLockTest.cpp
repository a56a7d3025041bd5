/*
 * Tests the saved sign-in credentials and the lock record kept for each login name. Both are
 * encrypted, written to the shared keychain store and held in a cache, and share() reads the store
 * when the cache has nothing. Tests that want to see the stored form therefore drop the cache
 * first or decrypt the keychain item directly. The key of a lock record comes from the login name
 * of the current credentials, so a test that saves or reads back a lock record signs in
 * beforehand. Several cases also write items in an older layout by hand and check that the first
 * read converts them.
 */
#include "AESDESCrypt.h"
#include "KeychainStore.h"
#include "LoginVIPInf.h"
#include "RQClock.h"
#include "RQPasswordHash.h"
#include "RQUserDefaults.h"
#include "TestSupport.h"
#include "UserDefaultsFile.h"
#include "ZqSwipePasswordData.h"
#include "_UserPrivateInfo.h"

#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QUrl>
#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/pem.h>

namespace {

// Every case starts as a fresh installation: no keychain file, no preferences, empty caches.
class StoredRecords : public ::testing::Test
{
protected:
    // The caches are emptied after the stored data; a record held from the case before would
    // otherwise still answer share() although its keychain item is gone.
    void SetUp() override
    {
        QFile::remove(KeychainStore::shared()->filePath());
        const auto settings = UserDefaultsFile::open();
        settings->clear();
        settings->sync();
        _UserPrivateInfo::reset();
        RQClock::reset();
    }
    // A case may fix the clock, and tests outside this fixture must not inherit that time.
    void TearDown() override { RQClock::reset(); }

    // Goes past the record classes to show which fields were really written. Decrypted content
    // that is not a map comes out as an empty map.
    static QVariantMap storedDictionary(const QString &key)
    {
        const QByteArray data = KeychainStore::shared()->dataForKey(key, privateInfoKeychainService());
        return AESDESCrypt::decryptWithJsonChiperData(data).toMap();
    }

    static QByteArray keychainFileBytes()
    {
        QFile file(KeychainStore::shared()->filePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The password follows from the name, so "bob" gets "pw-bob". Saving also switches the login
    // name that lock record keys are derived from. A failed assertion here ends only this helper,
    // and the calling test goes on.
    static void signInCredentials(const QString &username)
    {
        LoginVIPInf credentials;
        credentials.username = username;
        credentials.setPassword(QStringLiteral("pw-") + username);
        ASSERT_TRUE(credentials.save());
    }
};

// The demo back end's private key turns the RSA form back into the password, as the server does.
QString serverSideDecrypt(const QString &percentEncodedRSA)
{
    // Each failure returns a text in angle brackets, so the comparison in the caller fails and
    // prints which step went wrong.
    QFile keyFile(QStringLiteral(TVX_SOURCE_DIR "/demo-server/keys/private_key.pem"));
    if (!keyFile.open(QIODevice::ReadOnly))
        return QStringLiteral("<no demo key>");
    const QByteArray pem = keyFile.readAll();
    // The BIO reads the bytes of pem in place without copying them, so pem has to outlive it.
    BIO *bio = BIO_new_mem_buf(pem.constData(), int(pem.size()));
    EVP_PKEY *key = PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    if (!key)
        return QStringLiteral("<bad demo key>");
    // The percent escapes wrap the Base64 text, so they have to come off first.
    const QByteArray cipher = QByteArray::fromBase64(QUrl::fromPercentEncoding(percentEncodedRSA.toLatin1()).toLatin1());
    EVP_PKEY_CTX *context = EVP_PKEY_CTX_new(key, nullptr);
    // The plain text can't be longer than the key size. plainSize goes in as the capacity of the
    // buffer and comes back as the real length, which is why the result is cut to it below.
    QByteArray plain(EVP_PKEY_size(key), Qt::Uninitialized);
    size_t plainSize = size_t(plain.size());
    const bool ok = EVP_PKEY_decrypt_init(context) == 1 && EVP_PKEY_CTX_set_rsa_padding(context, RSA_PKCS1_PADDING) == 1
                    && EVP_PKEY_decrypt(context, reinterpret_cast<unsigned char *>(plain.data()), &plainSize,
                                        reinterpret_cast<const unsigned char *>(cipher.constData()), size_t(cipher.size())) == 1;
    EVP_PKEY_CTX_free(context);
    EVP_PKEY_free(key);
    return ok ? QString::fromUtf8(plain.left(qsizetype(plainSize))) : QStringLiteral("<decrypt failed>");
}

// ---- credentials

TEST_F(StoredRecords, PasswordFormsFollowThePlainPassword)
{
    LoginVIPInf credentials;
    credentials.setPassword("s3cret+/=");
    EXPECT_EQ(credentials.password(), "s3cret+/=");
    EXPECT_EQ(credentials.passwordAES, AESDESCrypt::encryptWithText("s3cret+/="));
    ASSERT_FALSE(credentials.passwordRSA.isEmpty());
    // The percent sign is missing from this list because it introduces the escapes. Base64 text
    // can contain +, / and =, and they must appear only in escaped form.
    for (const QChar reserved : QStringLiteral("+/=!*'();:@&$,?#[]"))
        EXPECT_FALSE(credentials.passwordRSA.contains(reserved)) << "unescaped " << reserved.toLatin1();
    EXPECT_EQ(serverSideDecrypt(credentials.passwordRSA), "s3cret+/=");

    // RSA padding is random, so an unchanged RSA form shows nothing was worked out again.
    const QString firstRSA = credentials.passwordRSA;
    credentials.setPassword("s3cret+/=");
    EXPECT_EQ(credentials.passwordRSA, firstRSA);

    // An empty password also has to clear the two derived forms, or they would still carry the
    // previous password.
    credentials.setPassword("");
    EXPECT_EQ(credentials.password(), "");
    EXPECT_TRUE(credentials.passwordAES.isNull());
    EXPECT_TRUE(credentials.passwordRSA.isNull());
}

TEST_F(StoredRecords, SavedCredentialsKeepNoPlainPassword)
{
    // Remembered: the reversible form is stored so the login screen can fill the password in.
    // Not remembered: only the RSA form the requests need and the one-way form remain.
    for (const bool remember : {true, false}) {
        SCOPED_TRACE(remember ? "remembered" : "not remembered");
        // Set before saving, because the stored fields depend on this preference.
        RQUserDefaults::setRememberPwdBtnSelected(remember);
        LoginVIPInf credentials;
        credentials.platform = "P01";
        credentials.username = "alice@corp";
        credentials.setPassword("Plain-Pass-123");
        EXPECT_FALSE(credentials.jsonDictionary().contains("password"));
        EXPECT_FALSE(credentials.description().contains("Plain-Pass-123"));
        EXPECT_FALSE(credentials.archive().contains("password"));
        const QString reversible = credentials.passwordAES;

        ASSERT_TRUE(credentials.save());
        EXPECT_TRUE(credentials.password().isEmpty()) << "saving drops the plain password";

        // The set comparison is exact, so a field added to the stored record fails here until it
        // is listed.
        const QVariantMap stored = storedDictionary(LoginVIPInf::kKeychainKey);
        QSet<QString> keys{"platform", "username", "passwordRSA", "passwordHash"};
        if (remember)
            keys << "passwordAES";
        EXPECT_EQ(QSet<QString>(stored.keyBegin(), stored.keyEnd()), keys);
        const QByteArray file = keychainFileBytes();
        EXPECT_FALSE(file.isEmpty());
        EXPECT_FALSE(file.contains("Plain-Pass-123"));
        EXPECT_FALSE(file.contains("alice@corp"));
        // The record is encrypted as a whole, so even the reversible form must not show in the
        // file. The check relies on passwordAES being set in both rounds, since a byte array is
        // said to contain an empty one.
        EXPECT_FALSE(file.contains(reversible.toLatin1()));

        // Without this, share() could answer from the cache and prove nothing about the stored
        // item.
        _UserPrivateInfo::reset();
        std::optional<LoginVIPInf> restored = LoginVIPInf::share();
        ASSERT_TRUE(restored);
        EXPECT_EQ(restored->username, "alice@corp");
        EXPECT_EQ(restored->platform, "P01");
        EXPECT_EQ(restored->passwordRSA, credentials.passwordRSA);
        // The comparison works without any plain password in memory, as the next lines show, and
        // it respects case.
        EXPECT_TRUE(restored->isEqualPassword("Plain-Pass-123"));
        EXPECT_FALSE(restored->isEqualPassword("plain-pass-123"));
        EXPECT_FALSE(restored->isEqualPassword(""));
        EXPECT_TRUE(restored->password().isEmpty());
        // The plain password can only come back from the reversible form, so it stays empty when
        // that form was not stored.
        restored->readPlainPassword();
        EXPECT_EQ(restored->password(), remember ? QStringLiteral("Plain-Pass-123") : QString());
    }
}

TEST_F(StoredRecords, CredentialsOfTheOlderFormGainTheOneWayFormOnce)
{
    for (const bool remember : {true, false}) {
        SCOPED_TRACE(remember ? "remembered" : "not remembered");
        RQUserDefaults::setRememberPwdBtnSelected(remember);
        // What the older form stored: the reversible password and no one-way form.
        const QVariantMap older{{"username", "olga"}, {"passwordAES", AESDESCrypt::encryptWithText("Old-Pass-1")},
                                {"passwordRSA", "rsa"}, {"platform", "P01"}};
        // Written straight to the store, because save() would produce the new layout. The cache is
        // then dropped so that share() meets this item.
        KeychainStore::shared()->setData(AESDESCrypt::encryptWithJsonDictionary(older), LoginVIPInf::kKeychainKey,
                                         privateInfoKeychainService());
        _UserPrivateInfo::reset();
        const std::optional<LoginVIPInf> credentials = LoginVIPInf::share();
        ASSERT_TRUE(credentials);
        EXPECT_TRUE(credentials->isEqualPassword("Old-Pass-1"));
        EXPECT_FALSE(credentials->isEqualPassword("old-pass-1"));

        // Reading alone has rewritten the item. The hash is added, and the reversible form stays
        // only if the password is remembered. The placeholder "rsa" must come through untouched,
        // which shows that the RSA form is carried over and not worked out again.
        const QVariantMap rewritten = storedDictionary(LoginVIPInf::kKeychainKey);
        EXPECT_TRUE(RQPasswordHash::isHashForm(rewritten.value("passwordHash").toString()));
        EXPECT_EQ(rewritten.contains("passwordAES"), remember);
        EXPECT_EQ(rewritten.value("passwordRSA").toString(), "rsa");
    }
}

TEST_F(StoredRecords, DeletingCredentialsHonoursRememberPassword)
{
    signInCredentials("bob");
    RQUserDefaults::setRememberPwdBtnSelected(true);
    // With the preference on, deleting drops the cached copy and leaves the keychain item, so the
    // next share() finds the credentials again.
    LoginVIPInf::deleteLoginVIPInf();
    EXPECT_FALSE(_UserPrivateInfo::share()->cacheLoginVIPInfo());
    EXPECT_TRUE(KeychainStore::shared()->contains(LoginVIPInf::kKeychainKey, privateInfoKeychainService()));
    ASSERT_TRUE(LoginVIPInf::share()) << "the kept item is read again";
    EXPECT_EQ(LoginVIPInf::share()->username, "bob");

    // The share() calls above have filled the cache again, so this deletion has to clear both the
    // cache and the item for the last check to hold.
    RQUserDefaults::setRememberPwdBtnSelected(false);
    LoginVIPInf::deleteLoginVIPInf();
    EXPECT_FALSE(KeychainStore::shared()->contains(LoginVIPInf::kKeychainKey, privateInfoKeychainService()));
    EXPECT_FALSE(LoginVIPInf::share());
}

TEST_F(StoredRecords, UnreadableCredentialsReadAsNone)
{
    // The third value decrypts properly but holds a JSON array where an object is expected, so it
    // fails at a later step than the first two.
    for (const QByteArray &data : {QByteArray(""), QByteArray("not a cipher"), AESDESCrypt::encryptWithData("[1,2]")}) {
        KeychainStore::shared()->setData(data, LoginVIPInf::kKeychainKey, privateInfoKeychainService());
        _UserPrivateInfo::reset();
        EXPECT_FALSE(LoginVIPInf::readLoginVIPInfo()) << data.toHex().toStdString();
        EXPECT_FALSE(LoginVIPInf::share());
    }
}

TEST_F(StoredRecords, CredentialsAreEqualByLoginName)
{
    LoginVIPInf first;
    first.username = "carol";
    first.setPassword("one");
    // The copy differs only in its password at first and still counts as equal; changing the name
    // is what breaks equality. Two records without a name are equal too.
    LoginVIPInf second = first;
    second.setPassword("two");
    EXPECT_TRUE(first == second);
    second.username = "dave";
    EXPECT_FALSE(first == second);
    EXPECT_TRUE(LoginVIPInf() == LoginVIPInf());
}

// ---- keychain names

TEST_F(StoredRecords, KeychainServiceFollowsTheApplicationIdentifier)
{
    EXPECT_EQ(_UserPrivateInfo::applicationIdentifier(), QCoreApplication::applicationName());
    EXPECT_EQ(privateInfoKeychainService(), QCoreApplication::applicationName() + "_torvex");

    // The domain goes in front in reverse order: "torvex.com" becomes "com.torvex." before the
    // application name. The reset keeps anything held under the earlier domain from answering.
    QCoreApplication::setOrganizationDomain("torvex.com");
    _UserPrivateInfo::reset();
    EXPECT_EQ(privateInfoKeychainService(), "com.torvex." + QCoreApplication::applicationName() + "_torvex");
    // The domain applies to the whole application, so leaving it set would make later cases look
    // under another service.
    QCoreApplication::setOrganizationDomain(QString());
    _UserPrivateInfo::reset();
}

TEST_F(StoredRecords, LoginNamesBecomePlainStorageKeys)
{
    EXPECT_EQ(loginUserKeychainKey(), "mirelu") << "no credentials";

    // The names mix path separators, dots, spaces and non-ASCII text. "%2F" is there because the
    // percent sign itself must be escaped: "a/b" becomes "a%2Fb" and "%2F" becomes "%252F", so
    // decoding gives back the exact name.
    const QStringList names = {"../../etc/passwd", "a/b", "Group/Key", "with space", "张三", "13800000000", "x.y", "%2F"};
    QSet<QString> keys;
    for (const QString &name : names) {
        const QString key = storageKeyForLoginName(name);
        EXPECT_TRUE(QRegularExpression("^[A-Za-z0-9_%-]+$").match(key).hasMatch()) << key.toStdString();
        EXPECT_EQ(QUrl::fromPercentEncoding(key.toLatin1()), name);
        keys.insert(key);
    }
    EXPECT_EQ(keys.size(), names.size()) << "distinct names keep distinct keys";
    EXPECT_EQ(storageKeyForLoginName("13800000000"), "13800000000");

    signInCredentials("../lock/owner");
    EXPECT_EQ(loginUserKeychainKey(), storageKeyForLoginName("../lock/owner"));
}

// ---- lock record

TEST_F(StoredRecords, NewLockRecordHasNoLock)
{
    signInCredentials("erin");
    // With nothing stored, share() still returns a usable record holding the default values.
    const ZqSwipePasswordData lock = ZqSwipePasswordData::share();
    EXPECT_EQ(lock.type(), ZqSwipePasswordData::None);
    EXPECT_EQ(lock.failedCounter, 0u);
    EXPECT_TRUE(lock.password().isNull());
    EXPECT_TRUE(lock.showLineGesture);
    EXPECT_FALSE(lock.lastModifyDate.isValid());
}

TEST_F(StoredRecords, PatternIsKeptInItsOneWayForm)
{
    ZqSwipePasswordData lock;
    lock.setPassword("14789");
    const QString stored = lock.password();
    EXPECT_TRUE(RQPasswordHash::isHashForm(stored));
    EXPECT_FALSE(stored.contains("14789"));
    EXPECT_TRUE(lock.isEqualPattern("14789"));
    // One digit short, one digit too many, the reverse order and nothing at all: the whole
    // sequence has to match.
    for (const char *other : {"1478", "147890", "98741", ""})
        EXPECT_FALSE(lock.isEqualPattern(other)) << other;

    ZqSwipePasswordData again;
    // Because of the salt, two stored forms of one pattern differ, so patterns have to be compared
    // with isEqualPattern and not by their text.
    again.setPassword("14789");
    EXPECT_NE(again.password(), stored) << "each pattern gets its own salt";

    // Assigned again (as a stored record is read back) the one-way form stays as it is.
    const std::pair<QString, QString> table[] = {
        {stored, stored},
        {"", ""},
        {"not-digits", "not-digits"},
        {QString(), QString()},
    };
    for (const auto &[assigned, kept] : table) {
        ZqSwipePasswordData record;
        record.setPassword(assigned);
        EXPECT_EQ(record.password(), kept) << assigned.toStdString();
        // QString treats null and empty as equal, so the comparison above can't tell them apart
        // and this one is needed.
        EXPECT_EQ(record.password().isNull(), kept.isNull()) << assigned.toStdString();
    }
}

TEST_F(StoredRecords, LockRecordOfTheOlderFormIsRewrittenOnce)
{
    const QDateTime moment(QDate(2026, 3, 2), QTime(8, 0, 0));
    signInCredentials("olga");
    // What the older form stored: the pattern under the record cipher.
    const QVariantMap older{{"type", 1}, {"failedCounter", 1}, {"showLineGesture", true},
                            {"password", AESDESCrypt::encryptWithText("3698")},
                            {"lastModifyDate", moment}};
    // This has to follow the sign-in, since the key is derived from the login name that is current
    // at this moment.
    KeychainStore::shared()->setData(AESDESCrypt::encryptWithJsonDictionary(older), loginUserKeychainKey(),
                                     privateInfoKeychainService());
    // Drops only the held lock record, so that share() reads the item just written.
    _UserPrivateInfo::_updateSwipePasswordData(std::nullopt);

    const ZqSwipePasswordData record = ZqSwipePasswordData::share();
    EXPECT_EQ(record.type(), ZqSwipePasswordData::Gesture);
    EXPECT_TRUE(record.isEqualPattern("3698"));
    EXPECT_FALSE(record.isEqualPattern("3697"));
    EXPECT_EQ(record.failedCounter, 1u);

    const QVariantMap rewritten = storedDictionary(loginUserKeychainKey());
    EXPECT_TRUE(RQPasswordHash::isHashForm(rewritten.value("password").toString()));
    EXPECT_EQ(rewritten.value("lastModifyDate").toDateTime(), moment) << "rewriting is not a save";
    // This read starts from the rewritten hash, no longer from the encrypted pattern, and the same
    // pattern must still match.
    _UserPrivateInfo::reset();
    EXPECT_TRUE(ZqSwipePasswordData::share().isEqualPattern("3698"));
}

TEST_F(StoredRecords, LeavingTheGestureLockClearsPatternAndCount)
{
    for (const quint64 next : {quint64(ZqSwipePasswordData::None), quint64(ZqSwipePasswordData::Fingerprint)}) {
        ZqSwipePasswordData lock;
        lock.setType(ZqSwipePasswordData::Gesture);
        lock.setPassword("1235");
        lock.failedCounter = 3;
        lock.setType(ZqSwipePasswordData::Gesture);
        EXPECT_EQ(lock.failedCounter, 3u) << "setting the same type changes nothing";
        lock.setType(next);
        EXPECT_EQ(lock.failedCounter, 0u);
        EXPECT_TRUE(lock.password().isNull());
    }
    ZqSwipePasswordData fingerprint;
    fingerprint.setType(ZqSwipePasswordData::Fingerprint);
    // Counterpart to the loop above: the count is cleared on leaving the gesture lock, not on
    // every change of type, so 2 remains.
    fingerprint.failedCounter = 2;
    fingerprint.setType(ZqSwipePasswordData::None);
    EXPECT_EQ(fingerprint.failedCounter, 2u);
}

TEST_F(StoredRecords, LockRecordRoundTripsPerLoginName)
{
    const QDateTime moment(QDate(2026, 5, 4), QTime(9, 30, 15, 250));
    // save() stamps the record with this time. The 250 milliseconds check that the stored date
    // keeps its fraction of a second.
    RQClock::setFixedNow(moment);
    signInCredentials("frank");
    ZqSwipePasswordData lock = ZqSwipePasswordData::share();
    lock.setType(ZqSwipePasswordData::Gesture);
    lock.setPassword("25896");
    lock.failedCounter = 2;
    lock.showLineGesture = false;
    ASSERT_TRUE(lock.save());

    const QVariantMap stored = storedDictionary(storageKeyForLoginName("frank"));
    // The name is found only in the item's key, so the record itself does not repeat it.
    EXPECT_FALSE(stored.contains("username"));
    EXPECT_TRUE(RQPasswordHash::isHashForm(stored.value("password").toString()));
    EXPECT_FALSE(keychainFileBytes().contains("25896"));

    signInCredentials("grace");
    // Signing in changes the key, and the lock record held for frank has to go so that the next
    // share() looks under grace.
    _UserPrivateInfo::_updateSwipePasswordData(std::nullopt);
    EXPECT_EQ(ZqSwipePasswordData::share().type(), ZqSwipePasswordData::None) << "another name has its own record";

    signInCredentials("frank");
    _UserPrivateInfo::reset();
    const ZqSwipePasswordData restored = ZqSwipePasswordData::share();
    EXPECT_EQ(restored.type(), ZqSwipePasswordData::Gesture);
    EXPECT_EQ(restored.password(), lock.password());
    EXPECT_TRUE(restored.isEqualPattern("25896"));
    EXPECT_EQ(restored.failedCounter, 2u);
    EXPECT_FALSE(restored.showLineGesture);
    EXPECT_EQ(restored.lastModifyDate, moment);
}

TEST_F(StoredRecords, ResettingAZeroCounterWritesNothing)
{
    signInCredentials("heidi");
    // The count is already 0, so nothing is saved and the modification date stays invalid.
    ZqSwipePasswordData::resetPasswordFailedCounter();
    EXPECT_FALSE(KeychainStore::shared()->contains(loginUserKeychainKey(), privateInfoKeychainService()));
    EXPECT_FALSE(ZqSwipePasswordData::share().lastModifyDate.isValid());

    ZqSwipePasswordData lock = ZqSwipePasswordData::share();
    lock.setType(ZqSwipePasswordData::Gesture);
    lock.failedCounter = 4;
    lock.save();
    ZqSwipePasswordData::resetPasswordFailedCounter();
    EXPECT_EQ(ZqSwipePasswordData::share().failedCounter, 0u);
    // The check before this line may be answered from the cache; after the reset the same value
    // has to come from the store, with the lock type intact.
    _UserPrivateInfo::reset();
    EXPECT_EQ(ZqSwipePasswordData::share().failedCounter, 0u);
    EXPECT_EQ(ZqSwipePasswordData::share().type(), ZqSwipePasswordData::Gesture);
}

TEST_F(StoredRecords, SwitchingLockTypeOffSavesACleanRecord)
{
    signInCredentials("ivan");
    ZqSwipePasswordData lock;
    lock.setType(ZqSwipePasswordData::Gesture);
    lock.setPassword("7412");
    lock.failedCounter = 1;
    lock.showLineGesture = false;
    // This does more than change the type: pattern and count are cleared, and showLineGesture, set
    // to false above, has to come back as true.
    ASSERT_TRUE(lock.savePasswordTypeToFingerprint());
    _UserPrivateInfo::reset();
    const ZqSwipePasswordData stored = ZqSwipePasswordData::share();
    EXPECT_EQ(stored.type(), ZqSwipePasswordData::Fingerprint);
    EXPECT_TRUE(stored.password().isNull());
    EXPECT_EQ(stored.failedCounter, 0u);
    EXPECT_TRUE(stored.showLineGesture);
}

} // namespace
