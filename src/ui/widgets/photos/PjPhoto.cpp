/*
 * Holds one picture or video and loads its full image on request. A load takes the first source
 * that is set: the image in memory, then the address, then the album asset. It leaves the result
 * in m_underlyingImage, and the three routes meet in imageLoadingComplete(), which clears the
 * loading flag and posts the end notification on a later turn. Downloads answer through a
 * callback, and album reads run on a pool thread and return to the application's thread.
 * Cancelling a load ends it without a notification.
 */
#include "PjPhoto.h"

#include "RQImageLoader.h"
#include "RQNotificationCenter.h"
#include "RQPhotoAlbum.h"

#include <QCoreApplication>
#include <QThreadPool>
#include <QTimer>
#include <QVariantMap>

PjPhoto::PjPhoto() = default;

PjPhoto::~PjPhoto()
{
    if (m_download)
        m_download->cancel();
}

PjPhotoPtr PjPhoto::photo()
{
    return PjPhotoPtr(new PjPhoto);
}

PjPhotoPtr PjPhoto::photoWithImage(const QImage &image)
{
    PjPhotoPtr item(new PjPhoto);
    item->m_emptyImage = false;
    item->m_image = image;
    return item;
}

PjPhotoPtr PjPhoto::photoWithURL(const QUrl &url)
{
    // An item with a real source turns m_emptyImage off, so a failed load is shown as a failure; a
    // plain item keeps the default of true.
    PjPhotoPtr item(new PjPhoto);
    item->m_emptyImage = false;
    item->m_photoURL = url;
    return item;
}

PjPhotoPtr PjPhoto::photoWithAsset(const RQPhotoAsset &asset, const QSize &targetSize)
{
    PjPhotoPtr item(new PjPhoto);
    item->m_emptyImage = false;
    item->m_asset = asset;
    item->m_assetTargetSize = targetSize;
    item->m_isVideo = asset.mediaType() == RQPhotoAsset::Video;
    return item;
}

PjPhotoPtr PjPhoto::videoWithURL(const QUrl &url)
{
    PjPhotoPtr item(new PjPhoto);
    item->m_videoURL = url;
    item->m_isVideo = true;
    // A video address gives no still picture, so a load ends with a null image. The flag keeps
    // that from being shown as a failure.
    item->m_emptyImage = true;
    return item;
}

void PjPhoto::setVideoURL(const QUrl &url)
{
    m_videoURL = url;
    m_isVideo = true;
}

void PjPhoto::getVideoURL(QObject *context, const std::function<void(const QUrl &)> &completion)
{
    if (!completion)
        return;
    // An address set explicitly wins over the asset's file. This version answers before it
    // returns, but a subclass may answer later, so callers should not rely on that.
    if (!m_videoURL.isEmpty()) {
        completion(m_videoURL);
        return;
    }
    if (m_asset.mediaType() == RQPhotoAsset::Video) {
        completion(QUrl::fromLocalFile(m_asset.filePath()));
        return;
    }
    Q_UNUSED(context);
    completion(QUrl());
}

// ---- loading

void PjPhoto::loadUnderlyingImageAndNotify()
{
    // A second request during a load is dropped; the caller still gets the one notification that
    // ends the running load.
    if (m_loading)
        return;
    m_loading = true;
    if (!m_underlyingImage.isNull())
        imageLoadingComplete();
    else
        performLoadUnderlyingImageAndNotify();
}

void PjPhoto::performLoadUnderlyingImageAndNotify()
{
    if (!m_image.isNull()) {
        m_underlyingImage = m_image;
        imageLoadingComplete();
    } else if (!m_photoURL.isEmpty()) {
        if (m_photoURL.scheme().toLower() == RQPhotoAlbum::AssetScheme)
            performLoadWithAlbumURL(m_photoURL);
        else
            performLoadWithWebURL(m_photoURL); // server addresses and plain file addresses alike
    } else if (m_asset.isValid()) {
        performLoadWithAsset(m_asset, m_assetTargetSize);
    } else {
        // Without a source the load still ends properly, with a null image, so a waiting page is
        // told.
        imageLoadingComplete();
    }
}

void PjPhoto::performLoadWithWebURL(const QUrl &url)
{
    RQImageLoader *loader = RQImageLoader::sharedManager();
    // Under a key without the access token: an attachment seen before opens without a download
    // even after the session changed.
    const QString key = loader->cacheKeyForURL(url);
    const QImage cached = loader->imageFromDiskCacheForKey(key);
    if (!cached.isNull()) {
        m_underlyingImage = cached;
        // The loading flag stays set until this later turn, so a request made in between does not
        // start a second load.
        QTimer::singleShot(0, this, [this] { imageLoadingComplete(); });
        return;
    }
    // The running load keeps the item alive until it ends.
    const PjPhotoPtr self = sharedFromThis();
    m_download = loader->downloadImageWithURL(
        url, RQImageLoader::LowPriority, this,
        [this](qint64 received, qint64 expected) { postProgress(float(received) / float(expected)); },
        [this, self, key](const RQImageResult &result) {
            m_download = nullptr;
            // cancelAnyLoading() has already cleared the loading flag, so a cancelled download
            // leaves without touching the image or announcing an end.
            if (result.cancelled)
                return;
            m_underlyingImage = result.image;
            if (!result.image.isNull())
                RQImageLoader::sharedManager()->storeImage(result.image, key, false, result.data);
            imageLoadingComplete();
        });
}

void PjPhoto::performLoadWithAlbumURL(const QUrl &url)
{
    performLoadWithAsset(RQPhotoAlbum::assetForURL(url), QSize());
}

void PjPhoto::performLoadWithAsset(const RQPhotoAsset &asset, const QSize &targetSize)
{
    // Numbers are not reused, so a late result cannot pass for a newer one. If read 1 is cancelled
    // and read 2 starts, the result of 1 finds m_assetRequest at 2 and is dropped.
    const quint64 request = ++m_lastAssetRequest;
    m_assetRequest = request;
    const QPointer<PjPhoto> guard(this);
    const PjPhotoPtr self = sharedFromThis();
    QThreadPool::globalInstance()->start([guard, self, asset, targetSize, request] {
        const QImage image = RQPhotoAlbum::readImage(asset, targetSize);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [guard, self, image, request] {
                if (!guard || guard->m_assetRequest != request)
                    return; // cancelled
                guard->m_assetRequest = 0;
                guard->m_underlyingImage = image;
                guard->imageLoadingComplete();
            },
            Qt::QueuedConnection);
    });
}

void PjPhoto::imageLoadingComplete()
{
    // Cleared before the notification goes out, so an observer may start another load from its
    // handler.
    m_loading = false;
    // Never inside the call that started the load: the caller sets itself up first.
    QTimer::singleShot(0, this, [this] { postCompleteNotification(); });
}

void PjPhoto::postCompleteNotification()
{
    RQNotificationCenter::postNotificationName(QString::fromLatin1(kPjPhotoLoadingDidEndNotification),
                                               notificationObject(this));
}

void PjPhoto::postProgress(float progress)
{
    // The raw ratio is posted, so 512 of 2048 gives 0.25; photoOfProgress() does the clamping for
    // readers.
    QVariantMap object;
    object.insert(QStringLiteral("progress"), progress);
    object.insert(QStringLiteral("photo"), notificationObject(this));
    RQNotificationCenter::postNotificationName(QString::fromLatin1(kPjPhotoProgressNotification), object);
}

void PjPhoto::cancelAnyLoading()
{
    if (m_download) {
        m_download->cancel();
        m_loading = false;
    } else if (m_assetRequest != 0) {
        // The pool thread keeps reading; forgetting the number is what makes its result be
        // ignored.
        m_assetRequest = 0;
        // Cleared as well, so the item can be asked to load again.
        m_loading = false;
    }
}

void PjPhoto::unloadUnderlyingImage()
{
    m_loading = false;
    m_underlyingImage = QImage();
}

// ---- notifications

QVariant PjPhoto::notificationObject(const PjPhoto *photo)
{
    // Stored as a plain QObject pointer because the readers take out that exact type and cast it
    // back with qobject_cast, which gives null for another class.
    return QVariant::fromValue(static_cast<QObject *>(const_cast<PjPhoto *>(photo)));
}

PjPhoto *PjPhoto::photoOfNotification(const RQNotification &note)
{
    return qobject_cast<PjPhoto *>(note.object.value<QObject *>());
}

PjPhoto *PjPhoto::photoOfProgress(const RQNotification &note, float *progress)
{
    const QVariantMap object = note.object.toMap();
    if (progress)
        *progress = qBound(0.0f, object.value(QStringLiteral("progress")).toFloat(), 1.0f);
    return qobject_cast<PjPhoto *>(object.value(QStringLiteral("photo")).value<QObject *>());
}

#include "moc_PjPhoto.cpp"
