/*
 * Copies a dictionary with two added entries, and empties the file cache folder on a worker
 * thread.
 */
#include "RQTools.h"

#include <QDir>
#include <QStandardPaths>
#include <QThreadPool>

QVariantMap RQTools::dictionaryAddEntriesFromKey(const QVariantMap &dictionary, const QString &key)
{
    QVariantMap entry = dictionary;
    // A null value counts as absent. Existing "label" and "value" entries are replaced, but the
    // value is read from the original first, so either may be the key.
    const QVariant value = dictionary.contains(key) && !dictionary.value(key).isNull() ? dictionary.value(key)
                                                                                        : QVariant(QStringLiteral(""));
    entry.insert(QStringLiteral("label"), value);
    entry.insert(QStringLiteral("value"), value);
    return entry;
}

QString RQTools::fileCacheFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/com.cache");
}

void RQTools::clearAllFileCacheData()
{
    // One worker, so clearings queue behind each other as on a serial queue.
    static QThreadPool *queue = [] {
        auto *pool = new QThreadPool;
        pool->setObjectName(QStringLiteral("kComNewsAVCache"));
        pool->setMaxThreadCount(1);
        return pool;
    }();
    const QString folder = fileCacheFolder();
    // The path is captured by value, as the task may run after this call returns.
    queue->start([folder] {
        QDir(folder).removeRecursively();
        // removeRecursively deletes the folder too, so it is made again.
        QDir().mkpath(folder);
    });
}
