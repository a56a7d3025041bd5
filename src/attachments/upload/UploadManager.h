#pragma once

#include "AttachUploadInformation.h"
#include "RQHTTPTask.h"
#include "RQImagesEntity.h"
#include "StoreImage.h"

#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QList>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <optional>

// The images of one bill while it is edited: photos staged on the device and images already on
// the server, in one ordered list kept in a staging folder of the manager's own (the list file
// is written whole and atomically on every change, so it survives a restart). New photos are
// uploaded to the storage service at most four at a time; progress and completions go out as
// "kAttachUploadOperationNotification" and "kAttachUploadComeleteNotification".
class UploadManager : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMaximumUploadsInFlight = 4;

    // A manager with a fresh staging folder. Staging folders of managers that are no longer open
    // (an earlier bill, an earlier run of the application) are removed; open ones stay.
    static UploadManager *creatUploadManager(QObject *parent = nullptr);
    // The manager of an existing staging folder (after a restart); none when it is not there.
    static UploadManager *managerWithFolderName(const QString &folderName, QObject *parent = nullptr);
    // Removes every staging folder.
    static void clearManager();
    // Documents/"uploadInfo".
    static QString stagingRootPath();

    ~UploadManager() override;

    QString folderName() const { return m_folderName; }
    QString folderPath() const { return m_folderPath; }
    QString plistPath() const { return m_plistPath; }

    QString failNum;
    QString succNum;
    qint64 successCount = 0;
    qint64 failCount = 0;
    qint64 currentUploadIndex = 0;
    qint64 maxIndex = 0;
    qint64 totalUploadCount = 0;
    // Server images the user removed, deleted on the server by doDeleteWithBillNumber.
    QList<StoreImage> needDeleteImages;

    QList<StoreImage> currentImages() const;
    std::optional<StoreImage> storeImageAtIndex(int index) const;
    // The staged picture of a local record; a null image for a server record or a missing file.
    QImage localImageForStoreImage(const StoreImage &image) const;
    QImage localImageAtIndex(int index) const;
    // Pictures of the local records still to upload, in list order.
    QList<QImage> images() const;
    QStringList urls() const;
    int calculateFirstLocalImage() const;
    QString uploadMaxIndex() const;
    int deleteImageCount() const { return int(needDeleteImages.size()); }

    bool addAnImage(const QImage &image);
    bool addNoPressedAnImage(const QImage &image);
    bool addImages(const QList<QImage> &images);
    void analysisDataFromServe(const QJsonArray &files);
    void analysisDataFromImages(const RQImagesEntity &images);
    void removeImageAtIndex(int index);
    void removeUploadFailImagesAtIndexs(const QList<int> &indexes);
    void removeAllImages();
    void replaceStoreImage(const StoreImage &image, int index);
    bool writeToFileWithArray(const QList<StoreImage> &images);
    void deleteUploadFailImage();

    // Sends the ids of the removed server images for deletion (nothing when none has an id);
    // the list is cleared once sent.
    // Sends the deletion of the removed server images not on their way yet; false when there is
    // none to send. They leave the list once the server has taken them, so a refused deletion is
    // sent again next time.
    bool doDeleteWithBillNumber(const QString &billNumber, RQHTTPTask::ResponseBlock done = {});
    void deleteAllImagesWithBillNumber(const QString &billNumber);

    // Starts uploading every local photo without a reply, at most four at a time.
    void uploadImagesWithInformation(const AttachUploadInformation &information);
    // Starts the upload of one record (queued while four are in flight).
    void uploadImageAtIndex(int index, const AttachUploadInformation &information);
    // A failed photo becomes a photo to upload again, and is uploaded.
    bool retryUploadAtIndex(int index, const AttachUploadInformation &information);

    // A bill that is saved before its photos go up (a field-list bill) has each landed photo
    // linked to the bill of the upload record; a photo whose link fails counts as failed. A
    // bill whose save lists its photos (a template bill) leaves this off.
    void setLinksUploadsToBill(bool link) { m_linksUploadsToBill = link; }
    bool linksUploadsToBill() const { return m_linksUploadsToBill; }

    // The bill got its number: the failed photos this manager kept for re-upload take it.
    void numberKeptUploads(const QString &billNumber);

    int inFlightCount() const { return int(m_inFlight.size()); }
    int maximumInFlightSeen() const { return m_maximumInFlightSeen; }
    bool isUploading() const { return !m_inFlight.isEmpty() || !m_waiting.isEmpty(); }
    // The photo was sent in a run that its screen has not ended yet (deleteUploadFailImage
    // ends it): its tile still shows how the upload went.
    bool isInUploadRun(const QString &imageName) const { return m_runImageNames.contains(imageName); }

    // A staged file name: no folders, no "..".
    static bool isSafeImageName(const QString &name);

private:
    QSet<QString> m_deleting;
    UploadManager(const QString &folderName, QObject *parent);
    bool stageImage(const QImage &image, const QString &name, bool withTypeAndSize, bool writeList);
    QString freshImageName(const QImage &image) const;
    void startWaitingUploads();
    void startUpload(const QString &imageName);
    void finishUpload(const QString &imageName, bool success, const UploadImageResponseData &reply);
    int indexOfImageName(const QString &imageName, const QList<StoreImage> &list) const;

    QString m_folderName;
    QString m_folderPath;
    QString m_plistPath;
    QString m_userAccount;
    AttachUploadInformation m_information;
    QStringList m_waiting;
    QSet<QString> m_inFlight;
    QSet<QString> m_runImageNames;
    // Staged name of a failed photo -> the name it is kept under for the re-upload screens.
    QHash<QString, QString> m_keptUploads;
    int m_maximumInFlightSeen = 0;
    bool m_linksUploadsToBill = false;
};
