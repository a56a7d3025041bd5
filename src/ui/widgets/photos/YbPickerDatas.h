#pragma once

#include "RQPhotoAsset.h"
#include "YbPickerGroup.h"

#include <QList>
#include <QObject>
#include <QString>
#include <functional>

// Reads the album's groups and the assets of one group for a custom photo picker. A refused or
// unreadable album is reported to failureBlock (and the completion is not called).
class YbPickerDatas : public QObject
{
    Q_OBJECT
public:
    using FailureBlock = std::function<void(const QString &error)>;

    // The album every loader reads (the configured pictures folder).
    static QString defaultAssetsLibrary();
    // A new loader each time; they all read the same album.
    static YbPickerDatas *defaultPicker(QObject *parent = nullptr);

    explicit YbPickerDatas(QObject *parent = nullptr);

    // The album folder read; the shared one is stored on first use when none was set. Like
    // every assets library of a phone, any library reads the one album of the machine (the
    // configured pictures folder).
    QString library();
    void setLibrary(const QString &folder) { m_library = folder; }
    // The block set, else a built-in one that only checks for a refused album, with no effect.
    FailureBlock failureBlock();
    void setFailureBlock(const FailureBlock &block) { m_failureBlock = block; }

    // Every group, in the album's order, with its poster and count.
    void getAllGroupWithPhotos(const std::function<void(const QList<YbPickerGroup> &groups)> &completion);
    // The assets of one group, in its order.
    void getGroupPhotosWithGroup(const YbPickerGroup &group, const std::function<void(const QList<RQPhotoAsset> &assets)> &completion);

private:
    QString m_library;
    FailureBlock m_failureBlock;
};
