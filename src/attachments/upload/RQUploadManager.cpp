/*
 * Keeps pictures on the device for a later upload and sends them again. A kept picture is a JPEG
 * in the attachUpload folder plus a database row, joined by the file's name; keepFailedUpload
 * writes the pair and forgetKeptUpload removes it. A re-upload has two steps, storing the picture
 * and then linking the stored file to its bill, and m_tasks and m_linking record by name which
 * step is under way. The pair is dropped once the link is confirmed; a failure in either step
 * leaves it for another try. Notifications carry the outcome to the screens.
 */
#include "RQUploadManager.h"

#include "AttachUploadNotification.h"
#include "DataBaseManager.h"
#include "RQFileManager.h"
#include "RQHTTPManager.h"
#include "RQNotificationCenter.h"
#include "UserInfo.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>
#include <QBuffer>

namespace {

const QString kReUploadFailedText = QStringLiteral("上传失败，请重试");

QString uploadRowText(const QVariantMap &map, const char *key)
{
    return map.value(QLatin1String(key)).toString();
}

} // namespace

RQUploadManager::RQUploadManager(QObject *parent)
    : QObject(parent)
{
}

RQUploadManager *RQUploadManager::shareManager()
{
    static QPointer<RQUploadManager> manager;
    // The manager is a child of the HTTP manager and is destroyed with it; the pointer then reads
    // null and the next call makes a new one.
    if (!manager)
        manager = new RQUploadManager(RQHTTPManager::shareManager());
    return manager;
}

// Stores the picture and, for a named re-upload, goes on to finishReUpload before the caller's
// block runs. That block therefore reports the storage step, not the link. A repeated call for a
// busy picture gets the running task, or null while the link is being made, and its own block is
// not attached.
RQHTTPTask *RQUploadManager::uploadAttachmentWithParameters(const QVariantMap &parameters, const QImage &image,
                                                            bool isReUpload, const QString &imageName,
                                                            const QObject *context,
                                                            RQAttachmentRequest::UploadBlock block,
                                                            RQAttachmentRequest::ProgressBlock progress)
{
    // One upload per kept picture at a time: a second tap does not send it twice.
    if (isReUpload && !imageName.isEmpty() && hasUploadTaskForName(imageName))
        return uploadTaskForName(imageName);
    // If the manager is gone when the answer comes, the bookkeeping is skipped but the caller's
    // block still runs.
    QPointer<RQUploadManager> self(this);
    RQHTTPTask *task = RQAttachmentRequest::requestUpLoadImage(
        image, context,
        [self, parameters, isReUpload, imageName, block](bool success, const UploadImageResponseData &reply,
                                                          const RQError &error) {
            if (self && !imageName.isEmpty()) {
                // The name leaves m_tasks here and enters m_linking within the same call when the
                // upload succeeded, so hasUploadTaskForName does not report the picture as idle
                // between the two steps.
                self->m_tasks.remove(imageName);
                if (isReUpload)
                    self->finishReUpload(parameters, imageName, success, reply, error);
            }
            if (block)
                block(success, reply, error);
        },
        std::move(progress));
    // A null picture or a refused address yields no task, and then nothing is recorded that would
    // block a later try.
    if (task && !imageName.isEmpty())
        m_tasks.insert(imageName, task);
    return task;
}

// Second half of a re-upload: links the stored file to the bill, then forgets the kept copy. A
// missing error text is replaced by the general one, so observers are not handed an empty message.
void RQUploadManager::finishReUpload(const QVariantMap &parameters, const QString &imageName, bool success,
                                     const UploadImageResponseData &reply, const RQError &error)
{
    if (!success || !reply.isUploadSuccess()) {
        const QString text = error.localizedDescription();
        failReUpload(imageName, text.isEmpty() ? kReUploadFailedText : text);
        return;
    }
    const QString billNumber = uploadRowText(parameters, "billnumber");
    // Marked before the request goes out, so a tap during the link does not upload the picture
    // again.
    m_linking.insert(imageName);
    QPointer<RQUploadManager> self(this);
    const bool sent = linkStoredFileToBill(
        parameters, reply, this, [self, imageName, billNumber](bool linked, const RQError &linkError) {
            if (!self)
                return;
            self->m_linking.remove(imageName);
            if (!linked) {
                const QString text = linkError.localizedDescription();
                self->failReUpload(imageName, text.isEmpty() ? kReUploadFailedText : text);
                return;
            }
            // The row is deleted before the notifications go out, because observers reload their
            // lists from the store and would otherwise still find it.
            forgetKeptUpload(imageName);
            RQNotificationCenter::postNotificationName(QString::fromLatin1(kUploadManagerHasUploadSuccessedNotification),
                                                       QVariantMap{{QStringLiteral("imageName"), imageName}});
            // The second notification follows just when the bill's last kept picture has gone:
            // with two kept, the first success posts one notification and the second success posts
            // both.
            if (keptUploadsWithBillNumber(billNumber).isEmpty())
                RQNotificationCenter::postNotificationName(
                    QString::fromLatin1(kUploadManagerHasUploadSuccessedWithResult2Notification),
                    QVariantMap{{QStringLiteral("billnumber"), billNumber}});
        });
    // When no request was sent, the block above will not run, so the mark has to be taken back
    // here.
    if (!sent) {
        m_linking.remove(imageName);
        failReUpload(imageName, kReUploadFailedText);
    }
}

// Returns false without calling the block when there is no bill number or the reply names no
// stored file. After true, the result comes through the block.
bool RQUploadManager::linkStoredFileToBill(const QVariantMap &parameters, const UploadImageResponseData &reply,
                                          const QObject *context, LinkBlock block)
{
    const QString billNumber = uploadRowText(parameters, "billnumber");
    if (billNumber.isEmpty() || !reply.isUploadSuccess())
        return false;
    RQAttachmentRequest::requestConnectBillWithImageFileCode(
        reply.fileCode, uploadRowText(parameters, "imageSize"), billNumber, uploadRowText(parameters, "fileIndex"),
        context, [block = std::move(block)](bool linked, const ResponseData &, const RQError &error) {
            if (block)
                block(linked, error);
        });
    return true;
}

void RQUploadManager::failReUpload(const QString &imageName, const QString &error)
{
    // Nothing is deleted on failure: file and row stay, so the picture can be sent again.
    RQNotificationCenter::postNotificationName(QString::fromLatin1(kUploadManagerHasUploadFailedNotification),
                                               QVariantMap{{QStringLiteral("imageName"), imageName},
                                                           {QStringLiteral("error"), error}});
}

bool RQUploadManager::hasUploadTaskForName(const QString &imageName) const
{
    // Covers both steps, so it can be true while uploadTaskForName returns null.
    return uploadTaskForName(imageName) != nullptr || m_linking.contains(imageName);
}

RQHTTPTask *RQUploadManager::uploadTaskForName(const QString &imageName) const
{
    const QPointer<RQHTTPTask> task = m_tasks.value(imageName);
    // An entry may outlive its task, so a destroyed or finished one counts as none.
    return task && !task->isFinished() ? task.data() : nullptr;
}

// ---- Kept pictures ----------------------------------------------------------------------------

QString RQUploadManager::keptImagesPath()
{
    return QDir(RQFileManager::documentURL().toLocalFile()).filePath(QStringLiteral("attachUpload"));
}

bool RQUploadManager::isKeptImageName(const QString &imageName)
{
    // Has to match the names made in keepFailedUpload; a change to one without the other would
    // make kept pictures unreadable.
    static const QRegularExpression pattern(QStringLiteral("^kept-[0-9a-f]{16}\\.jpg$"));
    return pattern.match(imageName).hasMatch();
}

QImage RQUploadManager::keptImageForName(const QString &imageName)
{
    // Only names we made reach the file system: a row's text never becomes a path of its own.
    if (!isKeptImageName(imageName))
        return QImage();
    return QImage(QDir(keptImagesPath()).filePath(imageName));
}

// Writes the file first and the row second, and returns the new name, or a null string when
// nothing was kept. A null picture or no signed-in user keeps nothing.
QString RQUploadManager::keepFailedUpload(const AttachUploadInformation &job, const QImage &image)
{
    const QString user = UserInfo::signedInUserID();
    if (image.isNull() || user.isEmpty())
        return QString();
    QDir folder(keptImagesPath());
    folder.mkpath(QStringLiteral("."));
    QString name;
    do {
        // The number is padded to sixteen hex digits, so 255 gives "kept-00000000000000ff.jpg".
        // The loop draws again if that file already exists.
        name = QStringLiteral("kept-%1.jpg").arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
    } while (folder.exists(name));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 100);
    QSaveFile file(folder.filePath(name));
    // QSaveFile puts the file under its final name at commit, so a failed write leaves no partial
    // picture behind.
    if (!file.open(QIODevice::WriteOnly) || file.write(jpeg) != jpeg.size() || !file.commit())
        return QString();
    AttachUploadInformation row = job;
    row.userAccount = user;
    row.imageName = name;
    // The size of the encoded JPEG in bytes, not of the picture passed in.
    row.imageSize = QString::number(jpeg.size());
    row.uploadCompelete = false;
    row.progress = 0;
    row.errorInfo.clear();
    QVariantMap dictionary = row.jsonDictionary().toVariantMap();
    dictionary.remove(QStringLiteral("objectID"));
    // A true result means the insert failed, as the negated test in numberKeptUploads also shows.
    // The file is then removed, since no row would lead to it.
    if (DataBaseManager::insertDataBaseUploadInfoWithDictionary(dictionary)) {
        QFile::remove(folder.filePath(name));
        return QString();
    }
    return name;
}

// Gives the bill's number to pictures kept before the bill had one. Rows that already have a
// number, or whose name is not in the list, are left alone.
void RQUploadManager::numberKeptUploads(const QStringList &imageNames, const QString &billNumber)
{
    if (billNumber.isEmpty() || imageNames.isEmpty())
        return;
    for (const QVariant &value : DataBaseManager::uploadInfo(UserInfo::signedInUserID())) {
        QVariantMap row = value.toMap();
        if (!uploadRowText(row, "billnumber").isEmpty() || !imageNames.contains(uploadRowText(row, "imageName")))
            continue;
        // The store has no update: the row goes back in with its number, under its own name.
        const QString objectID = uploadRowText(row, "objectID");
        row.remove(QStringLiteral("objectID"));
        row.insert(QStringLiteral("billnumber"), billNumber);
        // The old row goes only after the new one is in, so a failed insert leaves the picture
        // listed without a number instead of losing it.
        if (!DataBaseManager::insertDataBaseUploadInfoWithDictionary(row))
            DataBaseManager::deleteUploadInfoWithObjectID(objectID);
    }
}

void RQUploadManager::forgetKeptUpload(const QString &imageName)
{
    // The name becomes part of a path to delete below, so one that does not fit the pattern is
    // turned away first.
    if (!isKeptImageName(imageName))
        return;
    for (const QVariant &value : DataBaseManager::uploadInfo(UserInfo::signedInUserID())) {
        const QVariantMap row = value.toMap();
        if (uploadRowText(row, "imageName") == imageName)
            DataBaseManager::deleteUploadInfoWithObjectID(uploadRowText(row, "objectID"));
    }
    QFile::remove(QDir(keptImagesPath()).filePath(imageName));
}

QList<AttachUploadInformation> RQUploadManager::keptUploads()
{
    return uploadJobsOfRows(DataBaseManager::uploadInfo(UserInfo::signedInUserID()));
}

QList<AttachUploadInformation> RQUploadManager::keptUploadsWithBillNumber(const QString &billNumber)
{
    if (!billNumber.isEmpty())
        return uploadJobsOfRows(DataBaseManager::uploadInfoWithBillNumber(billNumber, UserInfo::signedInUserID()));
    // A bill not saved yet has no number; the store keeps such a row without one.
    QList<AttachUploadInformation> jobs = keptUploads();
    // The store is asked for all of the user's rows here, and those with a number are dropped.
    jobs.removeIf([](const AttachUploadInformation &job) { return !job.billnumber.isEmpty(); });
    return jobs;
}

QList<AttachUploadInformation> RQUploadManager::uploadJobsOfRows(const QVariantList &rows)
{
    QList<AttachUploadInformation> jobs;
    for (const QVariant &value : rows) {
        AttachUploadInformation job;
        job.mapJsonDictionary(QJsonObject::fromVariantMap(value.toMap()));
        // A row whose name does not fit or whose file cannot be read still becomes a job, with a
        // null image; the count per bill therefore includes it.
        job.image = keptImageForName(job.imageName);
        jobs.append(job);
    }
    return jobs;
}

#include "moc_RQUploadManager.cpp"
