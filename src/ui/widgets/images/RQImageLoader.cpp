#include "RQImageLoader.h"

#include "RQHTTPManager.h"
#include "RQNotificationCenter.h"
#include "UserInfo.h"

#include <QtDebug>
#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkCacheMetaData>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPixmapCache>
#include <QRunnable>
#include <QStandardPaths>
#include <QDirIterator>
#include <QFile>
#include <QThreadPool>
#include <QUrlQuery>
#include <memory>
#include <utility>

namespace {

const char *const kImageLoaderWantedUrl = "tvxImageURL";
const QString kImageLoaderMemoryPrefix = QStringLiteral("tvx.image/");
constexpr int kImageLoaderMemoryLimitKb = 48 * 1024;
constexpr qint64 kImageLoaderDiskLimit = 200LL * 1024 * 1024;
// What the network may read ahead of the loader.
constexpr qint64 kDownloadChunkBytes = 1024 * 1024;

QString imageLoaderSha256(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

} // namespace

// ---- RQImageDownload --------------------------------------------------------------------------

RQImageDownload::RQImageDownload(RQImageLoader *loader, const QUrl &url)
    : QObject(loader)
    , m_loader(loader)
    , m_url(url)
{
}

void RQImageDownload::cancel()
{
    if (m_cancelled || m_finished || !m_loader)
        return;
    m_loader->cancel(this);
}

// ---- RQImageLoader ----------------------------------------------------------------------------

RQImageLoader *RQImageLoader::sharedManager()
{
    static QPointer<RQImageLoader> shared;
    if (!shared)
        shared = new RQImageLoader(QCoreApplication::instance());
    return shared;
}

RQImageLoader::RQImageLoader(QObject *parent)
    : QObject(parent)
{
    if (QPixmapCache::cacheLimit() < kImageLoaderMemoryLimitKb)
        QPixmapCache::setCacheLimit(kImageLoaderMemoryLimitKb);
    // The pictures of one user are no business of the next one on this machine.
    RQNotificationCenter::addObserver(this, QString::fromLatin1(kNotificationKeyLoginOut),
                                      [this](const RQNotification &) { clearCaches(); });
}

RQImageLoader::~RQImageLoader()
{
    // A waiting caller may hold the last reference to an object that cancels its wait when it
    // goes; those cancels must find nothing half torn down.
    m_destroying = true;
    QHash<quint64, Transfer> transfers;
    transfers.swap(m_transfers);
    m_transferByAddress.clear();
    for (Transfer &transfer : transfers) {
        if (transfer.reply) {
            transfer.reply->disconnect(this);
            transfer.reply->abort();
        }
    }
    transfers.clear();
}

qint64 RQImageLoader::memoryCacheLimit()
{
    return qint64(kImageLoaderMemoryLimitKb) * 1024;
}

QNetworkAccessManager *RQImageLoader::network() const
{
    return RQHTTPManager::shareManager()->sessionManager();
}

QNetworkDiskCache *RQImageLoader::diskCache()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/images");
    if (!m_disk) {
        m_disk = new QNetworkDiskCache(this);
        m_disk->setMaximumCacheSize(kImageLoaderDiskLimit);
        m_disk->setCacheDirectory(folder);
    } else if (!QFileInfo::exists(folder + QStringLiteral("/prepared"))) {
        // The cache folder was emptied under us (a cleaner, the user): lay it out again, or
        // nothing could be stored until the next start.
        m_disk->setCacheDirectory(folder);
    }
    return m_disk;
}

// ---- keys

QString RQImageLoader::cacheKeyForURL(const QUrl &url) const
{
    return cacheKeyForAddress(url.toString(QUrl::FullyEncoded));
}

QString RQImageLoader::cacheKeyForAddress(const QString &address) const
{
    QString material = address;
    const QUrl url(address);
    const QUrlQuery query(url);
    if (query.hasQueryItem(QStringLiteral("token"))) {
        // The token changes with every session; the file does not. Only a parameter named
        // exactly "fileCode" names the file.
        if (query.hasQueryItem(QStringLiteral("fileCode"))) {
            material = url.host() + QLatin1Char(':') + QString::number(url.port()) + QLatin1Char('\n')
                       + url.path() + QLatin1Char('\n')
                       + query.queryItemValue(QStringLiteral("fileCode"), QUrl::FullyDecoded);
        }
    }
    return imageLoaderSha256(QStringLiteral("url\n") + material);
}

QString RQImageLoader::scopedKey(const QString &key) const
{
    return imageLoaderSha256(UserInfo::signedInUserID() + QLatin1Char('\n') + key);
}

QString RQImageLoader::memoryKey(const QString &key)
{
    return kImageLoaderMemoryPrefix + key;
}

QUrl RQImageLoader::diskURL(const QString &key)
{
    return QUrl(QStringLiteral("tvx-image://cache/") + key);
}

// ---- caches

QImage RQImageLoader::imageFromMemoryCacheForKey(const QString &key) const
{
    QPixmap pixmap;
    if (!QPixmapCache::find(memoryKey(scopedKey(key)), &pixmap))
        return QImage();
    return pixmap.toImage();
}

QByteArray RQImageLoader::diskDataForKey(const QString &key)
{
    std::unique_ptr<QIODevice> device(diskCache()->data(diskURL(scopedKey(key))));
    return device ? device->readAll() : QByteArray();
}

bool RQImageLoader::diskCacheContainsKey(const QString &key)
{
    return diskCache()->metaData(diskURL(scopedKey(key))).isValid();
}

QImage RQImageLoader::imageFromDiskCacheForKey(const QString &key)
{
    QImage image = imageFromMemoryCacheForKey(key);
    if (!image.isNull())
        return image;
    const QByteArray data = diskDataForKey(key);
    if (data.isEmpty() || !image.loadFromData(data))
        return QImage();
    keepInMemory(scopedKey(key), image);
    return image;
}

void RQImageLoader::keepInMemory(const QString &scoped, const QImage &image)
{
    const QString name = memoryKey(scoped);
    if (QPixmapCache::insert(name, QPixmap::fromImage(image)))
        m_memoryKeys.insert(name);
}

void RQImageLoader::storeImage(const QImage &image, const QString &key, bool memoryOnly, const QByteArray &data)
{
    if (image.isNull())
        return;
    const QString scoped = scopedKey(key);
    keepInMemory(scoped, image);
    if (memoryOnly)
        return;
    QByteArray bytes = data;
    if (bytes.isEmpty()) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
    }
    QNetworkCacheMetaData meta;
    meta.setUrl(diskURL(scoped));
    meta.setSaveToDisk(true);
    meta.setLastModified(QDateTime::currentDateTimeUtc());
    QNetworkDiskCache *disk = diskCache();
    disk->remove(meta.url());
    if (QIODevice *device = disk->prepare(meta)) {
        device->write(bytes);
        disk->insert(device);
    }
}

void RQImageLoader::removeImageForKey(const QString &key)
{
    const QString scoped = scopedKey(key);
    QPixmapCache::remove(memoryKey(scoped));
    m_memoryKeys.remove(memoryKey(scoped));
    diskCache()->remove(diskURL(scoped));
}

void RQImageLoader::clearMemory()
{
    for (const QString &name : std::as_const(m_memoryKeys))
        QPixmapCache::remove(name);
    m_memoryKeys.clear();
}

void RQImageLoader::clearDisk()
{
    diskCache()->clear();
}

void RQImageLoader::clearDisk(const QObject *context, std::function<void()> completion)
{
    const QString folder = diskCache()->cacheDirectory();
    QPointer<RQImageLoader> self(this);
    QPointer<const QObject> guard(context);
    const bool hadContext = context != nullptr;
    QThreadPool::globalInstance()->start([self, folder, guard, hadContext, completion = std::move(completion)] {
        // Files only: the cache's folders stay laid out for what is stored next.
        QDirIterator files(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (files.hasNext())
            QFile::remove(files.next());
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, guard, hadContext, completion] {
                // What was stored meanwhile goes too, and the cache counts its size from nothing.
                if (self)
                    self->clearDisk();
                if (completion && (!hadContext || guard))
                    completion();
            },
            Qt::QueuedConnection);
    });
}

void RQImageLoader::clearCaches()
{
    clearMemory();
    clearDisk();
    m_failed.clear();
    ++m_generation;
}

// ---- loading

RQImageDownload *RQImageLoader::loadImageWithURL(const QUrl &url, int options, const QObject *context,
                                                 ProgressBlock progress, CompletedBlock completed)
{
    return start(url, options, true, context, std::move(progress), std::move(completed));
}

RQImageDownload *RQImageLoader::downloadImageWithURL(const QUrl &url, int options, const QObject *context,
                                                     ProgressBlock progress, CompletedBlock completed)
{
    return start(url, options, false, context, std::move(progress), std::move(completed));
}

RQImageDownload *RQImageLoader::finishAtOnce(const QUrl &url, const Waiter &waiterTemplate,
                                             const RQImageResult &result)
{
    auto *download = new RQImageDownload(this, url);
    Waiter waiter = waiterTemplate;
    waiter.download = download;
    deliverLater(waiter, result);
    return download;
}

RQImageDownload *RQImageLoader::start(const QUrl &url, int options, bool caching, const QObject *context,
                                      ProgressBlock progress, CompletedBlock completed)
{
    Waiter waiter;
    waiter.context = context;
    waiter.hasContext = context != nullptr;
    waiter.progress = std::move(progress);
    waiter.completed = std::move(completed);

    const QString address = url.toString(QUrl::FullyEncoded);
    const QString scheme = url.scheme().toLower();
    const bool supported = scheme == QLatin1String("http") || scheme == QLatin1String("https")
                           || scheme == QLatin1String("file") || scheme == QLatin1String("qrc");
    if (!url.isValid() || url.isEmpty() || !supported) {
        RQImageResult result;
        result.errorText = QStringLiteral("图片地址无效");
        return finishAtOnce(url, waiter, result);
    }

    const QString key = cacheKeyForURL(url);
    if (caching && !(options & RefreshCached)) {
        RQImageResult result;
        result.image = imageFromMemoryCacheForKey(key);
        result.source = RQImageResult::Memory;
        if (result.image.isNull()) {
            result.data = diskDataForKey(key);
            if (!result.data.isEmpty() && result.image.loadFromData(result.data)) {
                keepInMemory(scopedKey(key), result.image);
                result.source = RQImageResult::Disk;
            }
        }
        if (!result.image.isNull())
            return finishAtOnce(url, waiter, result);
    }

    if (caching && m_failed.contains(address) && !(options & RetryFailed)) {
        RQImageResult result;
        result.errorText = QStringLiteral("图片加载失败");
        return finishAtOnce(url, waiter, result);
    }

    auto *download = new RQImageDownload(this, url);
    waiter.download = download;
    const bool memoryOnly = options & CacheMemoryOnly;
    const QString transferName = address + (caching ? (memoryOnly ? QStringLiteral("#m") : QStringLiteral("#c"))
                                                    : QStringLiteral("#d"));
    if (const auto found = m_transferByAddress.constFind(transferName); found != m_transferByAddress.cend()) {
        download->m_transferId = found.value();
        m_transfers[found.value()].waiters.append(waiter);
        return download;
    }

    Transfer transfer;
    transfer.id = ++m_lastTransferId;
    transfer.address = address;
    transfer.key = key;
    transfer.options = options;
    transfer.caching = caching;
    transfer.generation = m_generation;
    transfer.waiters.append(waiter);
    download->m_transferId = transfer.id;

    QNetworkRequest request(url);
    request.setPriority((options & LowPriority) ? QNetworkRequest::LowPriority : QNetworkRequest::NormalPriority);
    request.setTransferTimeout(m_timeoutMs);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    QNetworkReply *reply = network()->get(request);
    transfer.reply = reply;
    const quint64 id = transfer.id;
    m_transfers.insert(id, transfer);
    m_transferByAddress.insert(transferName, id);
    connect(reply, &QNetworkReply::downloadProgress, this,
            [this, id](qint64 received, qint64 expected) { transferProgress(id, received, expected); });
    // A length announced past the cap is refused at the headers, before any of the body comes
    // in (the progress that would say so may come only after much of it has).
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, id] {
        const auto found = m_transfers.find(id);
        if (found != m_transfers.end() && found->reply
            && found->reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > kMaxDownloadBytes)
            refuseTooLarge(*found); // finishes the transfer
    });
    // Read through a small buffer as it comes: a picture past the cap is cut off holding no more.
    reply->setReadBufferSize(kDownloadChunkBytes);
    connect(reply, &QNetworkReply::readyRead, this, [this, id] { transferRead(id); });
    connect(reply, &QNetworkReply::finished, this, [this, id] { transferFinished(id); });
    return download;
}

void RQImageLoader::transferProgress(quint64 id, qint64 received, qint64 expected)
{
    const auto found = m_transfers.find(id);
    if (found == m_transfers.end())
        return;
    if (expected > kMaxDownloadBytes) {
        refuseTooLarge(*found); // finishes the transfer
        return;
    }
    // An unknown size (-1) or an empty body gives no progress at all. Without a Content-Length
    // Qt still reports the received bytes as the total once the body has ended.
    if (expected < 1 || !found->reply || !found->reply->header(QNetworkRequest::ContentLengthHeader).isValid())
        return;
    found->expected = expected;
    const QList<Waiter> waiters = found->waiters;
    for (const Waiter &waiter : waiters) {
        if (!waiter.progress || (waiter.hasContext && !waiter.context))
            continue;
        if (waiter.download && (waiter.download->isCancelled() || waiter.download->isFinished()))
            continue;
        waiter.progress(received, expected);
    }
}

void RQImageLoader::refuseTooLarge(Transfer &transfer)
{
    if (transfer.tooLarge || !transfer.reply)
        return;
    qWarning("RQImageLoader: a picture passed %lld bytes and was cut off", kMaxDownloadBytes);
    transfer.tooLarge = true;
    transfer.body.clear();
    transfer.reply->abort();
}

void RQImageLoader::transferRead(quint64 id)
{
    const auto found = m_transfers.find(id);
    if (found == m_transfers.end() || !found->reply || found->tooLarge)
        return;
    // Refused before the bytes past the cap are taken in.
    if (found->body.size() + found->reply->bytesAvailable() > kMaxDownloadBytes) {
        refuseTooLarge(*found);
        return;
    }
    found->body += found->reply->readAll();
}

void RQImageLoader::transferFinished(quint64 id)
{
    const auto found = m_transfers.find(id);
    if (found == m_transfers.end())
        return;
    QNetworkReply *reply = found->reply;
    found->reply = nullptr;
    if (!reply)
        return;
    reply->deleteLater();

    RQImageResult result;
    result.source = RQImageResult::Network;
    result.httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (found->tooLarge) {
        result.errorText = QStringLiteral("图片过大");
        transferDecoded(id, result);
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        result.errorText = reply->errorString();
        transferDecoded(id, result);
        return;
    }
    result.data = std::exchange(found->body, {}) + reply->readAll();
    const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
    if (announced.isValid() && result.data.size() < announced.toLongLong()) {
        // A cut body decodes into a picture with a grey tail; it must not reach the cache.
        result.errorText = QStringLiteral("图片不完整");
        result.data.clear();
        transferDecoded(id, result);
        return;
    }
    // Decoding a large photo takes long enough to stall scrolling, so it runs on the pool and
    // comes back queued.
    QPointer<RQImageLoader> self(this);
    QThreadPool::globalInstance()->start([self, id, result]() mutable {
        if (!result.image.loadFromData(result.data))
            result.errorText = QStringLiteral("图片无法解码");
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, id, result] {
                if (self)
                    self->transferDecoded(id, result);
            },
            Qt::QueuedConnection);
    });
}

void RQImageLoader::dropTransfer(QHash<quint64, Transfer>::iterator found)
{
    const quint64 id = found.key();
    m_transfers.erase(found);
    m_transferByAddress.removeIf([id](const auto &entry) { return entry.value() == id; });
}

void RQImageLoader::transferDecoded(quint64 id, const RQImageResult &result)
{
    const auto found = m_transfers.find(id);
    if (found == m_transfers.end())
        return; // cancelled while it was decoded
    const Transfer transfer = found.value();
    dropTransfer(found);

    // Only the cached road remembers failures; a bare download may always be asked again.
    if (transfer.caching) {
        if (result.image.isNull())
            m_failed.insert(transfer.address);
        else
            m_failed.remove(transfer.address);
    }
    // A transfer started before the caches were emptied (sign-out) stores nothing.
    if (!result.image.isNull() && transfer.caching && transfer.generation == m_generation)
        storeImage(result.image, transfer.key, transfer.options & CacheMemoryOnly, result.data);

    for (const Waiter &waiter : transfer.waiters) {
        if (waiter.download) {
            if (waiter.download->isCancelled())
                continue;
            waiter.download->m_finished = true;
            waiter.download->deleteLater();
        }
        deliver(waiter, result);
    }
}

void RQImageLoader::cancel(RQImageDownload *download)
{
    download->m_cancelled = true;
    if (m_destroying)
        return;
    const auto found = m_transfers.find(download->m_transferId);
    if (found == m_transfers.end())
        return; // a cache hit or an early failure on its way: it arrives as the cancelled result

    Waiter waiter;
    for (qsizetype i = 0; i < found->waiters.size(); ++i) {
        if (found->waiters.at(i).download == download) {
            waiter = found->waiters.takeAt(i);
            break;
        }
    }
    if (found->waiters.isEmpty()) {
        QPointer<QNetworkReply> reply = found->reply;
        dropTransfer(found);
        if (reply) {
            reply->disconnect(this);
            reply->abort();
            reply->deleteLater();
        }
    }
    deliverLater(waiter, RQImageResult());
}

void RQImageLoader::cancelAllDownloads()
{
    QList<QPointer<RQImageDownload>> downloads;
    for (const Transfer &transfer : std::as_const(m_transfers)) {
        for (const Waiter &waiter : transfer.waiters)
            downloads.append(waiter.download);
    }
    for (const QPointer<RQImageDownload> &download : std::as_const(downloads)) {
        if (download)
            download->cancel();
    }
}

void RQImageLoader::deliver(const Waiter &waiter, const RQImageResult &result)
{
    if (waiter.hasContext && !waiter.context)
        return;
    if (waiter.completed)
        waiter.completed(result);
}

void RQImageLoader::deliverLater(const Waiter &waiter, const RQImageResult &result)
{
    // Sent through the loader, so a download whose caller went away is still released.
    QMetaObject::invokeMethod(
        this,
        [waiter, result] {
            RQImageResult outcome = result;
            if (RQImageDownload *download = waiter.download) {
                if (download->isFinished())
                    return;
                if (download->isCancelled()) {
                    outcome = RQImageResult();
                    outcome.cancelled = true;
                    outcome.errorText = QStringLiteral("已取消");
                }
                download->m_finished = true;
                download->deleteLater();
            }
            deliver(waiter, outcome);
        },
        Qt::QueuedConnection);
}

// ---- views

void RQImageLoader::rememberViewDownload(const QObject *view, RQImageDownload *download)
{
    if (const QPointer<RQImageDownload> previous = m_viewDownloads.value(view); previous && previous != download)
        previous->cancel();
    if (!m_viewDownloads.contains(view))
        connect(view, &QObject::destroyed, this, [this, view] { m_viewDownloads.remove(view); });
    m_viewDownloads.insert(view, download);
}

QUrl RQImageLoader::imageURLOfView(const QObject *view)
{
    return view ? view->property(kImageLoaderWantedUrl).toUrl() : QUrl();
}

void RQImageLoader::setImageURL(QObject *view, const QUrl &url, const QPixmap &placeholder,
                                std::function<void(const QPixmap &)> show, int options, CompletedBlock completed,
                                ProgressBlock progress)
{
    if (!view || !show)
        return;
    view->setProperty(kImageLoaderWantedUrl, url);
    show(placeholder);
    QPointer<QObject> guard(view);
    RQImageLoader *loader = sharedManager();
    RQImageDownload *download = loader->loadImageWithURL(
        url, options, view, std::move(progress),
        [guard, url, show, completed](const RQImageResult &result) {
            if (!guard || guard->property(kImageLoaderWantedUrl).toUrl() != url)
                return;
            if (!result.image.isNull())
                show(QPixmap::fromImage(result.image));
            if (completed)
                completed(result);
        });
    loader->rememberViewDownload(view, download);
}

void RQImageLoader::setImageURL(QLabel *view, const QUrl &url, const QPixmap &placeholder, int options,
                                CompletedBlock completed)
{
    QPointer<QLabel> label(view);
    setImageURL(
        static_cast<QObject *>(view), url, placeholder,
        [label](const QPixmap &pixmap) {
            if (label)
                label->setPixmap(pixmap);
        },
        options, std::move(completed));
}

void RQImageLoader::setImageURLStr(QLabel *view, const QString &address, const QPixmap &placeholder)
{
    setImageURL(view, QUrl(address), placeholder);
}

// ---- older calls

void RQImageLoader::loadImage(const QUrl &url, QObject *context, std::function<void(const QImage &)> done,
                              int options)
{
    loadImageWithURL(url, options, context, {}, [done](const RQImageResult &result) {
        if (done && !result.cancelled)
            done(result.image);
    });
}

void RQImageLoader::downloadWithURL(const QUrl &url, int options)
{
    loadImageWithURL(url, options, this, {}, {});
}

#include "moc_RQImageLoader.cpp"
