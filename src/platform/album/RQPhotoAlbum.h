#pragma once

#include "RQPhotoAsset.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

// The photo album of this machine: a configured folder ("Album/folder" in the settings, by
// default "Torvex" in the user's pictures folder). Each subfolder is a group (album) and the
// folder's own files are the group "相机胶卷"; "save to album" writes a JPEG into "Saved".
// Reading and writing run on the thread pool; every completion runs on the GUI thread, tied to
// its context object.
class RQPhotoAlbum
{
public:
    static inline const QString SettingsKey = QStringLiteral("Album/folder");
    static inline const QString SavedFolderName = QStringLiteral("Saved");
    static inline const QString RootGroupName = QStringLiteral("相机胶卷");
    static inline const QString AssetScheme = QStringLiteral("assets-library");

    struct Group
    {
        QString name;
        QString folderPath;
        QList<RQPhotoAsset> assets; // by file name
    };

    static QString albumFolder();
    static void setAlbumFolder(const QString &folder);
    // The folder exists (or can be made) and may be read; a refused album lists nothing.
    static bool isAccessible(QString *errorText = nullptr);

    // The groups in name order, the root group first when it holds anything; an error text
    // instead when the album cannot be read.
    static void groups(QObject *context, std::function<void(const QList<Group> &groups, const QString &errorText)> done);
    // The assets of one group folder, by file name.
    static QList<RQPhotoAsset> assetsInFolder(const QString &folderPath);

    // The user's picture folders for choosing pictures: the pictures folder (its own files, then
    // every subfolder that holds pictures, a few levels down), each group's pictures newest
    // first; images only. Runs on the thread pool; done runs on the GUI thread (not at all
    // when the context went away) with the groups and every picture of them newest first. Empty
    // lists when there is no pictures folder.
    static void pictureGroups(QObject *context,
                              std::function<void(const QList<Group> &groups, const QList<RQPhotoAsset> &newest)> done);
    // The same, read now on the calling thread.
    static QList<Group> readPictureGroups(const QString &picturesFolder);
    // The user's pictures folder (the desktop's standard one).
    static QString picturesFolder();

    // One folder of this machine as the album's "其他位置…" lists it: its subfolders (readable,
    // not hidden, in name order) and its own pictures newest first.
    struct Folder
    {
        QString path;
        QString title;
        QString parentPath; // empty at the top of the machine
        QStringList subfolders;
        QList<RQPhotoAsset> pictures;
    };
    // The folder "其他位置…" starts in: the user's home folder.
    static QString startFolder();
    // The name a folder is shown by: its own name, "个人文件夹" for the home folder and "本机"
    // for the top of the machine; never its path.
    static QString folderTitle(const QString &folderPath);
    // Reads the folder on the thread pool; done runs on the GUI thread (not at all when the
    // context went away). A folder that cannot be read comes back empty.
    static void readFolder(const QString &folderPath, QObject *context, std::function<void(const Folder &folder)> done);
    // The same, read now on the calling thread.
    static Folder readFolderNow(const QString &folderPath);

    // "assets-library://asset/<relative path>" for an asset of the album; the reverse gives an
    // invalid asset for an address outside the album.
    static QUrl assetURL(const RQPhotoAsset &asset);
    static RQPhotoAsset assetForURL(const QUrl &url);

    // The picture of an asset, fitted into the target size (a null size: as it is); null when
    // it cannot be read. Call on any thread.
    static QImage readImage(const RQPhotoAsset &asset, const QSize &targetSize = QSize());

    // Writes the image as a JPEG into the "Saved" group; done gets an empty error text and the
    // file written, or the reason it failed.
    static void saveImage(const QImage &image, QObject *context,
                          std::function<void(const QString &filePath, const QString &errorText)> done);
};
