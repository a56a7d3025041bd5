#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QUrl>
#include <functional>

class QLabel;
class QNetworkAccessManager;
class QNetworkDiskCache;
class QNetworkReply;
class RQImageDownload;

// What one image load ends with. Exactly one of these reaches every caller whose context still
// lives: the image (null on failure), the bytes it was decoded from when they came from the
// network or the disk, where it came from, and why it failed.
struct RQImageResult
{
    enum Source { None, Memory, Disk, Network };

    QImage image;
    QByteArray data;
    Source source = None;
    QString errorText;      // empty on success
    int httpStatus = 0;     // the server's status when the image came over HTTP
    bool cancelled = false; // the caller cancelled: nothing was shown or stored for it

    bool isNull() const { return image.isNull(); }
};

// The one image loader of the application: server pictures (attachments, avatars, banners,
// hotel photos) with a memory cache (QPixmapCache), a disk cache (QNetworkDiskCache) and the
// request road's network access. Use it from the GUI thread; every callback runs there.
//
// Showing a picture in a label (placeholder first, the picture once it arrives; a label that
// asked for another address meanwhile keeps the later one):
//
//     RQImageLoader::setImageURL(label, QUrl(entity.imageUrl), RQImage::pixmapNamed("placeholder_Small"));
//
// Any other view (a custom paint, a button icon): pass what shows a pixmap.
//
//     RQImageLoader::setImageURL(banner, url, placeholder, [banner](const QPixmap &p) { banner->setPixmap(p); });
//
// Loading with progress and the outcome (memory, then disk, then the network; the result is
// cached under cacheKeyForURL):
//
//     RQImageLoader::sharedManager()->loadImageWithURL(url, RQImageLoader::RetryFailed, this,
//         [this](qint64 received, qint64 expected) { bar->setValue(100 * received / expected); },
//         [this](const RQImageResult &result) { if (!result.isNull()) show(result.image); });
//
// Progress is reported only when the server announced the size. The returned download can be
// cancelled; a cancelled load ends with `cancelled` set and stores nothing. A callback whose
// context object is gone is never called.
//
// Cache keys name files, so they are hashed, and they are scoped to the signed-in user: an
// attachment address carrying "token=" is cached under its host, path and "fileCode" parameter,
// so the same file fetched again under a new token is found. Both caches are emptied when the
// user signs out.
class RQImageLoader : public QObject
{
    Q_OBJECT
public:
    enum Option {
        // Ask again for an address whose last load failed (otherwise loadImageWithURL fails it
        // at once). The network road, downloadImageWithURL, keeps no such memory.
        RetryFailed = 1,
        // Behind the application's other requests.
        LowPriority = 2,
        // Keep the result in memory only, never on disk.
        CacheMemoryOnly = 4,
        // Go to the network even when a cache holds the address.
        RefreshCached = 8,
    };
    using ProgressBlock = std::function<void(qint64 received, qint64 expected)>;
    using CompletedBlock = std::function<void(const RQImageResult &result)>;
    // The largest picture downloaded from the storage (40 MB, several times a phone's photo at
    // full quality). A larger one, or one that never ends, is cut off when it passes this size
    // and fails with "图片过大"; nothing of it is kept.
    static constexpr qint64 kMaxDownloadBytes = 40 * 1024 * 1024;

    static RQImageLoader *sharedManager();
    ~RQImageLoader() override;

    // ---- caches

    // The key an address is cached under (see the class comment); hashed, never empty.
    QString cacheKeyForURL(const QUrl &url) const;
    QString cacheKeyForAddress(const QString &address) const;
    // The image of a key from memory; null when memory does not hold it.
    QImage imageFromMemoryCacheForKey(const QString &key) const;
    // From memory, else from disk (then also kept in memory); null when neither holds it.
    QImage imageFromDiskCacheForKey(const QString &key);
    // The bytes kept on disk for the key; empty when none.
    QByteArray diskDataForKey(const QString &key);
    bool diskCacheContainsKey(const QString &key);
    // Keeps the image under the key in memory and, unless memoryOnly, on disk (the bytes given,
    // else the image written as PNG).
    void storeImage(const QImage &image, const QString &key, bool memoryOnly = false,
                    const QByteArray &data = QByteArray());
    void removeImageForKey(const QString &key);
    void clearMemory();
    void clearDisk();
    // Empties the disk cache on a worker (a full cache takes long enough to freeze the screen)
    // and calls the completion on the GUI thread once it is empty, unless the context went away.
    void clearDisk(const QObject *context, std::function<void()> completion);
    // Both caches and the record of failed addresses; downloads still running store nothing.
    void clearCaches();
    // The memory the decoded images may take together (bytes).
    static qint64 memoryCacheLimit();

    // ---- loading

    // Memory, then disk, then the network; a network result is cached under cacheKeyForURL
    // (memory only with CacheMemoryOnly). A cache hit ends on a later turn of the event loop.
    RQImageDownload *loadImageWithURL(const QUrl &url, int options, const QObject *context,
                                      ProgressBlock progress, CompletedBlock completed);
    // The network only: nothing is read from or written to a cache, and an address that failed
    // before is asked for again (what failed is remembered for the cached road alone).
    RQImageDownload *downloadImageWithURL(const QUrl &url, int options, const QObject *context,
                                          ProgressBlock progress, CompletedBlock completed);
    // An address whose last load through loadImageWithURL failed, which that road does not try
    // again without RetryFailed.
    bool isFailedURL(const QUrl &url) const { return m_failed.contains(url.toString()); }
    // Downloads on their way (for tests and the diagnostics).
    int runningDownloadCount() const { return int(m_transfers.size()); }
    // Network transfers this loader has started since it was made (for tests and the
    // diagnostics). What the server sees may be more: the network layer asks again, by itself,
    // for a GET whose connection was cut before its reply began.
    quint64 startedTransferCount() const { return m_lastTransferId; }
    // Every caller still waiting gets a cancelled result; the transfers stop.
    void cancelAllDownloads();

    // Seconds without progress after which a download fails.
    void setTimeoutInterval(double seconds) { m_timeoutMs = int(seconds * 1000); }

    // ---- views

    // Shows the placeholder, then the picture of the address when it arrives and the view still
    // asks for that address; a failure keeps the placeholder. An address that failed before is
    // asked again unless the options say otherwise.
    static void setImageURL(QLabel *view, const QUrl &url, const QPixmap &placeholder, int options = RetryFailed,
                            CompletedBlock completed = {});
    static void setImageURLStr(QLabel *view, const QString &address, const QPixmap &placeholder);
    static void setImageURL(QObject *view, const QUrl &url, const QPixmap &placeholder,
                            std::function<void(const QPixmap &)> show, int options = RetryFailed,
                            CompletedBlock completed = {}, ProgressBlock progress = {});
    // The address a view last asked for.
    static QUrl imageURLOfView(const QObject *view);

    // ---- older calls

    // Calls `done` (in the context) with the image of the address, or a null image on failure.
    void loadImage(const QUrl &url, QObject *context, std::function<void(const QImage &)> done,
                   int options = RetryFailed);
    // Fetches the address into the caches; nothing is reported.
    void downloadWithURL(const QUrl &url, int options = RetryFailed);
    // The image held in memory for the address, or null.
    QImage cachedImage(const QUrl &url) const { return imageFromMemoryCacheForKey(cacheKeyForURL(url)); }

private:
    friend class RQImageDownload;
    struct Waiter
    {
        QPointer<RQImageDownload> download;
        QPointer<const QObject> context;
        bool hasContext = false;
        ProgressBlock progress;
        CompletedBlock completed;
    };
    struct Transfer
    {
        quint64 id = 0;
        QString address;
        QString key;
        int options = 0;
        bool caching = false;
        quint64 generation = 0;
        QPointer<QNetworkReply> reply;
        QList<Waiter> waiters;
        qint64 expected = -1;
        // The picture's bytes as they arrive, at most the cap.
        QByteArray body;
        bool tooLarge = false;
    };

    explicit RQImageLoader(QObject *parent = nullptr);
    QNetworkAccessManager *network() const;
    QNetworkDiskCache *diskCache();
    QString scopedKey(const QString &key) const;
    static QString memoryKey(const QString &key);
    static QUrl diskURL(const QString &key);
    void keepInMemory(const QString &key, const QImage &image);

    RQImageDownload *start(const QUrl &url, int options, bool caching, const QObject *context,
                           ProgressBlock progress, CompletedBlock completed);
    RQImageDownload *finishAtOnce(const QUrl &url, const Waiter &waiterTemplate, const RQImageResult &result);
    void transferProgress(quint64 id, qint64 received, qint64 expected);
    void transferRead(quint64 id);
    void refuseTooLarge(Transfer &transfer);
    void transferFinished(quint64 id);
    void transferDecoded(quint64 id, const RQImageResult &result);
    // Forgets a transfer and every address it was listed under.
    void dropTransfer(QHash<quint64, Transfer>::iterator found);
    void cancel(RQImageDownload *download);
    void rememberViewDownload(const QObject *view, RQImageDownload *download);
    static void deliver(const Waiter &waiter, const RQImageResult &result);
    void deliverLater(const Waiter &waiter, const RQImageResult &result);

    QNetworkDiskCache *m_disk = nullptr;
    QHash<quint64, Transfer> m_transfers;
    QHash<QString, quint64> m_transferByAddress; // address and caching mode -> transfer
    quint64 m_lastTransferId = 0;
    QSet<QString> m_failed;
    QSet<QString> m_memoryKeys;
    QHash<const QObject *, QPointer<RQImageDownload>> m_viewDownloads;
    quint64 m_generation = 0;
    int m_timeoutMs = 30000;
    bool m_destroying = false;
};

// One caller's wait for an image: cancellable, and gone once its result was delivered.
class RQImageDownload : public QObject
{
    Q_OBJECT
public:
    QUrl url() const { return m_url; }
    bool isCancelled() const { return m_cancelled; }
    bool isFinished() const { return m_finished; }
    // Stops waiting: the caller gets a cancelled result (and nothing else); the transfer stops
    // when nobody else waits for the same address.
    void cancel();

private:
    friend class RQImageLoader;
    RQImageDownload(RQImageLoader *loader, const QUrl &url);

    QPointer<RQImageLoader> m_loader;
    QUrl m_url;
    quint64 m_transferId = 0;
    bool m_cancelled = false;
    bool m_finished = false;
};
