/*
 * Sends pictures to the storage service and links or deletes the stored files through the gateway.
 * requestStorageAddress has to succeed first, because requestUpLoadImage takes its target from
 * TVXSingleEntity and refuses one that isConfiguredStorageAddress does not accept. The fileCode in
 * an upload's reply is what requestConnectBillWithImageFileCode then attaches to a bill. The array
 * upload runs the single upload several times over and gathers the answers in one shared record.
 */
#include "RQAttachmentRequest.h"

#include "RQHTTPManager.h"
#include "RequestCommomData.h"
#include "TVXSingleEntity.h"

#include <QDateTime>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <memory>

namespace {

const QString kStorageFailedMessage = QStringLiteral("影像系统异常");

// Reports a refusal from the event loop, so the caller's block runs after the request method has
// returned, much as a network answer would.
void attachmentFailLater(const QObject *context, RQAttachmentRequest::UploadBlock block, const QString &message)
{
    QPointer<const QObject> guard(context);
    // A null guard could mean that no context was given or that it has been destroyed; this flag
    // tells the two apart, and only the second silences the block.
    const bool hasContext = context != nullptr;
    QTimer::singleShot(0, RQHTTPManager::shareManager(), [guard, hasContext, block = std::move(block), message] {
        if ((hasContext && !guard) || !block)
            return;
        block(false, UploadImageResponseData(), RQError::errorWithErrorInf(message));
    });
}

// Without a scheme QUrl would read the host as part of the path, so one is put in front:
// "Host/app" yields "host".
QString attachmentHostOf(const QString &address)
{
    return QUrl(address.contains(QLatin1String("://")) ? address : QStringLiteral("http://") + address).host().toLower();
}

} // namespace

bool RQAttachmentRequest::isConfiguredStorageAddress(const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    // The empty host is refused before the comparison below, because an unset service address also
    // yields an empty host and the two would match.
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))
        return false;
    const RequestCommomData *settings = RequestCommomData::share();
    const QString host = url.host().toLower();
    // The whole host must be equal, ignoring case; port and path play no part.
    return host == attachmentHostOf(settings->serviceGatewayURL) || host == attachmentHostOf(settings->serviceDvmobileURL);
}

// The address is stored before the block runs, so the block may start an upload straight away. A
// failed request leaves the earlier address in place. True means the request succeeded, not that
// an address came with it.
RQHTTPTask *RQAttachmentRequest::requestStorageAddress(const QObject *context, std::function<void(bool known)> block)
{
    return RQHTTPManager::postURL(QStringLiteral("getUploadStorageURLApp"), QVariantMap(), context,
                                  [block](bool success, const ResponseData &response, const RQError &) {
                                      // A reply without an address leaves none: an upload to it is refused
                                      // later rather than sent to the address of an earlier reply.
                                      if (success)
                                          TVXSingleEntity::share().setStorageUrlString(
                                              response.rspData.isString() ? response.rspData.toString() : QString());
                                      if (block)
                                          block(success);
                                  });
}

// Returns null in both cases where nothing is sent, but they differ in timing: a null picture is
// answered inside this call, a refused address later from the event loop. Callers must be ready
// for the block to run before they have the return value.
RQHTTPTask *RQAttachmentRequest::requestUpLoadImage(const QImage &image, const QObject *context, UploadBlock block,
                                                   ProgressBlock progress)
{
    if (image.isNull()) {
        if (block)
            block(false, UploadImageResponseData(), RQError::errorWithErrorInf(QStringLiteral("传入参数错误")));
        return nullptr;
    }
    const QString address = TVXSingleEntity::share().storageUrlString();
    if (!isConfiguredStorageAddress(address)) {
        attachmentFailLater(context, std::move(block), kStorageFailedMessage);
        return nullptr;
    }
    // Stays empty when the caller wants no progress. Otherwise fractions are cut off, so 42.9 is
    // reported as 42.
    RQHTTPManager::ProgressBlock percent;
    if (progress)
        percent = [progress](double value) { progress(int(value)); };
    return RQHTTPManager::postAbsoluteURL(
        address, image, context,
        [block](bool success, const ResponseData &response, const RQError &error) {
            if (!block)
                return;
            // The record carries whatever the reply holds, a refusal's too (empty without one).
            UploadImageResponseData reply;
            if (response.rspData.isObject())
                reply.mapJsonDictionary(response.rspData.toObject());
            // A refused upload stored nothing, whatever code its reply names.
            if (!success)
                reply.fileCode.clear();
            // A reply that names no stored file cannot be listed with the bill.
            if (success && !reply.isUploadSuccess()) {
                // The request itself succeeded here, so its own error would not explain the
                // failure; the storage message takes its place.
                block(false, reply, RQError::errorWithErrorInf(kStorageFailedMessage));
                return;
            }
            block(success, reply, error);
        },
        percent);
}

void RQAttachmentRequest::requestUpLoadImageArray(const QList<QImage> &images, const QObject *context, ArrayBlock block,
                                                  ArrayProgressBlock progress)
{
    if (images.isEmpty()) {
        if (block)
            block(false, {}, RQError::errorWithErrorInf(QStringLiteral("传入参数错误")));
        return;
    }
    // One picture takes the plain upload, so its error is passed on as it is instead of a text
    // with counts.
    if (images.size() == 1) {
        requestUpLoadImage(images.first(), context, [block](bool success, const UploadImageResponseData &reply, const RQError &error) {
            if (block)
                block(success, {reply}, error);
        });
        return;
    }
    // The state of one array upload, shared by its callbacks. next is the position of the next
    // picture to start, outstanding counts those started but not answered, and the run ends when
    // answered reaches the number of pictures.
    struct ArrayRun
    {
        QList<QImage> images;
        QList<UploadImageResponseData> replies;
        int next = 0;
        int answered = 0;
        int successes = 0;
        int outstanding = 0;
        ArrayBlock block;
        ArrayProgressBlock progress;
        QPointer<const QObject> context;
        bool hasContext = false;
        std::function<void()> startNext;
    };
    auto run = std::make_shared<ArrayRun>();
    run->images = images;
    run->block = std::move(block);
    run->progress = std::move(progress);
    run->context = context;
    run->hasContext = context != nullptr;
    // startNext is stored inside the run, so a strong pointer in it would keep the run alive
    // forever. The upload callbacks hold the strong references instead, and the run lives as long
    // as one of them does.
    std::weak_ptr<ArrayRun> weak = run;
    run->startNext = [weak] {
        auto self = weak.lock();
        if (!self)
            return;
        // With five pictures, 0, 1 and 2 start at once; the first answer lowers outstanding to 2
        // and lets picture 3 start, the next one picture 4.
        while (self->outstanding < kArrayUploadsOutstanding && self->next < self->images.size()) {
            // Both counters move before the upload starts, because a null picture is answered
            // inside the call and re-enters startNext, which must not pick the same picture again.
            const int tag = self->next++;
            ++self->outstanding;
            ProgressBlock percent;
            if (self->progress)
                percent = [self, tag](int value) { self->progress(value, tag); };
            requestUpLoadImage(self->images.at(tag), self->context,
                               [self](bool success, const UploadImageResponseData &reply, const RQError &) {
                                   --self->outstanding;
                                   ++self->answered;
                                   // Replies are listed as they arrive.
                                   self->replies.append(reply);
                                   if (success)
                                       ++self->successes;
                                   // Failures count as answers too, so one refused picture does
                                   // not keep the run from finishing. With five pictures and two
                                   // failures the text reads "图片上传成功3张 失败2张" and the result is
                                   // still a success.
                                   if (self->answered == self->images.size()) {
                                       const int failures = self->answered - self->successes;
                                       const QString message = failures == 0
                                           ? QStringLiteral("图片上传成功")
                                           : QStringLiteral("图片上传成功%1张 失败%2张").arg(self->successes).arg(failures);
                                       // The block is moved out of the run before it is called, so
                                       // the run no longer holds what the block captured.
                                       ArrayBlock done = std::move(self->block);
                                       self->startNext = nullptr;
                                       if (done && (!self->hasContext || self->context))
                                           done(self->successes > 0, self->replies, RQError::errorWithErrorInf(message));
                                       return;
                                   }
                                   self->startNext();
                               },
                               percent);
        }
    };
    run->startNext();
}

RQHTTPTask *RQAttachmentRequest::requestConnectBillWithImageFileCode(const QString &fileCode, const QString &fileSize,
                                                                     const QString &billNumber, const QString &fileIndex,
                                                                     const QObject *context, RQHTTPTask::ResponseBlock block)
{
    QVariantMap parameters;
    // A null value leaves its key out of the request, while an empty but non-null string is still
    // sent.
    auto put = [&parameters](const char *key, const QString &value) {
        if (!value.isNull())
            parameters.insert(QLatin1String(key), value);
    };
    put("fileCode", fileCode);
    put("fileSize", fileSize);
    put("busType", QStringLiteral("000"));
    put("busId", billNumber);
    put("fileType", QStringLiteral("image/jpeg"));
    put("fileIndex", fileIndex);
    // The name is the current time in seconds with three decimals: 1500 ms would give "1.500".
    put("name", QString::number(double(QDateTime::currentMSecsSinceEpoch()) / 1000.0, 'f', 3));
    return RQHTTPManager::postURL(QStringLiteral("saveAttachmentInfoApp"), parameters, context, std::move(block));
}

RQHTTPTask *RQAttachmentRequest::requestDeleteAttachmentWithIdS(const QStringList &ids, const QString &billNumber,
                                                                const QObject *context, RQHTTPTask::ResponseBlock block)
{
    // The ids travel as one comma-separated string: "a" and "b" are sent as "a,b".
    QVariantMap parameters{{QStringLiteral("fileCode"), ids.join(QLatin1Char(','))}};
    if (!billNumber.isNull())
        parameters.insert(QStringLiteral("busId"), billNumber);
    return RQHTTPManager::postURL(QStringLiteral("deleteAttachmentInfoApp"), parameters, context, std::move(block));
}
