#pragma once

#include "AttachUploadInformation.h"
#include "RQAttachmentRequest.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QVariantMap>

// The process-wide uploader that the staged upload queue and the re-upload screens hand each
// picture to; it relays the reply and the progress and knows the uploads running by image name.
// It also keeps the pictures whose upload failed, as "AttachUpload" rows of the signed-in user,
// until a re-upload brings them to their bill.
class RQUploadManager : public QObject
{
    Q_OBJECT
public:
    static RQUploadManager *shareManager();

    // Uploads the picture (the bill's upload record stays on the device: the storage service
    // takes the picture alone). An upload with a name is known by that name until it ends.
    // A re-upload (flag and name) of a kept picture also links the stored file to the bill of
    // the record ("billnumber"), then removes the kept row and posts
    // "kUploadManagerHasUploadSuccessedNotification" (and, when the bill has no row left,
    // "kUploadManagerHasUploadSuccessedWithResult2Notification"); a failure of either step
    // posts "kUploadManagerHasUploadFailedNotification" and keeps the row.
    RQHTTPTask *uploadAttachmentWithParameters(const QVariantMap &parameters, const QImage &image, bool isReUpload,
                                               const QString &imageName, const QObject *context,
                                               RQAttachmentRequest::UploadBlock block,
                                               RQAttachmentRequest::ProgressBlock progress = {});

    // Links a stored file to the bill of an upload record ("billnumber", "fileIndex",
    // "imageSize"): the one road by which an uploaded picture joins its bill, for a re-upload
    // and for a bill that was saved before its photos went up. False (nothing sent, no block
    // call) without a bill number or a stored file.
    using LinkBlock = std::function<void(bool linked, const RQError &error)>;
    static bool linkStoredFileToBill(const QVariantMap &parameters, const UploadImageResponseData &reply,
                                            const QObject *context, LinkBlock block);

    // Whether an upload (or the bill link after it) of that image name runs.
    bool hasUploadTaskForName(const QString &imageName) const;
    // The running upload of that image name, to cancel; null when none runs.
    RQHTTPTask *uploadTaskForName(const QString &imageName) const;

    // Keeps a picture whose upload failed, with its bill's record: the picture goes to a file of
    // our own naming under the application's data folder, the record becomes an "AttachUpload"
    // row of the signed-in user. Answers the row's image name; empty when nothing was kept.
    static QString keepFailedUpload(const AttachUploadInformation &job, const QImage &image);
    // Kept rows of the named pictures that have no bill number yet take the bill's number, once
    // the bill has one (its first save), so a re-upload can link them to it.
    static void numberKeptUploads(const QStringList &imageNames, const QString &billNumber);
    // Drops a kept row and its picture (the picture reached its bill another way).
    static void forgetKeptUpload(const QString &imageName);
    // The kept rows of the signed-in user (of one bill), in store order; each job carries its
    // picture.
    static QList<AttachUploadInformation> keptUploads();
    static QList<AttachUploadInformation> keptUploadsWithBillNumber(const QString &billNumber);
    // The kept picture of an image name we made; null for any other name or a missing file.
    static QImage keptImageForName(const QString &imageName);
    // A name keepFailedUpload makes: "kept-" and sixteen hex digits, ".jpg".
    static bool isKeptImageName(const QString &imageName);
    static QString keptImagesPath();

private:
    explicit RQUploadManager(QObject *parent = nullptr);
    void finishReUpload(const QVariantMap &parameters, const QString &imageName, bool success,
                        const UploadImageResponseData &reply, const RQError &error);
    void failReUpload(const QString &imageName, const QString &error);
    static QList<AttachUploadInformation> uploadJobsOfRows(const QVariantList &rows);

    QHash<QString, QPointer<RQHTTPTask>> m_tasks;
    // Re-uploads whose stored file is being linked to its bill.
    QSet<QString> m_linking;
};
