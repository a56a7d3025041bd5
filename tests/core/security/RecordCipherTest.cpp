/*
 * Checks that AESDESCrypt brings texts, bytes and dictionaries back unchanged and answers null or
 * an invalid variant when it cannot. The encrypt and decrypt calls take a password; the other
 * forms use the record passphrase, which can be set in the user-defaults file. Text is turned into
 * UTF-8, encrypted and written as Base64, while the data and dictionary forms give raw bytes. The
 * fixed cipher texts tie the code to records already stored, so a change of key derivation,
 * padding or encoding fails here.
 */
#include "AESDESCrypt.h"
#include "UserDefaultsFile.h"

#include <QDateTime>
#include <QJsonObject>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

// Each test starts from a user-defaults file of its own, so the passphrase is the default one.
class RecordCipherTest : public ::testing::Test
{
protected:
    void SetUp() override { UserDefaultsFile::setFilePath(dir.filePath(QStringLiteral("defaults.ini"))); }
    // The path is shared by the whole program, so it is reset before the fixture's folder is
    // deleted.
    void TearDown() override { UserDefaultsFile::setFilePath({}); }
    QTemporaryDir dir;
};

// Records are read on several threads at once (the first use of the library in this program).
TEST_F(RecordCipherTest, RecordsReadOnSeveralThreadsAtOnce)
{
    // Keep this test first in the suite. GoogleTest runs a suite in order of definition by
    // default, and an earlier cipher test would already have used the library on a single thread.
    const QString stored = QStringLiteral("b/aaAz6ErqyGwyeuU8J67cpN6x+5xIDwJ6X51KgoBRA=");
    std::vector<std::thread> threads;
    // The vector has its full size before any thread starts, because each thread writes through a
    // reference to its own element and a resize would leave that reference dangling.
    std::vector<QString> read(4);
    for (QString &text : read) {
        threads.emplace_back([&text] {
            text = AESDESCrypt::decrypt(QStringLiteral("/HTioVz0xwm8jFqQTrABCQ=="), QStringLiteral("another-pass"));
        });
    }
    const QString here = AESDESCrypt::decryptWithText(stored);
    // Joining comes before the results are read, since reading a text while its thread writes it
    // would be a data race. Destroying a thread that was not joined would end the program.
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_EQ(here, QStringLiteral("差旅报销 hello"));
    for (const QString &text : read)
        EXPECT_EQ(text, QStringLiteral("abc"));
}

TEST_F(RecordCipherTest, TextsRoundTripInWholeBlocks)
{
    const QString texts[] = {
        QStringLiteral("a"),
        QStringLiteral("0123456789abcdef"), // exactly one block: padding adds a second
        QStringLiteral("差旅报销 hello"),
        QString(1000, QLatin1Char('x')),
    };
    for (const QString &text : texts) {
        SCOPED_TRACE(text.left(20).toStdString());
        const QString cipher = AESDESCrypt::encryptWithText(text);
        ASSERT_FALSE(cipher.isEmpty());
        // The Base64 must be a single line, even for the text of 1000 characters.
        EXPECT_FALSE(cipher.contains(QLatin1Char('\n')));
        const QByteArray bytes = QByteArray::fromBase64(cipher.toLatin1());
        EXPECT_EQ(bytes.size() % 16, 0);
        // Padding adds 1 to 16 bytes, so the cipher is always longer than the text: 16 bytes
        // become 32, and the 18 UTF-8 bytes of the mixed text become 32 too.
        EXPECT_GT(bytes.size(), text.toUtf8().size());
        EXPECT_EQ(AESDESCrypt::decryptWithText(cipher), text);
    }
}

TEST_F(RecordCipherTest, MatchesTheStoredFormat)
{
    // Records written by earlier installations must stay readable: AES-256-CBC, zero IV,
    // key = SHA-256 of the passphrase, Base64 text.
    const QString stored = QStringLiteral("b/aaAz6ErqyGwyeuU8J67cpN6x+5xIDwJ6X51KgoBRA=");
    // The IV is the same for each call, so equal text and passphrase give equal cipher text, which
    // can be compared literally.
    EXPECT_EQ(AESDESCrypt::encryptWithText(QStringLiteral("差旅报销 hello")), stored);
    EXPECT_EQ(AESDESCrypt::decryptWithText(stored), QStringLiteral("差旅报销 hello"));
    EXPECT_EQ(AESDESCrypt::decrypt(QStringLiteral("/HTioVz0xwm8jFqQTrABCQ=="), QStringLiteral("another-pass")),
              QStringLiteral("abc"));
}

TEST_F(RecordCipherTest, FailuresAnswerNull)
{
    // A valid cipher text, so the rows that use it can fail only because of the password.
    const QString cipher = AESDESCrypt::encrypt(QStringLiteral("abc"), QStringLiteral("one"));
    struct Row
    {
        const char *name;
        QString result;
    };
    // "YWJj" is valid Base64 but decodes to three bytes, less than a block. The last row encrypts
    // raw bytes through the data form, so it decrypts properly and only the UTF-8 check can refuse
    // it.
    const Row rows[] = {
        {"empty text", AESDESCrypt::encryptWithText(QString())},
        {"empty text with password", AESDESCrypt::encrypt(QStringLiteral(""), QStringLiteral("p"))},
        {"empty password", AESDESCrypt::encrypt(QStringLiteral("abc"), QString())},
        {"decrypt empty", AESDESCrypt::decryptWithText(QString())},
        {"decrypt empty password", AESDESCrypt::decrypt(cipher, QString())},
        {"wrong password", AESDESCrypt::decrypt(cipher, QStringLiteral("two"))},
        {"not Base64", AESDESCrypt::decryptWithText(QStringLiteral("@@not base64@@"))},
        {"not whole blocks", AESDESCrypt::decryptWithText(QStringLiteral("YWJj"))},
        {"not UTF-8",
         AESDESCrypt::decryptWithText(QString::fromLatin1(AESDESCrypt::encryptWithData(QByteArray("\xff\xfe\xfd")).toBase64()))},
    };
    for (const Row &row : rows)
        EXPECT_TRUE(row.result.isNull()) << row.name;
}

TEST_F(RecordCipherTest, DataRoundTripAndFailures)
{
    // The length is passed because the data begins with a zero byte, where a plain C string would
    // end.
    const QByteArray plain("\x00\x01binary\xff", 9);
    const QByteArray cipher = AESDESCrypt::encryptWithData(plain);
    // Nine bytes and seven of padding fill one block.
    EXPECT_EQ(cipher.size(), 16);
    EXPECT_EQ(AESDESCrypt::decryptWithData(cipher), plain);
    EXPECT_TRUE(AESDESCrypt::encryptWithData({}).isNull());
    EXPECT_TRUE(AESDESCrypt::decryptWithData({}).isNull());
    // Sixteen bytes pass the length check, so the refusal has to come from decrypting them.
    EXPECT_TRUE(AESDESCrypt::decryptWithData(QByteArray(16, 'z')).isNull());
}

TEST_F(RecordCipherTest, DictionariesRoundTripThroughTheArchive)
{
    // QDateTime compares points in time, so the check below does not depend on the time zone of
    // the machine.
    const QDateTime saved = QDateTime::fromString(QStringLiteral("2026-12-13T10:20:30.000+08:00"), Qt::ISODateWithMs);
    QVariantMap nested{{QStringLiteral("corpid"), QStringLiteral("C01")}};
    const QVariantMap dictionary{
        {QStringLiteral("username"), QStringLiteral("张三")},
        {QStringLiteral("failedCounter"), 3},
        {QStringLiteral("empty"), QStringLiteral("")},
        {QStringLiteral("saved"), saved},
        {QStringLiteral("nested"), nested},
    };
    const QByteArray cipher = AESDESCrypt::encryptWithJsonDictionary(dictionary);
    ASSERT_FALSE(cipher.isEmpty());
    EXPECT_FALSE(cipher.contains("username"));
    const QVariantMap back = AESDESCrypt::decryptWithJsonChiperData(cipher).toMap();
    EXPECT_EQ(back.value(QStringLiteral("username")).toString(), QStringLiteral("张三"));
    EXPECT_EQ(back.value(QStringLiteral("failedCounter")).toInt(), 3);
    EXPECT_EQ(back.value(QStringLiteral("empty")).toString(), QStringLiteral(""));
    EXPECT_EQ(back.value(QStringLiteral("saved")).toDateTime(), saved);
    EXPECT_EQ(back.value(QStringLiteral("nested")).toMap(), nested);

    // A QJsonObject inside a variant is accepted as a dictionary too, not only a QVariantMap.
    const QJsonObject json{{QStringLiteral("a"), 1}};
    EXPECT_FALSE(AESDESCrypt::encryptWithJsonDictionary(QVariant::fromValue(json)).isEmpty());
}

TEST_F(RecordCipherTest, DictionaryFormRejectsOtherValues)
{
    EXPECT_TRUE(AESDESCrypt::encryptWithJsonDictionary(QStringLiteral("text")).isNull());
    EXPECT_TRUE(AESDESCrypt::encryptWithJsonDictionary(QVariant()).isNull());
    const QByteArray cipher = AESDESCrypt::encryptWithJsonDictionary(QVariantMap{{QStringLiteral("k"), 1}});
    // The cipher is valid, but it arrives as Base64 text in a QString; this form takes raw bytes
    // only.
    EXPECT_FALSE(AESDESCrypt::decryptWithJsonChiperData(QString::fromLatin1(cipher.toBase64())).isValid());
    EXPECT_FALSE(AESDESCrypt::decryptWithJsonChiperData(QByteArray(32, 'q')).isValid());
    EXPECT_FALSE(AESDESCrypt::decryptWithJsonChiperData(QByteArray()).isValid());
}

TEST_F(RecordCipherTest, PassphraseComesFromTheSettings)
{
    const QString before = AESDESCrypt::encryptWithText(QStringLiteral("abc"));
    {
        auto settings = UserDefaultsFile::open();
        settings->setValue(AESDESCrypt::kPassphraseSettingsKey, QStringLiteral("another-pass"));
        settings->sync();
    }
    EXPECT_EQ(AESDESCrypt::recordPassphrase(), QStringLiteral("another-pass"));
    // The passphrase is looked up again after the first call, so a new setting takes effect at
    // once. The result equals the one that decrypt opens with the same password given as an
    // argument.
    EXPECT_EQ(AESDESCrypt::encryptWithText(QStringLiteral("abc")), QStringLiteral("/HTioVz0xwm8jFqQTrABCQ=="));
    // Changing the setting makes records written under the earlier passphrase unreadable.
    EXPECT_TRUE(AESDESCrypt::decryptWithText(before).isNull());
}

} // namespace
