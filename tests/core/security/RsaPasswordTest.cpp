/*
 * Checks that text encrypted with the bundled public key opens with the demo back end's private
 * key, and tests the key file and Base64 routines underneath. Text is cut into pieces of at most
 * 245 bytes, each piece becomes a 256-byte block, and the joined blocks are written as Base64.
 * Failures answer null, which the tests keep apart from empty. The shared VqRSA serves several
 * tests, so the one that changes the key name uses an object of its own.
 */
#include "RSAKeyFileRoutines.h"
#include "VqRSA.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// The demo back end's half of the pair; the application never ships it.
const QString kPrivateKeyFile = QStringLiteral(TVX_SOURCE_DIR "/demo-server/keys/private_key.pem");
// The size of one cipher block, which must match the key pair. Padding takes 11 bytes of it,
// leaving 245 for text.
constexpr int kModulusBytes = 256;

int base64Length(int bytes)
{
    // Each started group of three bytes takes four characters: 256 bytes need 86 groups, so 344
    // characters. Dividing by 3.0 keeps the fraction that ceil rounds up.
    return 4 * int(std::ceil(bytes / 3.0));
}

TEST(RsaPasswordTest, PublicKeyIsBundled)
{
    VqRSA *rsa = VqRSA::sharedInstance();
    EXPECT_EQ(rsa, VqRSA::sharedInstance());
    EXPECT_EQ(rsa->publicKey(), QStringLiteral("public_key.pem"));
    EXPECT_FALSE(rsa->publicKeyPath().isEmpty());
    EXPECT_TRUE(rsa->privateKeyPath().isNull());
    EXPECT_TRUE(VqRSA::bundlePath(QStringLiteral("missing.pem")).isNull());
    EXPECT_TRUE(VqRSA::bundlePath(QString()).isNull());
}

struct BlockRow
{
    const char *name;
    QByteArray plain;
    int blocks;
};

class RsaBlockTest : public ::testing::TestWithParam<BlockRow>
{
};

TEST_P(RsaBlockTest, BlocksDecryptWithThePrivateKey)
{
    const BlockRow &row = GetParam();
    const QString cipher = VqRSA::sharedInstance()->publicEncrypt(QString::fromUtf8(row.plain));
    ASSERT_FALSE(cipher.isEmpty());
    EXPECT_EQ(cipher.size(), base64Length(row.blocks * kModulusBytes));
    EXPECT_EQ(QByteArray::fromBase64(cipher.toLatin1()).size(), row.blocks * kModulusBytes);
    // The padding is random, so the cipher text differs on each run and can only be checked by
    // opening it.
    EXPECT_EQ(rsaPrivateDecryptWithKeyFile(cipher.toLatin1(), kPrivateKeyFile), row.plain);
}

// 245 bytes fill one piece and 246 need a second. The 100 Chinese characters are 300 bytes, cut
// after 81 whole characters and two bytes of the next. The last argument names each case after its
// row.
INSTANTIATE_TEST_SUITE_P(
    Sizes, RsaBlockTest,
    ::testing::Values(BlockRow{"short", QByteArray("Passw0rd!"), 1},
                      BlockRow{"exactlyOnePiece", QByteArray(kModulusBytes - 11, 'p'), 1},
                      BlockRow{"onePieceAndOneByte", QByteArray(kModulusBytes - 10, 'p'), 2},
                      // 3-byte characters cut across a piece boundary still join back.
                      BlockRow{"chineseAcrossPieces", QString(100, QChar(0x5bc6)).toUtf8(), 2}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(RsaPasswordTest, PrivateKeyBlocksOpenWithThePublicKey)
{
    const QByteArray plain(300, 'z');
    const QByteArray cipher = rsaPrivateEncryptWithKeyFile(plain, kPrivateKeyFile);
    ASSERT_FALSE(cipher.isEmpty());
    EXPECT_EQ(cipher.size(), base64Length(2 * kModulusBytes));
    EXPECT_EQ(rsaPublicDecryptWithKeyFile(cipher, VqRSA::sharedInstance()->publicKeyPath()), plain);
}

TEST(RsaPasswordTest, MissingOrUnusableKeysAnswerNull)
{
    QTemporaryDir dir;
    const QString notAKey = dir.filePath(QStringLiteral("not_a_key.pem"));
    QFile file(notAKey);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The PEM markers are right but the body is not, so the failure comes from parsing the key and
    // not from finding the file.
    file.write("-----BEGIN PUBLIC KEY-----\nnonsense\n-----END PUBLIC KEY-----\n");
    file.close();

    EXPECT_TRUE(rsaPublicEncryptWithKeyFile("abc", notAKey).isNull());
    EXPECT_TRUE(rsaPublicEncryptWithKeyFile("abc", dir.filePath(QStringLiteral("absent.pem"))).isNull());
    // A public key file holds no private key.
    EXPECT_TRUE(rsaPrivateEncryptWithKeyFile("abc", VqRSA::sharedInstance()->publicKeyPath()).isNull());

    VqRSA rsa;
    rsa.setPublicKey(QStringLiteral("absent.pem"));
    EXPECT_TRUE(rsa.publicEncrypt(QStringLiteral("abc")).isNull());
    EXPECT_TRUE(VqRSA::sharedInstance()->publicEncrypt(QString()).isNull());
    // No private key path is set, so both private operations answer null.
    EXPECT_TRUE(VqRSA::sharedInstance()->privateDecrypt(QStringLiteral("abc")).isNull());
    EXPECT_TRUE(VqRSA::sharedInstance()->privateEncrypt(QStringLiteral("abc")).isNull());
}

TEST(RsaPasswordTest, DamagedCipherTextAnswersNull)
{
    const QByteArray cipher = VqRSA::sharedInstance()->publicEncrypt(QStringLiteral("secret")).toLatin1();
    // The damage is done to the decoded bytes, which are then encoded again, so those rows are
    // well-formed Base64 and fail later.
    const QByteArray blocks = QByteArray::fromBase64(cipher);
    const QByteArray rows[] = {
        QByteArray("abcde"),                      // not Base64 of whole groups
        blocks.left(kModulusBytes - 1).toBase64(), // not a whole block
        QByteArray(kModulusBytes, '\x01').toBase64(), // a block no key made
    };
    for (const QByteArray &row : rows)
        EXPECT_TRUE(rsaPrivateDecryptWithKeyFile(row, kPrivateKeyFile).isNull()) << row.left(16).constData();
}

TEST(RsaPasswordTest, Base64FollowsTheStandard)
{
    // Lengths 0 to 6 cover each remainder of division by three. The last input ends in a zero byte
    // and needs its length given.
    const QByteArray inputs[] = {"", "f", "fo", "foo", "foob", "fooba", "foobar", QByteArray("\xff\xfe\x00", 3)};
    for (const QByteArray &input : inputs) {
        const QByteArray text = base64EncodeBytes(input);
        // Encoding nothing is a success, so the result is empty but not null.
        EXPECT_FALSE(text.isNull());
        EXPECT_EQ(text, input.toBase64()) << input.constData();
        EXPECT_EQ(text.size(), 4 * ((input.size() + 2) / 3));
        EXPECT_EQ(base64DecodeBytes(text), input) << text.constData();
    }
    EXPECT_EQ(base64EncodeBytes("foob"), QByteArray("Zm9vYg=="));
}

TEST(RsaPasswordTest, Base64DecodingRejectsMalformedText)
{
    // In order: an incomplete group, a line break, padding inside a group, too much padding, a
    // character outside the alphabet, and padding at the start.
    const QByteArray rows[] = {"Zm9vY", "Zm9v\nYg==", "Zm=v", "A===", "Zm9v!mFy", "=m9v"};
    for (const QByteArray &row : rows)
        EXPECT_TRUE(base64DecodeBytes(row).isNull()) << row.constData();
    EXPECT_EQ(base64DecodeBytes("Zm8="), QByteArray("fo"));
}

} // namespace
