#include "RQImageLoader.h"

#include <QCoreApplication>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStandardPaths>

namespace {
const char *const kWantedUrl = "tvxImageURL";
} // namespace

RQImageLoader *RQImageLoader::sharedManager()
{
    static QPointer<RQImageLoader> shared;
    if (!shared)
        shared = new RQImageLoader(QCoreApplication::instance());
    return shared;
}

RQImageLoader::RQImageLoader(QObject *parent)
    : QObject(parent)
    , m_network(new QNetworkAccessManager(this))
    , m_memory(64 * 1024 * 1024)
{
    auto *disk = new QNetworkDiskCache(this);
    disk->setCacheDirectory(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/images"));
    m_network->setCache(disk);
}

QImage RQImageLoader::cachedImage(const QUrl &url) const
{
    const QImage *image = m_memory.object(url.toString());
    return image ? *image : QImage();
}

void RQImageLoader::loadImage(const QUrl &url, QObject *context, std::function<void(const QImage &)> done, int options)
{
    const QString key = url.toString();
    if (const QImage *image = m_memory.object(key)) {
        const QImage copy = *image;
        if (done)
            QMetaObject::invokeMethod(context ? context : this, [done, copy] { done(copy); }, Qt::QueuedConnection);
        return;
    }
    if (!url.isValid() || url.isEmpty() || (m_failed.contains(key) && !(options & RetryFailed))) {
        if (done)
            QMetaObject::invokeMethod(context ? context : this, [done] { done(QImage()); }, Qt::QueuedConnection);
        return;
    }
    const bool first = !m_waiting.contains(key);
    m_waiting[key].append({QPointer<QObject>(context ? context : this), std::move(done)});
    if (!first)
        return;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         (options & DiskCache) ? QNetworkRequest::PreferCache : QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, bool(options & DiskCache));
    QNetworkReply *reply = m_network->get(request);
    connect(reply, &QNetworkReply::finished, this, [this, key, reply] { finished(key, reply); });
}

void RQImageLoader::finished(const QString &key, QNetworkReply *reply)
{
    reply->deleteLater();
    QImage image;
    if (reply->error() == QNetworkReply::NoError)
        image.loadFromData(reply->readAll());
    if (image.isNull()) {
        m_failed.insert(key);
    } else {
        m_failed.remove(key);
        m_memory.insert(key, new QImage(image), qMax<qsizetype>(1, image.sizeInBytes()));
    }
    const auto waiting = m_waiting.take(key);
    for (const auto &[context, done] : waiting) {
        // A caller whose context went away hears nothing.
        if (done && context)
            done(image);
    }
}

void RQImageLoader::downloadWithURL(const QUrl &url, int options)
{
    loadImage(url, this, nullptr, options);
}

void RQImageLoader::setImageURL(QObject *view, const QUrl &url, const QPixmap &placeholder, std::function<void(const QPixmap &)> show)
{
    if (!view || !show)
        return;
    view->setProperty(kWantedUrl, url);
    show(placeholder);
    QPointer<QObject> guard(view);
    sharedManager()->loadImage(url, view, [guard, url, show](const QImage &image) {
        if (!guard || image.isNull() || guard->property(kWantedUrl).toUrl() != url)
            return;
        show(QPixmap::fromImage(image));
    });
}

void RQImageLoader::setImageURL(QLabel *view, const QUrl &url, const QPixmap &placeholder)
{
    QPointer<QLabel> label(view);
    setImageURL(static_cast<QObject *>(view), url, placeholder, [label](const QPixmap &pixmap) {
        if (label)
            label->setPixmap(pixmap);
    });
}

void RQImageLoader::setImageURLStr(QLabel *view, const QString &address, const QPixmap &placeholder)
{
    setImageURL(view, QUrl(address), placeholder);
}
