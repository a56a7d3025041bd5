#include "UploadManager.h"

#include <QPointer>

#include "AttachUploadNotification.h"
#include "RQAttachmentRequest.h"
#include "RQFileManager.h"
#include "RQNotificationCenter.h"
#include "RQUploadManager.h"
#include "UserInfo.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QVariantMap>

namespace {

QSet<QString> &openStagingFolders()
{
    static QSet<QString> folders;
    return folders;
}

QString stagingHash(const QByteArray &text)
{
    const QByteArray digest = QCryptographicHash::hash(text, QCryptographicHash::Sha1);
    quint64 value = 0;
    for (int i = 0; i < 8; ++i)
        value = (value << 8) | quint8(digest.at(i));
    return QString::number(value);
}

QString stagingMoment()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

QByteArray stagingJpeg(const QImage &image)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 100);
    return jpeg;
}

bool stagingWrite(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(bytes);
    return file.commit();
}

// The photos staged for an open bill go with the user; his kept failed uploads stay for his
// next sign-in (the re-upload screens list only the signed-in user's rows).
void stagingForgetSignedOutUser()
{
    UploadManager::clearManager();
}

void stagingWatchSignOut()
{
    static QObject *watcher = nullptr;
    if (watcher)
        return;
    watcher = new QObject(RQNotificationCenter::defaultCenter());
    QObject::connect(watcher, &QObject::destroyed, [] { watcher = nullptr; });
    RQNotificationCenter::addObserver(watcher, QString::fromLatin1(kNotificationKeyLoginOut),
                                      [](const RQNotification &) { stagingForgetSignedOutUser(); });
}

} // namespace

QString UploadManager::stagingRootPath()
{
    return QDir(RQFileManager::documentURL().toLocalFile()).filePath(QStringLiteral("uploadInfo"));
}

void UploadManager::clearManager()
{
    QDir root(stagingRootPath());
    for (const QString &entry : root.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString path = root.filePath(entry);
        if (QFileInfo(path).isDir())
            QDir(path).removeRecursively();
        else
            QFile::remove(path);
    }
}

UploadManager::UploadManager(const QString &folderName, QObject *parent)
    : QObject(parent)
    , m_folderName(folderName)
    , m_folderPath(QDir(stagingRootPath()).filePath(folderName))
    , m_plistPath(QDir(m_folderPath).filePath(folderName + QStringLiteral(".plist")))
    , m_userAccount(UserInfo::signedInUserID())
{
    openStagingFolders().insert(m_folderName);
    stagingWatchSignOut();
}

UploadManager::~UploadManager()
{
    openStagingFolders().remove(m_folderName);
}

UploadManager *UploadManager::creatUploadManager(QObject *parent)
{
    QDir root(stagingRootPath());
    root.mkpath(QStringLiteral("."));
    for (const QString &entry : root.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (openStagingFolders().contains(entry))
            continue;
        const QString path = root.filePath(entry);
        if (QFileInfo(path).isDir())
            QDir(path).removeRecursively();
        else
            QFile::remove(path);
    }
    QString name = stagingHash(stagingMoment().toUtf8());
    for (int salt = 1; root.exists(name) || openStagingFolders().contains(name); ++salt)
        name = stagingHash((stagingMoment() + QString::number(salt)).toUtf8());
    root.mkpath(name);
    return new UploadManager(name, parent);
}

UploadManager *UploadManager::managerWithFolderName(const QString &folderName, QObject *parent)
{
    if (!isSafeImageName(folderName) || openStagingFolders().contains(folderName))
        return nullptr;
    if (!QDir(stagingRootPath()).exists(folderName))
        return nullptr;
    return new UploadManager(folderName, parent);
}

bool UploadManager::isSafeImageName(const QString &name)
{
    // A leading ":" would make the path one of the program's own resources.
    return !name.isEmpty() && !name.startsWith(QLatin1Char(':')) && !name.contains(QLatin1Char('/'))
        && !name.contains(QLatin1Char('\\')) && !name.contains(QLatin1String("..")) && name != QLatin1String(".");
}

QList<StoreImage> UploadManager::currentImages() const
{
    QFile file(m_plistPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    QList<StoreImage> list;
    for (const QJsonValue &value : document.object().value(QLatin1String("encodeKey")).toArray()) {
        if (value.isObject())
            list.append(StoreImage::fromStagedDictionary(value.toObject()));
    }
    return list;
}

bool UploadManager::writeToFileWithArray(const QList<StoreImage> &images)
{
    QJsonArray array;
    for (const StoreImage &image : images)
        array.append(image.stagedDictionary());
    QDir().mkpath(m_folderPath);
    return stagingWrite(m_plistPath, QJsonDocument(QJsonObject{{QStringLiteral("encodeKey"), array}}).toJson(QJsonDocument::Compact));
}

std::optional<StoreImage> UploadManager::storeImageAtIndex(int index) const
{
    const QList<StoreImage> list = currentImages();
    if (index < 0 || index >= list.size())
        return std::nullopt;
    return list.at(index);
}

QImage UploadManager::localImageForStoreImage(const StoreImage &image) const
{
    if (image.type != StoreImage::TypeLocal || !isSafeImageName(image.imageName))
        return QImage();
    return QImage(QDir(m_folderPath).filePath(image.imageName));
}

QImage UploadManager::localImageAtIndex(int index) const
{
    const std::optional<StoreImage> image = storeImageAtIndex(index);
    return image ? localImageForStoreImage(*image) : QImage();
}

QList<QImage> UploadManager::images() const
{
    QList<QImage> pictures;
    for (const StoreImage &image : currentImages()) {
        if (image.type == StoreImage::TypeLocal && !image.hasData)
            pictures.append(localImageForStoreImage(image));
    }
    return pictures;
}

QStringList UploadManager::urls() const
{
    QStringList addresses;
    for (const StoreImage &image : currentImages()) {
        if (image.type == StoreImage::TypeServer)
            addresses.append(image.imageURL);
    }
    return addresses;
}

int UploadManager::calculateFirstLocalImage() const
{
    const QList<StoreImage> list = currentImages();
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).type == StoreImage::TypeLocal && !list.at(i).hasData)
            return i;
    }
    return 0;
}

QString UploadManager::uploadMaxIndex() const
{
    return QString::number(maxIndex + images().size());
}

QString UploadManager::freshImageName(const QImage &image) const
{
    const QByteArray seed = stagingMoment().toUtf8() + QByteArray::number(image.cacheKey());
    QString name = stagingHash(seed) + QStringLiteral(".jpg");
    for (int salt = 1; QFile::exists(QDir(m_folderPath).filePath(name)); ++salt)
        name = stagingHash(seed + QByteArray::number(salt)) + QStringLiteral(".jpg");
    return name;
}

bool UploadManager::stageImage(const QImage &image, const QString &name, bool withTypeAndSize, bool writeList)
{
    if (image.isNull())
        return false;
    const QByteArray jpeg = stagingJpeg(image);
    QDir().mkpath(m_folderPath);
    if (!stagingWrite(QDir(m_folderPath).filePath(name), jpeg))
        return false;
    StoreImage record;
    record.type = StoreImage::TypeLocal;
    record.imageName = name;
    if (withTypeAndSize) {
        record.imageType = QStringLiteral("image/jpg");
        record.imageSize = QString::number(jpeg.size());
    }
    QList<StoreImage> list = currentImages();
    list.append(record);
    return !writeList || writeToFileWithArray(list);
}

bool UploadManager::addAnImage(const QImage &image)
{
    return stageImage(image, freshImageName(image), true, true);
}

bool UploadManager::addNoPressedAnImage(const QImage &image)
{
    return stageImage(image, freshImageName(image), false, true);
}

bool UploadManager::addImages(const QList<QImage> &pictures)
{
    QList<StoreImage> list = currentImages();
    QDir().mkpath(m_folderPath);
    for (const QImage &image : pictures) {
        if (image.isNull())
            continue;
        const QString name = freshImageName(image);
        if (!stagingWrite(QDir(m_folderPath).filePath(name), stagingJpeg(image)))
            return false;
        StoreImage record;
        record.type = StoreImage::TypeLocal;
        record.imageName = name;
        list.append(record);
    }
    return writeToFileWithArray(list);
}

void UploadManager::analysisDataFromServe(const QJsonArray &files)
{
    failNum.clear();
    succNum.clear();
    maxIndex = files.size();
    QList<StoreImage> list;
    auto text = [](const QJsonObject &file, const char *key) {
        const QJsonValue value = file.value(QLatin1String(key));
        return value.isDouble() ? QString::number(value.toDouble(), 'g', 17) : value.toString();
    };
    for (const QJsonValue &value : files) {
        const QJsonObject file = value.toObject();
        StoreImage image;
        image.type = StoreImage::TypeServer;
        image.imageURL = text(file, "fileUrl");
        image.imageName = text(file, "fileName");
        image.imageId = text(file, "id");
        image.imageSize = text(file, "fileSize");
        image.imageType = text(file, "fileType");
        image.url = text(file, "url");
        list.append(image);
    }
    for (const StoreImage &image : currentImages()) {
        if (image.type == StoreImage::TypeLocal)
            list.append(image);
    }
    writeToFileWithArray(list);
}

void UploadManager::analysisDataFromImages(const RQImagesEntity &entity)
{
    failNum = entity.failNum;
    succNum = entity.succNum;
    maxIndex = entity.maxIndex.trimmed().toLongLong();
    QList<StoreImage> list;
    for (const RQAttachment &attachment : entity.attachmentList) {
        StoreImage image;
        image.type = StoreImage::TypeServer;
        image.imageURL = attachment.url;
        image.imageName = attachment.name;
        image.imageId = attachment.fileCode;
        list.append(image);
    }
    for (const StoreImage &image : currentImages()) {
        if (image.type == StoreImage::TypeLocal)
            list.append(image);
    }
    writeToFileWithArray(list);
}

void UploadManager::removeImageAtIndex(int index)
{
    QList<StoreImage> list = currentImages();
    if (index < 0 || index >= list.size())
        return;
    if (list.at(index).type == StoreImage::TypeServer) {
        needDeleteImages.append(list.at(index));
    } else if (list.at(index).isUploaded && list.at(index).data.isUploadSuccess()) {
        // A photo of this visit already on the server goes there too, by its stored file's code.
        StoreImage uploaded = list.at(index);
        uploaded.imageId = uploaded.data.fileCode;
        needDeleteImages.append(uploaded);
    }
    list.removeAt(index);
    writeToFileWithArray(list);
}

void UploadManager::removeUploadFailImagesAtIndexs(const QList<int> &indexes)
{
    QList<StoreImage> list = currentImages();
    QList<StoreImage> kept;
    for (int i = 0; i < list.size(); ++i) {
        if (!indexes.contains(i))
            kept.append(list.at(i));
    }
    writeToFileWithArray(kept);
}

void UploadManager::removeAllImages()
{
    writeToFileWithArray({});
}

void UploadManager::replaceStoreImage(const StoreImage &image, int index)
{
    QList<StoreImage> list = currentImages();
    if (index < 0 || index >= list.size())
        return;
    list[index] = image;
    writeToFileWithArray(list);
}

void UploadManager::deleteUploadFailImage()
{
    QList<StoreImage> list = currentImages();
    list.removeIf([](const StoreImage &image) { return image.isFailImage(); });
    writeToFileWithArray(list);
    successCount = 0;
    failCount = 0;
    m_runImageNames.clear();
}

bool UploadManager::doDeleteWithBillNumber(const QString &billNumber, RQHTTPTask::ResponseBlock done)
{
    QStringList ids;
    for (const StoreImage &image : std::as_const(needDeleteImages)) {
        if (!image.imageId.isEmpty() && !m_deleting.contains(image.imageId) && !ids.contains(image.imageId))
            ids.append(image.imageId);
    }
    if (ids.isEmpty())
        return false;
    for (const QString &id : std::as_const(ids))
        m_deleting.insert(id);
    QPointer<UploadManager> self(this);
    RQAttachmentRequest::requestDeleteAttachmentWithIdS(
        ids, billNumber, this, [self, ids, done](bool success, const ResponseData &response, const RQError &error) {
            if (self) {
                for (const QString &id : ids)
                    self->m_deleting.remove(id);
                if (success)
                    self->needDeleteImages.removeIf([&ids](const StoreImage &image) { return ids.contains(image.imageId); });
            }
            if (done)
                done(success, response, error);
        });
    return true;
}

void UploadManager::deleteAllImagesWithBillNumber(const QString &billNumber)
{
    for (const StoreImage &image : currentImages()) {
        if (image.imageId.isEmpty())
            continue;
        const bool known = std::any_of(needDeleteImages.begin(), needDeleteImages.end(),
                                       [&image](const StoreImage &other) { return other.imageId == image.imageId; });
        if (!known)
            needDeleteImages.append(image);
    }
    doDeleteWithBillNumber(billNumber);
    removeAllImages();
}

void UploadManager::numberKeptUploads(const QString &billNumber)
{
    RQUploadManager::numberKeptUploads(m_keptUploads.values(), billNumber);
}

int UploadManager::indexOfImageName(const QString &imageName, const QList<StoreImage> &list) const
{
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).imageName == imageName && list.at(i).type == StoreImage::TypeLocal)
            return i;
    }
    return -1;
}

void UploadManager::uploadImagesWithInformation(const AttachUploadInformation &information)
{
    m_information = information;
    RQNotificationCenter::postNotificationName(QString::fromLatin1(kAttachUploadBeginNotification), QVariantMap());
    const QList<StoreImage> list = currentImages();
    currentUploadIndex = calculateFirstLocalImage();
    totalUploadCount = 0;
    for (const StoreImage &image : list) {
        if (image.type == StoreImage::TypeLocal && !image.hasData && !m_inFlight.contains(image.imageName)
            && !m_waiting.contains(image.imageName)) {
            m_waiting.append(image.imageName);
            ++totalUploadCount;
        }
    }
    startWaitingUploads();
}

void UploadManager::uploadImageAtIndex(int index, const AttachUploadInformation &information)
{
    m_information = information;
    const std::optional<StoreImage> image = storeImageAtIndex(index);
    if (!image || image->type != StoreImage::TypeLocal || m_inFlight.contains(image->imageName)
        || m_waiting.contains(image->imageName))
        return;
    m_waiting.append(image->imageName);
    startWaitingUploads();
}

bool UploadManager::retryUploadAtIndex(int index, const AttachUploadInformation &information)
{
    std::optional<StoreImage> image = storeImageAtIndex(index);
    if (!image || !image->isFailImage())
        return false;
    image->hasData = false;
    image->isUploaded = false;
    image->data = UploadImageResponseData();
    replaceStoreImage(*image, index);
    if (failCount > 0)
        --failCount;
    totalUploadCount = 1;
    RQNotificationCenter::postNotificationName(QString::fromLatin1(kAttachUploadBeginNotification), QVariantMap());
    uploadImageAtIndex(index, information);
    return true;
}

void UploadManager::startWaitingUploads()
{
    for (const QString &imageName : std::as_const(m_waiting))
        m_runImageNames.insert(imageName);
    while (m_inFlight.size() < kMaximumUploadsInFlight && !m_waiting.isEmpty())
        startUpload(m_waiting.takeFirst());
}

void UploadManager::startUpload(const QString &imageName)
{
    const QList<StoreImage> list = currentImages();
    const int index = indexOfImageName(imageName, list);
    if (index < 0)
        return;
    const QImage picture = localImageForStoreImage(list.at(index));
    m_inFlight.insert(imageName);
    m_maximumInFlightSeen = qMax(m_maximumInFlightSeen, int(m_inFlight.size()));
    if (picture.isNull()) {
        // A photo whose file has gone ends as a failure, so nobody waits for it.
        QMetaObject::invokeMethod(this, [this, imageName] { finishUpload(imageName, false, UploadImageResponseData()); },
                                  Qt::QueuedConnection);
        return;
    }
    ++maxIndex;
    m_information.fileIndex = QString::number(maxIndex);
    QVariantMap parameters = m_information.jsonDictionary().toVariantMap();
    if (!list.at(index).imageSize.isEmpty())
        parameters.insert(QStringLiteral("imageSize"), list.at(index).imageSize);
    RQHTTPTask *task = RQUploadManager::shareManager()->uploadAttachmentWithParameters(
        parameters, picture, false, QString(), this,
        [this, imageName, parameters](bool success, const UploadImageResponseData &reply, const RQError &) {
            if (!success || !m_linksUploadsToBill) {
                finishUpload(imageName, success, reply);
                return;
            }
            const bool sent = RQUploadManager::linkStoredFileToBill(parameters, reply, this,
                                                                    [this, imageName, reply](bool linked, const RQError &) {
                                                                        finishUpload(imageName, linked, reply);
                                                                    });
            if (!sent)
                finishUpload(imageName, false, reply);
        },
        [this, imageName](int percent) {
            const int at = indexOfImageName(imageName, currentImages());
            RQNotificationCenter::postNotificationName(
                QString::fromLatin1(kAttachUploadOperationNotification),
                QVariantMap{{QStringLiteral("key"), double(percent) / 100.0}, {QStringLiteral("index"), at}});
        });
    Q_UNUSED(task)
}

void UploadManager::finishUpload(const QString &imageName, bool success, const UploadImageResponseData &reply)
{
    if (!m_inFlight.remove(imageName))
        return;
    QList<StoreImage> list = currentImages();
    const int index = indexOfImageName(imageName, list);
    if (index >= 0) {
        StoreImage &image = list[index];
        image.hasData = true;
        image.data = success ? reply : UploadImageResponseData();
        image.isUploaded = image.data.isUploadSuccess();
        writeToFileWithArray(list);
        // A failed photo is kept for the re-upload screens before the bill lets it go; one that
        // gets through on a later try is no longer offered there.
        if (image.isUploaded) {
            const QString kept = m_keptUploads.take(imageName);
            if (!kept.isEmpty())
                RQUploadManager::forgetKeptUpload(kept);
        } else if (!m_keptUploads.contains(imageName)) {
            const QString kept = RQUploadManager::keepFailedUpload(m_information, localImageForStoreImage(image));
            if (!kept.isEmpty())
                m_keptUploads.insert(imageName, kept);
        }
    }
    currentUploadIndex = index;
    RQNotificationCenter::postNotificationName(
        QString::fromLatin1(kAttachUploadComeleteNotification),
        QVariantMap{{QStringLiteral("key"), QVariant::fromValue(index >= 0 ? list.at(index).data : UploadImageResponseData())},
                    {QStringLiteral("index"), index},
                    {QStringLiteral("totalCount"), totalUploadCount},
                    // Names the manager, so a bill screen counts only its own photos.
                    {QStringLiteral("folderName"), m_folderName}});
    startWaitingUploads();
}

#include "moc_UploadManager.cpp"
