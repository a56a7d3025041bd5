#pragma once

#include <QString>
#include <QVariantMap>

// Two small utilities of the app core.
class RQTools
{
public:
    // A new dictionary with the entries of `dictionary` plus "label" and "value", both set to
    // the value under `key` (the empty text when absent): a server row as a choice entry.
    static QVariantMap dictionaryAddEntriesFromKey(const QVariantMap &dictionary, const QString &key);

    // Empties the folder "com.cache" of the cache location in the background (one task at a
    // time), leaving the folder in place; failures are ignored.
    static void clearAllFileCacheData();
    // The folder clearAllFileCacheData empties.
    static QString fileCacheFolder();
};
