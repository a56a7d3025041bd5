// The storage service: multipart upload of "qdr_storage_file" and its {"code","msg","data"} reply.
#include "DemoBackend.h"
#include "DemoEnvelope.h"
#include "DemoTestClient.h"

#include <QBuffer>
#include <QJsonArray>
#include <QImage>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// gtest builds a new fixture object for each TEST_F, so a test starts with its own listening
// backend, an empty store and a fresh session. That is why the tests can compare stored files and
// request counts with exact numbers.
class DemoUploadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed ASSERT here leaves SetUp at once and gtest then skips the test body, so no test
        // runs against a backend that is not listening.
        ASSERT_TRUE(backend.listen()) << qPrintable(backend.errorString());
        // The sign-in is a direct call on the backend, not a request over the network, so it does
        // not show up in the request counts.
        token = backend.signIn(QStringLiteral("demo")).value(QLatin1String("accesstoken")).toString();
    }
    QString uploadUrl() const { return backend.storageUploadUrl(token); }

    // Encodes a square picture of the given side in memory. The pixel pattern changes sharply from
    // point to point, which JPEG compresses badly, so the side is a handle on the upload size.
    static QByteArray jpeg(int side)
    {
        QImage image(side, side, QImage::Format_RGB32);
        // Each channel wraps at 256: the pixel x=40, y=20 gets red 280 % 256 = 24, green 260 % 256
        // = 4 and blue 40 ^ 20 = 60.
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                image.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, (x ^ y) % 256));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // A buffer has no file name to take the format from, so it must be named here. Quality 100
        // keeps the output large.
        image.save(&buffer, "JPEG", 100);
        return bytes;
    }

    // The client is built from the backend, so the backend has to be declared first. Destruction
    // runs the other way round, and the client goes before the backend it refers to.
    DemoBackend backend;
    DemoTestClient client{backend};
    QString token;
};

TEST_F(DemoUploadTest, UploadStoresTheFileAndAnswersItsCode)
{
    const QByteArray image = jpeg(600); // big enough to arrive in several reads
    // Guards the premise of the test: were the encoder to produce a small file, the upload might
    // fit in one read and the byte comparison below would prove less.
    ASSERT_GT(image.size(), 100 * 1024);
    const auto result = client.upload(uploadUrl(), image);
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.status, 200);
    const QJsonObject reply = result.json();
    // The code is a JSON string. Were the service to send the number 0, toString() would give an
    // empty string and this would fail.
    EXPECT_EQ(reply.value(QLatin1String("code")).toString(), QStringLiteral("0"));
    EXPECT_FALSE(reply.value(QLatin1String("msg")).toString().isEmpty());
    const QJsonObject data = reply.value(QLatin1String("data")).toObject();
    const QString code = data.value(QLatin1String("fileCode")).toString();
    EXPECT_FALSE(code.isEmpty());
    EXPECT_FALSE(data.value(QLatin1String("fileUrl")).toString().isEmpty());

    // An ASSERT and not an EXPECT, because first() on an empty list is undefined behaviour.
    ASSERT_EQ(backend.storedFiles().size(), 1);
    const DemoBackend::StoredFile stored = backend.storedFiles().first();
    EXPECT_EQ(stored.code, code);
    EXPECT_EQ(stored.fileName, QStringLiteral("iOS.jpeg"));
    EXPECT_EQ(stored.contentType, QByteArray("image/jpeg"));
    // Compares whole contents, so a chunk lost, repeated or swapped while the body was put
    // together shows up even when the size is right.
    EXPECT_EQ(stored.data, image);

    const DemoRequestRecord record = backend.lastRequest(DemoBackend::StorageUploadAction);
    // part() answers a pointer that is null for a missing part. The test has to stop here, since
    // the next line dereferences it.
    ASSERT_NE(record.part(QStringLiteral("qdr_storage_file")), nullptr);
    EXPECT_EQ(record.part(QStringLiteral("qdr_storage_file"))->data.size(), image.size());
    EXPECT_EQ(record.rspCode, QStringLiteral("0"));

    // The address from the reply is fetched exactly as handed out, with no token added, and must
    // give back the same bytes.
    const auto download = client.get(data.value(QLatin1String("fileUrl")).toString());
    EXPECT_EQ(download.status, 200);
    EXPECT_EQ(download.body, image);
    EXPECT_EQ(client.get(backend.baseUrl() + QStringLiteral("/storage/files/NOPE")).status, 404);
}

TEST_F(DemoUploadTest, UploadWithoutTheFilePartIsRefused)
{
    // The third argument replaces the name of the multipart field. The refusal is carried by
    // "code" in the body while the HTTP status stays 200, so a client that looks at the status
    // alone would miss it.
    const auto result = client.upload(uploadUrl(), "abc", QStringLiteral("other_field"));
    EXPECT_EQ(result.status, 200);
    EXPECT_NE(result.json().value(QLatin1String("code")).toString(), QStringLiteral("0"));
    EXPECT_TRUE(backend.storedFiles().isEmpty());
}

TEST_F(DemoUploadTest, UploadsCanBeScriptedAndFaulted)
{
    // The last argument is how many requests the script covers. With 1 it is used up by the next
    // upload, which leaves the fault below to meet the second upload and the third to be handled
    // normally.
    backend.scriptReply(DemoBackend::StorageUploadAction, DemoEnvelope::storage(QStringLiteral("500"), QStringLiteral("failed")), 1);
    const auto refused = client.upload(uploadUrl(), "x");
    EXPECT_EQ(refused.json().value(QLatin1String("code")).toString(), QStringLiteral("500"));
    EXPECT_EQ(backend.lastRequest().rspCode, QStringLiteral("500"));

    backend.injectFault(DemoBackend::StorageUploadAction, DemoFault::closeWithoutReply(), 1);
    EXPECT_EQ(client.upload(uploadUrl(), jpeg(300)).error, QNetworkReply::RemoteHostClosedError);

    EXPECT_EQ(client.upload(uploadUrl(), "x").json().value(QLatin1String("code")).toString(), QStringLiteral("0"));
    // Three uploads were sent and one file is held: neither the scripted reply nor the dropped
    // connection stored anything.
    EXPECT_EQ(backend.storedFiles().size(), 1);
}

TEST_F(DemoUploadTest, UploadsAndPicturesNeedALiveSession)
{
    // Signing in again does not end earlier sessions of the same login: the fixture's token is
    // still accepted as the "live" row after four more sign-ins.
    const QString invalid = backend.signIn(QStringLiteral("demo")).value(QLatin1String("accesstoken")).toString();
    backend.invalidateSession(invalid);
    const QString ended = backend.signIn(QStringLiteral("demo")).value(QLatin1String("accesstoken")).toString();
    backend.endSession(ended);
    const QString expired = backend.signIn(QStringLiteral("demo")).value(QLatin1String("accesstoken")).toString();
    backend.expireSession(expired);
    // An address handed out before a renewal goes on working for the renewed session.
    const QString renewed = backend.signIn(QStringLiteral("demo")).value(QLatin1String("accesstoken")).toString();
    // Expired in the same way as the token before it. What sets the two apart is the post below,
    // sent with the account set: it is answered AK3333, and from then on this token is accepted
    // again while the other is not.
    backend.expireSession(renewed);
    client.setAccount(QStringLiteral("demo"), QStringLiteral("demo123"));
    client.setAccessToken(renewed);
    ASSERT_EQ(client.post(QStringLiteral("getUserBusiessInfo"), {}, true).rspCode(), QStringLiteral("AK3333"));

    const struct {
        const char *name;
        QString token;
        bool accepted;
    } rows[] = {{"live", token, true},           {"renewed", renewed, true}, {"none", QString(), false},
                {"unknown", QStringLiteral("0123456789abcdef"), false}, {"invalid", invalid, false},
                {"ended", ended, false},         {"expired", expired, false}};
    for (const auto &row : rows) {
        const DemoTestClient::Result upload = client.upload(backend.storageUploadUrl(row.token), jpeg(20));
        // The two routes refuse differently: an upload says 403 in the "code" of its JSON, a
        // picture request in the HTTP status itself.
        EXPECT_EQ(upload.json().value(QLatin1String("code")).toString(), row.accepted ? QStringLiteral("0") : QStringLiteral("403"))
            << row.name;
        const DemoTestClient::Result picture =
            client.get(backend.baseUrl() + QStringLiteral("/storage/image?fileCode=photo-5&token=") + row.token);
        EXPECT_EQ(picture.status, row.accepted ? 200 : 403) << row.name;
    }
    // One file for each of the two accepted rows, "live" and "renewed".
    EXPECT_EQ(backend.storedFiles().size(), 2);
    // Refused uploads count as requests too, so all seven rows are here. The picture requests and
    // the earlier post belong to other actions.
    EXPECT_EQ(backend.requestCount(DemoBackend::StorageUploadAction), 7);
}

TEST_F(DemoUploadTest, AStoredFileIsReadByItsCodeAndOnlyByTheUploadersCorporation)
{
    const auto upload = [&](const QString &sessionToken) {
        return client.upload(backend.storageUploadUrl(sessionToken), jpeg(30)).json().value(QLatin1String("data")).toObject();
    };
    // Both uploads send identical bytes in the same session, so the differing codes below show
    // that a code is not derived from the content or the uploader.
    const QJsonObject first = upload(token);
    const QJsonObject second = upload(token);
    const QString code = first.value(QLatin1String("fileCode")).toString();
    // Codes no one finds by counting.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^TVXF[0-9A-F]{32}$")).match(code).hasMatch()) << code.toStdString();
    EXPECT_NE(second.value(QLatin1String("fileCode")).toString(), code);
    EXPECT_EQ(backend.storedFiles().first().corpId, QStringLiteral("TVX-C001"));

    const QString url = first.value(QLatin1String("fileUrl")).toString();
    // The same login signs in to either corporation, so the differing answers below hang on the
    // corporation of the session and not on the user.
    const QString sameCorporation = backend.signIn(QStringLiteral("twocorp"), QStringLiteral("TVX-C001")).value(QLatin1String("accesstoken")).toString();
    const QString otherCorporation = backend.signIn(QStringLiteral("twocorp"), QStringLiteral("TVX-C002")).value(QLatin1String("accesstoken")).toString();
    // An address without a token is served, but a token that is present must belong to a session
    // of the uploader's corporation. The last row's code has eight digits after its prefix instead
    // of 32, so it cannot match a generated one.
    const struct {
        const char *name;
        QString address;
        int status;
    } rows[] = {
        {"the image loader's address, as handed out", url, 200},
        {"with the uploader's session", url + QStringLiteral("?token=") + token, 200},
        {"with a colleague's session", url + QStringLiteral("?token=") + sameCorporation, 200},
        {"with a session of another corporation", url + QStringLiteral("?token=") + otherCorporation, 403},
        {"with a token of no session", url + QStringLiteral("?token=0123456789abcdef"), 403},
        {"another code", backend.baseUrl() + DemoBackend::StorageFilesPath + QStringLiteral("TVXF00000001"), 404},
    };
    for (const auto &row : rows)
        EXPECT_EQ(client.get(row.address).status, row.status) << row.name;
}

TEST(DemoStorageLimits, StoredFilesAndTheRequestLogKeepTheirNewestWithinTheirLimits)
{
    // The limits go in through the constructor, so this test builds its own backend instead of
    // using the fixture.
    DemoBackendConfig config;
    config.port = 0;
    config.storageLimitBytes = 1024 * 1024;
    config.requestLogLimitBytes = 1024 * 1024;
    DemoBackend backend(config);
    ASSERT_TRUE(backend.listen()) << qPrintable(backend.errorString());
    DemoTestClient client(backend);
    const QString address = backend.storageUploadUrl(backend.signIn(QStringLiteral("demo")).value(QLatin1String("accesstoken")).toString());
    QStringList codes;
    for (int i = 0; i < 12; ++i) {
        // Three files of 307200 bytes make 921600 and fit in the limit of 1048576; a fourth would
        // make 1228800. So three of the twelve remain.
        const QByteArray file(300 * 1024, char('a' + i));
        codes.append(client.upload(address, file).json().value(QLatin1String("data")).toObject().value(QLatin1String("fileCode")).toString());
    }
    const QList<DemoBackend::StoredFile> stored = backend.storedFiles();
    qint64 storedBytes = 0;
    for (const DemoBackend::StoredFile &file : stored)
        storedBytes += file.data.size();
    EXPECT_LE(storedBytes, config.storageLimitBytes);
    ASSERT_EQ(stored.size(), 3);
    EXPECT_EQ(stored.last().code, codes.last());
    // The oldest file was dropped to make room, and its code now answers like one that never
    // existed.
    EXPECT_EQ(client.get(backend.baseUrl() + DemoBackend::StorageFilesPath + codes.first()).status, 404);
    EXPECT_EQ(client.get(backend.baseUrl() + DemoBackend::StorageFilesPath + codes.last()).status, 200);

    qint64 loggedBytes = 0;
    for (const DemoRequestRecord &record : backend.requests())
        loggedBytes += record.approximateBytes();
    EXPECT_LE(loggedBytes, config.requestLogLimitBytes);
    EXPECT_EQ(backend.lastRequest().path, DemoBackend::StorageFilesPath + codes.last());
    // The counts stay exact when records go.
    EXPECT_EQ(backend.requestCount(DemoBackend::StorageUploadAction), 12);
    // Twelve uploads and the two downloads above.
    EXPECT_EQ(backend.requestCount(), 14);
}

// One attachment action serves two desks: the profile photo (busType "002") and bill files.
TEST_F(DemoUploadTest, AttachmentInfoGoesToTheDeskOfItsKind)
{
    // Actions sent with post() take the session from the client, whereas an upload carries its
    // token in the address.
    client.setAccessToken(token);
    const QString code = client.upload(uploadUrl(), jpeg(40)).json()
                             .value(QLatin1String("data")).toObject().value(QLatin1String("fileCode")).toString();
    ASSERT_FALSE(code.isEmpty());

    const auto photo = client.post(QStringLiteral("saveAttachmentInfoApp"),
                                   {{QStringLiteral("fileCode"), code}, {QStringLiteral("busType"), QStringLiteral("002")}});
    EXPECT_EQ(photo.rspCode(), DemoEnvelope::Success);
    EXPECT_EQ(photo.json().value(QLatin1String("rspMsg")).toString(), QStringLiteral("头像上传成功"));

    // The same stored file is sent again with another busType. The reply now echoes the busId of
    // the bill, where the first one spoke of the profile photo.
    const auto billFile = client.post(QStringLiteral("saveAttachmentInfoApp"),
                                      {{QStringLiteral("fileCode"), code}, {QStringLiteral("busType"), QStringLiteral("001")},
                                       {QStringLiteral("busId"), QStringLiteral("DM100001")}});
    EXPECT_EQ(billFile.rspCode(), DemoEnvelope::Success);
    EXPECT_EQ(billFile.rspData().value(QLatin1String("busId")).toString(), QStringLiteral("DM100001"));
}

// One option action answers both the invoice types of a bill and the reasons of a return.
TEST_F(DemoUploadTest, ReturnReasonsComeFromTheOptionAction)
{
    client.setAccessToken(backend.signIn(QStringLiteral("demo")).value(QLatin1String("accesstoken")).toString());
    const auto reasons = client.post(QStringLiteral("qryCoditionSelection"),
                                     {{QStringLiteral("type"), QStringLiteral("OBJ")}, {QStringLiteral("value"), QStringLiteral("单据退回原因")}});
    ASSERT_EQ(reasons.rspCode(), DemoEnvelope::Success);
    // Checks the value as the backend recorded it, so the Chinese text is known to have survived
    // the form encoding before the answer is judged.
    ASSERT_EQ(backend.lastRequest(QStringLiteral("qryCoditionSelection")).field(QStringLiteral("value")), QStringLiteral("单据退回原因"));
    // rspData is an array for this action, so it is read from the whole reply and not through the
    // rspData() helper, whose result the other tests use as an object.
    const QJsonArray rows = reasons.json().value(QLatin1String("rspData")).toArray();
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows.first().toObject().value(QLatin1String("label")).toString(), QStringLiteral("金额有误"));
}

} // namespace
