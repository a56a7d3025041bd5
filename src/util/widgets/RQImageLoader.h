#pragma once

#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QUrl>
#include <functional>

class QLabel;
class QNetworkAccessManager;
class QNetworkReply;

// The image loader with memory and disk cache: web images (avatars, logos, attachments) shown
// in image views with a placeholder until they arrive. Completions run on the GUI thread and are
// tied to a context object, so a view that went away is never touched.
class RQImageLoader : public QObject
{
    Q_OBJECT
public:
    // Options the callers pass (3 = both): retry an address that failed before, and keep the
    // image in the disk cache.
    enum Option { RetryFailed = 1, DiskCache = 2 };

    static RQImageLoader *sharedManager();

    // Calls `done` (in the context) with the image of the address, or a null image on failure.
    void loadImage(const QUrl &url, QObject *context, std::function<void(const QImage &)> done, int options = 3);
    // Fetches the address into the caches; nothing is reported.
    void downloadWithURL(const QUrl &url, int options = 3);
    // The image held in memory for the address, or null.
    QImage cachedImage(const QUrl &url) const;

    // Shows the placeholder, then the image of the address once it arrives (when the view still
    // asks for that address).
    static void setImageURL(QLabel *view, const QUrl &url, const QPixmap &placeholder);
    static void setImageURLStr(QLabel *view, const QString &address, const QPixmap &placeholder);
    // The same for any view that shows a pixmap through `show`.
    static void setImageURL(QObject *view, const QUrl &url, const QPixmap &placeholder,
                            std::function<void(const QPixmap &)> show);

private:
    explicit RQImageLoader(QObject *parent = nullptr);
    void finished(const QString &key, QNetworkReply *reply);

    QNetworkAccessManager *m_network = nullptr;
    QCache<QString, QImage> m_memory;
    QHash<QString, QList<std::pair<QPointer<QObject>, std::function<void(const QImage &)>>>> m_waiting;
    QSet<QString> m_failed;
};
