#pragma once

#include "RQHTTPTask.h"
#include "UploadImageResponseData.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <functional>

// The requests that bring a bill's images to the storage service and link or unlink them: the
// storage upload of one picture or several, "saveAttachmentInfoApp" and "deleteAttachmentInfoApp".
class RQAttachmentRequest
{
public:
    using UploadBlock = std::function<void(bool success, const UploadImageResponseData &reply, const RQError &error)>;
    using ArrayBlock = std::function<void(bool success, const QList<UploadImageResponseData> &replies, const RQError &error)>;
    // Whole percent, 0 … 100.
    using ProgressBlock = std::function<void(int percent)>;
    using ArrayProgressBlock = std::function<void(int percent, int tag)>;

    // Uploads to the storage address of TVXSingleEntity. No picture: "传入参数错误" at once; an
    // address that is empty or not on the configured environment's hosts: "影像系统异常" without
    // sending anything. The reply record's isUploadSuccess follows the service's code.
    static RQHTTPTask *requestUpLoadImage(const QImage &image, const QObject *context, UploadBlock block,
                                          ProgressBlock progress = {});
    // Uploads several pictures, at most three outstanding; each reply sits at its picture's
    // position. Succeeds when at least one did; the error's text counts successes and failures.
    // Every upload ends by the request road's time limit, so the whole array does too.
    static void requestUpLoadImageArray(const QList<QImage> &images, const QObject *context, ArrayBlock block,
                                        ArrayProgressBlock progress = {});

    // Whether the address is on a host of the environment in use (gateway or mobile service).
    static bool isConfiguredStorageAddress(const QString &address);
    // Asks the gateway for the storage address ("getUploadStorageURLApp") and keeps it in
    // TVXSingleEntity for the run; `block` gets false when the request fails. A reply that names
    // no address leaves none, and uploads are then refused.
    static RQHTTPTask *requestStorageAddress(const QObject *context, std::function<void(bool answered)> block);

    // Links an uploaded bill image ("busType" "000").
    static RQHTTPTask *requestConnectBillWithImageFileCode(const QString &fileCode, const QString &fileSize,
                                                           const QString &billNumber, const QString &fileIndex,
                                                           const QObject *context, RQHTTPTask::ResponseBlock block);
    // Deletes the attachments with the ids of a bill.
    static RQHTTPTask *requestDeleteAttachmentWithIdS(const QStringList &ids, const QString &billNumber,
                                                      const QObject *context, RQHTTPTask::ResponseBlock block);

    // The most uploads the array upload keeps outstanding.
    static constexpr int kArrayUploadsOutstanding = 3;
};
