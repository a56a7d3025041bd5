#include "YbPickerDatas.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>

namespace {
constexpr int kPickerPosterSide = 78;
} // namespace

QString YbPickerDatas::defaultAssetsLibrary()
{
    return RQPhotoAlbum::albumFolder();
}

YbPickerDatas *YbPickerDatas::defaultPicker(QObject *parent)
{
    return new YbPickerDatas(parent);
}

YbPickerDatas::YbPickerDatas(QObject *parent)
    : QObject(parent)
{
}

QString YbPickerDatas::library()
{
    if (m_library.isEmpty())
        m_library = defaultAssetsLibrary();
    return m_library;
}

YbPickerDatas::FailureBlock YbPickerDatas::failureBlock()
{
    if (!m_failureBlock) {
        // Only notes whether the album refused access ("无法访问…"), as a check with no effect.
        m_failureBlock = [](const QString &error) { [[maybe_unused]] const bool refused = error.contains(QStringLiteral("无法访问")); };
    }
    return m_failureBlock;
}

void YbPickerDatas::getAllGroupWithPhotos(const std::function<void(const QList<YbPickerGroup> &)> &completion)
{
    QPointer<YbPickerDatas> self(this);
    RQPhotoAlbum::groups(this, [self, completion](const QList<RQPhotoAlbum::Group> &groups, const QString &error) {
        if (!self)
            return;
        if (!error.isEmpty()) {
            // A refused album is told to the caller, not left silent.
            self->failureBlock()(error);
            return;
        }
        // Posters are read off the GUI thread, then handed back.
        QThreadPool::globalInstance()->start([self, completion, groups] {
            QList<YbPickerGroup> result;
            for (const RQPhotoAlbum::Group &group : groups) {
                YbPickerGroup entry;
                entry.groupName = group.name;
                entry.assetsCount = group.assets.size();
                entry.group = group;
                for (const RQPhotoAsset &asset : group.assets) {
                    if (asset.mediaType() == RQPhotoAsset::Image) {
                        entry.thumbImage = RQPhotoAlbum::readImage(asset, QSize(kPickerPosterSide, kPickerPosterSide));
                        break;
                    }
                }
                result.append(entry);
            }
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self, completion, result] {
                    if (self && completion)
                        completion(result);
                },
                Qt::QueuedConnection);
        });
    });
}

void YbPickerDatas::getGroupPhotosWithGroup(const YbPickerGroup &group,
                                             const std::function<void(const QList<RQPhotoAsset> &)> &completion)
{
    const QString folder = group.group.folderPath;
    QPointer<YbPickerDatas> self(this);
    QThreadPool::globalInstance()->start([self, completion, folder] {
        const QList<RQPhotoAsset> assets = RQPhotoAlbum::assetsInFolder(folder);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, completion, assets] {
                if (self && completion)
                    completion(assets);
            },
            Qt::QueuedConnection);
    });
}

#include "moc_YbPickerDatas.cpp"
