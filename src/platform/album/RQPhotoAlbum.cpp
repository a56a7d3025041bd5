/*
 * Reads album and picture folders from disk and writes images into the album. The asynchronous
 * calls share one path: the folder is settled on the calling thread, a lambda on the global thread
 * pool does the file work, and photoAlbumReturn posts the completion to the application object's
 * thread. Album calls start from albumFolder(), while pictureGroups starts from the desktop's
 * pictures folder, which the album setting does not change. No listing is cached, so each call
 * sees the disk as it is then.
 */
#include "RQPhotoAlbum.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPointer>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QThreadPool>

#include <algorithm>

namespace {

// Back on the GUI thread, unless the caller's context went away meanwhile. The guard is made on
// the caller's thread, before the work starts.
template<class Block>
void photoAlbumReturn(const QPointer<QObject> &guard, bool hasContext, Block block)
{
    // Queued on the application object, so the block runs from its event loop and never inside the
    // call that started the work.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [guard, hasContext, block] {
            // A null context and a destroyed one both leave the guard null. hasContext tells them
            // apart: without it, a caller that passed no context would never get its answer.
            if (hasContext && !guard)
                return;
            block();
        },
        Qt::QueuedConnection);
}

// The folder's own pictures, newest first.
QList<RQPhotoAsset> picturesNewestFirst(const QString &folder)
{
    QList<RQPhotoAsset> images;
    // QDir::Time puts the latest modification first. Hidden files are left out because
    // QDir::Hidden is not asked for.
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Readable, QDir::Time);
    for (const QFileInfo &file : files) {
        if (RQPhotoAsset::mediaTypeOfFile(file.fileName()) == RQPhotoAsset::Image)
            images.append(RQPhotoAsset(file.absoluteFilePath(), RQPhotoAsset::Image));
    }
    return images;
}

} // namespace

QString RQPhotoAlbum::albumFolder()
{
    const QString fallback =
        QStandardPaths::writableLocation(QStandardPaths::PicturesLocation) + QStringLiteral("/Torvex");
    return QSettings().value(SettingsKey, fallback).toString();
}

void RQPhotoAlbum::setAlbumFolder(const QString &folder)
{
    QSettings settings;
    // value() uses its fallback only when the key is absent, so removing the key brings the
    // default folder back; a stored empty string would be returned as it is.
    if (folder.isEmpty())
        settings.remove(SettingsKey);
    else
        settings.setValue(SettingsKey, folder);
}

bool RQPhotoAlbum::isAccessible(QString *errorText)
{
    const QString folder = albumFolder();
    // Asking has a side effect: a missing folder is made here. The result of mkpath is not needed
    // because the folder's state is checked right after.
    QDir().mkpath(folder);
    const QFileInfo info(folder);
    // On Unix a folder needs execute permission to be entered; read permission alone gives only
    // the names in it.
    const bool readable = info.isDir() && info.isReadable() && info.isExecutable();
    if (!readable && errorText)
        *errorText = QStringLiteral("无法访问相册");
    return readable;
}

// Looks at one level only and picks files by extension. A missing folder gives an empty list, not
// an error.
QList<RQPhotoAsset> RQPhotoAlbum::assetsInFolder(const QString &folderPath)
{
    QList<RQPhotoAsset> assets;
    const QFileInfoList files = QDir(folderPath).entryInfoList(QDir::Files | QDir::Readable, QDir::Name);
    for (const QFileInfo &file : files) {
        const RQPhotoAsset::MediaType type = RQPhotoAsset::mediaTypeOfFile(file.fileName());
        if (type != RQPhotoAsset::Unknown)
            assets.append(RQPhotoAsset(file.absoluteFilePath(), type));
    }
    return assets;
}

QString RQPhotoAlbum::picturesFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
}

QList<RQPhotoAlbum::Group> RQPhotoAlbum::readPictureGroups(const QString &picturesFolder)
{
    // The pictures folder itself is depth 0, so Pictures/a/b/c (depth 3) is still read and
    // Pictures/a/b/c/d is not.
    constexpr int kPictureFolderDepth = 3;
    QList<Group> groups;
    if (picturesFolder.isEmpty() || !QFileInfo(picturesFolder).isDir())
        return groups;
    // Breadth first: the folder itself, then its subfolders in name order; hidden folders and
    // links are skipped, so a link cannot lead the walk round in circles.
    QList<QPair<QString, int>> pending{{QDir(picturesFolder).absolutePath(), 0}};
    while (!pending.isEmpty()) {
        // Taking from the front and appending at the back gives the order: with a, a/x and b under
        // Pictures, the groups come as Pictures, a, b, a/x.
        const auto [folder, depth] = pending.takeFirst();
        const QList<RQPhotoAsset> images = picturesNewestFirst(folder);
        // A folder without pictures makes no group, but its subfolders are still queued below, so
        // pictures deeper down are found.
        if (!images.isEmpty())
            groups.append({QFileInfo(folder).fileName(), folder, images});
        if (depth >= kPictureFolderDepth)
            continue;
        const QFileInfoList subfolders = QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Readable, QDir::Name);
        for (const QFileInfo &sub : subfolders) {
            if (!sub.isSymLink() && sub.isExecutable())
                pending.append({sub.absoluteFilePath(), depth + 1});
        }
    }
    return groups;
}

QString RQPhotoAlbum::startFolder()
{
    return QDir::homePath();
}

QString RQPhotoAlbum::folderTitle(const QString &folderPath)
{
    const QString path = QDir(folderPath).absolutePath();
    if (path == QDir::homePath())
        return QStringLiteral("个人文件夹");
    // The top folder has an empty file name, so the last line would give it no title.
    if (QDir(path).isRoot())
        return QStringLiteral("本机");
    return QFileInfo(path).fileName();
}

RQPhotoAlbum::Folder RQPhotoAlbum::readFolderNow(const QString &folderPath)
{
    Folder folder;
    QDir dir(folderPath);
    folder.path = dir.absolutePath();
    folder.title = folderTitle(folder.path);
    // The top's absolutePath() is the top itself; leaving parentPath empty there keeps a walk
    // upwards from repeating it forever.
    if (!dir.isRoot())
        folder.parentPath = QFileInfo(folder.path).absolutePath();
    const QFileInfo info(folder.path);
    // Path, title and parent are already filled in, so a folder that cannot be read still has a
    // name and a way back up.
    if (!info.isDir() || !info.isReadable() || !info.isExecutable())
        return folder;
    const QFileInfoList subfolders = dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Readable, QDir::Name);
    for (const QFileInfo &sub : subfolders) {
        // Links are kept here, unlike in readPictureGroups: only one level is read, so a link
        // cannot cause an endless walk.
        if (sub.isExecutable())
            folder.subfolders.append(sub.absoluteFilePath());
    }
    folder.pictures = picturesNewestFirst(folder.path);
    return folder;
}

void RQPhotoAlbum::readFolder(const QString &folderPath, QObject *context, std::function<void(const Folder &)> done)
{
    // Made before the work is queued: building a QPointer from the raw pointer on the pool thread
    // could touch an object already destroyed.
    const QPointer<QObject> guard(context);
    const bool hasContext = context != nullptr;
    QThreadPool::globalInstance()->start([guard, hasContext, done, folderPath] {
        const Folder folder = readFolderNow(folderPath);
        photoAlbumReturn(guard, hasContext, [done, folder] {
            if (done)
                done(folder);
        });
    });
}

void RQPhotoAlbum::pictureGroups(QObject *context,
                                 std::function<void(const QList<Group> &, const QList<RQPhotoAsset> &)> done)
{
    const QString folder = picturesFolder();
    const QPointer<QObject> guard(context);
    const bool hasContext = context != nullptr;
    QThreadPool::globalInstance()->start([guard, hasContext, done, folder] {
        const QList<Group> groups = readPictureGroups(folder);
        // Each file's time is read once before sorting, so the comparison does not go to disk and
        // stays consistent even if a file changes meanwhile.
        QList<QPair<QDateTime, RQPhotoAsset>> dated;
        for (const Group &group : groups) {
            for (const RQPhotoAsset &asset : group.assets)
                dated.append({QFileInfo(asset.filePath()).lastModified(), asset});
        }
        // Merges the groups by time: A with 12:00 and 10:00 and B with 11:00 give A 12:00, B
        // 11:00, A 10:00. Equal times keep the group order.
        std::stable_sort(dated.begin(), dated.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
        QList<RQPhotoAsset> newest;
        newest.reserve(dated.size());
        for (const auto &entry : dated)
            newest.append(entry.second);
        photoAlbumReturn(guard, hasContext, [done, groups, newest] {
            // Calling an empty std::function throws, so a caller without a completion is allowed
            // for here.
            if (done)
                done(groups, newest);
        });
    });
}

void RQPhotoAlbum::groups(QObject *context, std::function<void(const QList<Group> &, const QString &)> done)
{
    // Read before queuing, so a change of the setting after this call does not affect the listing
    // under way.
    const QString folder = albumFolder();
    const QPointer<QObject> guard(context);
    const bool hasContext = context != nullptr;
    QThreadPool::globalInstance()->start([guard, hasContext, done, folder] {
        QString error;
        QList<Group> groups;
        const QFileInfo info(folder);
        // Unlike isAccessible(), this does not make the folder; a missing one is reported as an
        // error.
        if (!info.isDir() || !info.isReadable() || !info.isExecutable()) {
            error = QStringLiteral("无法访问相册");
        } else {
            const QList<RQPhotoAsset> rootAssets = assetsInFolder(folder);
            if (!rootAssets.isEmpty())
                groups.append({RootGroupName, folder, rootAssets});
            const QFileInfoList folders = QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
            for (const QFileInfo &sub : folders) {
                // One closed subfolder is passed over without failing the listing. A readable one
                // becomes a group even when it holds no assets, whereas the root group needs at
                // least one.
                if (!sub.isReadable() || !sub.isExecutable())
                    continue;
                groups.append({sub.fileName(), sub.absoluteFilePath(), assetsInFolder(sub.absoluteFilePath())});
            }
        }
        photoAlbumReturn(guard, hasContext, [done, groups, error] {
            if (done)
                done(groups, error);
        });
    });
}

QUrl RQPhotoAlbum::assetURL(const RQPhotoAsset &asset)
{
    const QString relative = QDir(albumFolder()).relativeFilePath(asset.filePath());
    QUrl url;
    url.setScheme(AssetScheme);
    url.setHost(QStringLiteral("asset"));
    url.setPath(QLatin1Char('/') + relative);
    return url;
}

RQPhotoAsset RQPhotoAlbum::assetForURL(const QUrl &url)
{
    if (url.scheme().compare(AssetScheme, Qt::CaseInsensitive) != 0)
        return RQPhotoAsset();
    const QString root = QDir(albumFolder()).canonicalPath();
    // mid(1) drops the leading slash, which would make the path absolute and ignore the root.
    // Canonical paths have links and ".." resolved and are empty for what does not exist. The
    // slash added to the root in the test below keeps /p/Torvex2/a.jpg from matching /p/Torvex.
    const QString path = QFileInfo(QDir(root).filePath(url.path().mid(1))).canonicalFilePath();
    // An address that climbs out of the album names nothing.
    if (root.isEmpty() || path.isEmpty() || !path.startsWith(root + QLatin1Char('/')))
        return RQPhotoAsset();
    const RQPhotoAsset::MediaType type = RQPhotoAsset::mediaTypeOfFile(path);
    return type == RQPhotoAsset::Unknown ? RQPhotoAsset() : RQPhotoAsset(path, type);
}

QImage RQPhotoAlbum::readImage(const RQPhotoAsset &asset, const QSize &targetSize)
{
    if (asset.mediaType() != RQPhotoAsset::Image)
        return QImage();
    QImageReader reader(asset.filePath());
    // Applies the orientation stored in the file, so a photo taken sideways comes out upright.
    reader.setAutoTransform(true);
    // When the format does not tell its size before decoding, the picture is read at full size.
    if (targetSize.isValid() && !targetSize.isEmpty() && reader.size().isValid()) {
        const QSize fitted = reader.size().scaled(targetSize, Qt::KeepAspectRatio);
        // Only shrinks: 4000x3000 into 400x400 is read as 400x300, while 200x100 would grow to
        // 400x200 and is left alone.
        if (fitted.width() < reader.size().width())
            reader.setScaledSize(fitted);
    }
    return reader.read();
}

void RQPhotoAlbum::saveImage(const QImage &image, QObject *context,
                             std::function<void(const QString &, const QString &)> done)
{
    const QString folder = albumFolder() + QLatin1Char('/') + SavedFolderName;
    const QPointer<QObject> guard(context);
    const bool hasContext = context != nullptr;
    QThreadPool::globalInstance()->start([image, guard, hasContext, done, folder] {
        QString error;
        QString path;
        if (image.isNull()) {
            error = QStringLiteral("图片为空，无法保存");
        } else if (!QDir().mkpath(folder)) {
            error = QStringLiteral("无法写入相册");
        } else {
            const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
            path = QDir(folder).filePath(QStringLiteral("IMG_%1.jpg").arg(stamp));
            // The stamp goes down to milliseconds; if that name is taken, -1, -2 and so on are
            // added until a free one is found.
            for (int n = 1; QFileInfo::exists(path); ++n)
                path = QDir(folder).filePath(QStringLiteral("IMG_%1-%2.jpg").arg(stamp).arg(n));
            QSaveFile file(path);
            // QSaveFile writes to a temporary file and puts it in place on commit(), so a failed
            // encode leaves no half-written picture under the final name. The order matters:
            // commit() is reached only after the JPEG was written.
            if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "JPEG", 92) || !file.commit()) {
                error = QStringLiteral("保存图片失败");
                // The path was set before writing; clearing it means done gets either a path or an
                // error text, not both.
                path.clear();
            }
        }
        photoAlbumReturn(guard, hasContext, [done, path, error] {
            if (done)
                done(path, error);
        });
    });
}
