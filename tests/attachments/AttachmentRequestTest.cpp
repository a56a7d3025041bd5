#include "DemoBackend.h"
#include "DemoEnvelope.h"
#include "DemoFault.h"
#include "DemoSession.h"
#include "RQAttachmentRequest.h"
#include "TVXSingleEntity.h"
#include "TestSupport.h"

#include <QImage>
#include <gtest/gtest.h>
#include <optional>

using tvx::test::waitUntil;

namespace {

QImage requestTestPicture()
{
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    return picture;
}

struct RequestTestUpload
{
    bool done = false;
    bool success = false;
    UploadImageResponseData reply;
    QString message;
};

RequestTestUpload requestTestUpload(const QImage &picture)
{
    RequestTestUpload upload;
    RQAttachmentRequest::requestUpLoadImage(picture, nullptr,
                                            [&upload](bool success, const UploadImageResponseData &reply, const RQError &error) {
                                                upload.done = true;
                                                upload.success = success;
                                                upload.reply = reply;
                                                upload.message = error.domain();
                                            });
    EXPECT_TRUE(waitUntil([&upload] { return upload.done; }));
    return upload;
}

} // namespace

TEST(AttachmentRequest, PhotosGoOnlyToAStorageAddressOfTheEnvironmentInUse)
{
    DemoSession session;
    ASSERT_TRUE(session.isListening());
    session.signIn();

    bool immediate = false;
    RQAttachmentRequest::requestUpLoadImage(QImage(), nullptr, [&immediate](bool success, const UploadImageResponseData &, const RQError &error) {
        immediate = !success && error.domain() == QStringLiteral("传入参数错误");
    });
    EXPECT_TRUE(immediate);

    for (const QString &address : {QString(), QStringLiteral("http://203.0.113.5/storage/upload"),
                                   QStringLiteral("file:///tmp/upload"), QStringLiteral("storage/upload")}) {
        TVXSingleEntity::share().setStorageUrlString(address);
        const RequestTestUpload refused = requestTestUpload(requestTestPicture());
        EXPECT_FALSE(refused.success) << address.toStdString();
        EXPECT_EQ(refused.message, "影像系统异常");
    }
    EXPECT_EQ(session.backend().requestCount(DemoBackend::StorageUploadAction), 0);

    TVXSingleEntity::share().setStorageUrlString(session.backend().storageUploadUrl(DemoSession::currentToken()));
    const RequestTestUpload stored = requestTestUpload(requestTestPicture());
    EXPECT_TRUE(stored.success);
    EXPECT_TRUE(stored.reply.isUploadSuccess());
    EXPECT_TRUE(stored.reply.fileUrl.startsWith(QLatin1String("http://127.0.0.1")));

    session.backend().scriptReply(DemoBackend::StorageUploadAction,
                                  QJsonObject{{QStringLiteral("code"), QStringLiteral("1")}, {QStringLiteral("msg"), QStringLiteral("存储已满")}}, 1);
    const RequestTestUpload refusedByService = requestTestUpload(requestTestPicture());
    EXPECT_FALSE(refusedByService.success);
    EXPECT_FALSE(refusedByService.reply.isUploadSuccess());
    TVXSingleEntity::share().setStorageUrlString(QString());
}

TEST(AttachmentRequest, TheStorageAddressIsWhatAnAnsweredReplyNamesEvenNone)
{
    DemoSession session;
    ASSERT_TRUE(session.isListening());
    session.signIn();
    const QString action = QStringLiteral("getUploadStorageURLApp");
    const QString address = session.backend().storageUploadUrl(DemoSession::currentToken());
    const struct
    {
        const char *name;
        std::optional<QJsonObject> reply; // the back end's own answer when none
        bool answered;
        QString storage;
    } cases[] = {
        {"an address", std::nullopt, true, address},
        // The screens go on to their photo sheet; an upload to no address is refused there.
        {"no address", DemoEnvelope::success(), true, QString()},
        {"the address again", std::nullopt, true, address},
        {"a refusal keeps the last address", DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("参数错误")), false, address},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.reply)
            session.backend().scriptReply(action, *c.reply, 1);
        std::optional<bool> answer;
        RQAttachmentRequest::requestStorageAddress(nullptr, [&answer](bool answered) { answer = answered; });
        ASSERT_TRUE(waitUntil([&answer] { return answer.has_value(); }));
        EXPECT_EQ(*answer, c.answered);
        EXPECT_EQ(TVXSingleEntity::share().storageUrlString(), c.storage);
    }
    TVXSingleEntity::share().setStorageUrlString(QString());
}

TEST(AttachmentRequest, AnArrayUploadReportsEachPicturesOwnResult)
{
    DemoSession session;
    ASSERT_TRUE(session.isListening());
    session.signIn();
    TVXSingleEntity::share().setStorageUrlString(session.backend().storageUploadUrl(DemoSession::currentToken()));
    session.backend().injectFault(DemoBackend::StorageUploadAction, DemoFault::httpError(), 2);

    QList<QImage> pictures;
    for (int i = 0; i < 5; ++i)
        pictures.append(requestTestPicture());
    std::optional<std::tuple<bool, QList<UploadImageResponseData>, QString>> result;
    RQAttachmentRequest::requestUpLoadImageArray(pictures, nullptr,
                                                 [&result](bool success, const QList<UploadImageResponseData> &replies, const RQError &error) {
                                                     result = std::make_tuple(success, replies, error.domain());
                                                 });
    ASSERT_TRUE(waitUntil([&result] { return result.has_value(); }));
    const auto &[success, replies, message] = *result;
    EXPECT_TRUE(success);
    ASSERT_EQ(replies.size(), 5);
    EXPECT_EQ(message, "图片上传成功3张 失败2张");
    int stored = 0;
    for (const UploadImageResponseData &reply : replies)
        stored += reply.isUploadSuccess() ? 1 : 0;
    EXPECT_EQ(stored, 3);
    TVXSingleEntity::share().setStorageUrlString(QString());
}

TEST(AttachmentRequest, AttachmentActionsSendTheirForms)
{
    DemoSession session;
    ASSERT_TRUE(session.isListening());
    session.signIn();
    int done = 0;
    auto count = [&done](bool, const ResponseData &, const RQError &) { ++done; };
    RQAttachmentRequest::requestDeleteAttachmentWithIdS({QStringLiteral("S2"), QStringLiteral("S1")}, QStringLiteral("BX9"), nullptr, count);
    RQAttachmentRequest::requestConnectBillWithImageFileCode(QStringLiteral("TVXF1"), QString(), QStringLiteral("BX9"),
                                                             QStringLiteral("3"), nullptr, count);
    ASSERT_TRUE(waitUntil([&done] { return done == 2; }));
    EXPECT_EQ(session.backend().lastRequest(QStringLiteral("deleteAttachmentInfoApp")).field(QStringLiteral("fileCode")), "S2,S1");
    const DemoRequestRecord link = session.backend().lastRequest(QStringLiteral("saveAttachmentInfoApp"));
    EXPECT_EQ(link.field(QStringLiteral("busType")), "000");
    EXPECT_EQ(link.field(QStringLiteral("fileType")), "image/jpeg");
    EXPECT_EQ(link.field(QStringLiteral("fileIndex")), "3");
    EXPECT_FALSE(link.hasField(QStringLiteral("fileSize")));
}
