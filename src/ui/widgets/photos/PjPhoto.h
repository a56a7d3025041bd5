#pragma once

#include "RQPhotoAsset.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QSize>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <functional>

class RQImageDownload;
struct RQNotification;
class PjPhoto;

using PjPhotoPtr = QSharedPointer<PjPhoto>;

// The end of every load of a photo item; the notification's object is the item.
inline constexpr char kPjPhotoLoadingDidEndNotification[] = "PjPHOTO_LOADING_DID_END_NOTIFICATION";
// Progress of a running load; the object is a map: "progress" (0 … 1) and "photo" (the item).
inline constexpr char kPjPhotoProgressNotification[] = "PjPHOTO_PROGRESS_NOTIFICATION";

// One picture shown by the photo browser, its pages, its grid and its caption bar: an image in
// memory, an address (server, file or album), an album asset at a target size, or a video.
// It loads its full image only when asked, keeps it as underlyingImage, and announces the end
// of every load (with or without an image) on a later turn of the event loop, and the progress
// of downloads. A subclass can stand in for the item: the browser only uses these operations.
//
// Items are shared (PjPhotoPtr): the browser's photo slots, a grid cell and a running load
// each keep the item alive.
class PjPhoto : public QObject, public QEnableSharedFromThis<PjPhoto>
{
    Q_OBJECT
public:
    // A plain item: no source, and a failed load shows no failure picture.
    PjPhoto();
    ~PjPhoto() override;

    static PjPhotoPtr photo();
    static PjPhotoPtr photoWithImage(const QImage &image);
    static PjPhotoPtr photoWithURL(const QUrl &url);
    static PjPhotoPtr photoWithAsset(const RQPhotoAsset &asset, const QSize &targetSize);
    static PjPhotoPtr videoWithURL(const QUrl &url);

    // ---- what the browser uses

    // Starts loading unless a load runs; an item that has its image only announces the end again.
    virtual void loadUnderlyingImageAndNotify();
    // The loading itself, from the source the item has.
    virtual void performLoadUnderlyingImageAndNotify();
    // Drops the image; a download still running sets it again when it ends.
    virtual void unloadUnderlyingImage();
    virtual QImage underlyingImage() const { return m_underlyingImage; }
    virtual void setUnderlyingImage(const QImage &image) { m_underlyingImage = image; }
    // Stops a running download or album read; nothing is announced.
    virtual void cancelAnyLoading();
    // Hands the video address (or none) to the block, once.
    virtual void getVideoURL(QObject *context, const std::function<void(const QUrl &url)> &completion);
    // The caption text; a null text when there is none.
    virtual QString caption() const { return m_caption; }
    // YES: a failed load shows no failure picture.
    virtual bool emptyImage() const { return m_emptyImage; }
    virtual void setEmptyImage(bool empty) { m_emptyImage = empty; }
    virtual bool isVideo() const { return m_isVideo; }
    virtual void setIsVideo(bool video) { m_isVideo = video; }

    bool isLoading() const { return m_loading; }

    // ---- sources

    QImage image() const { return m_image; }
    void setImage(const QImage &image) { m_image = image; }
    QUrl photoURL() const { return m_photoURL; }
    void setPhotoURL(const QUrl &url) { m_photoURL = url; }
    RQPhotoAsset asset() const { return m_asset; }
    QSize assetTargetSize() const { return m_assetTargetSize; }
    void setCaption(const QString &caption) { m_caption = caption; }
    QUrl videoURL() const { return m_videoURL; }
    // Also marks the item as a video.
    void setVideoURL(const QUrl &url);

    // ---- notifications

    // The notification object naming an item, and back.
    static QVariant notificationObject(const PjPhoto *photo);
    static PjPhoto *photoOfNotification(const RQNotification &note);
    // The item and the progress a progress notification carries; progress clamped to 0 … 1.
    static PjPhoto *photoOfProgress(const RQNotification &note, float *progress);

protected:
    // Ends the load that runs: clears the loading flag and announces the end on a later turn.
    void imageLoadingComplete();

private:
    void performLoadWithWebURL(const QUrl &url);
    void performLoadWithAlbumURL(const QUrl &url);
    void performLoadWithAsset(const RQPhotoAsset &asset, const QSize &targetSize);
    void postCompleteNotification();
    void postProgress(float progress);

    QImage m_image;
    QUrl m_photoURL;
    RQPhotoAsset m_asset;
    QSize m_assetTargetSize;
    QString m_caption;
    QUrl m_videoURL;
    bool m_emptyImage = true;
    bool m_isVideo = false;
    QImage m_underlyingImage;

    bool m_loading = false;
    QPointer<RQImageDownload> m_download;
    quint64 m_assetRequest = 0; // 0: none
    quint64 m_lastAssetRequest = 0;
};
