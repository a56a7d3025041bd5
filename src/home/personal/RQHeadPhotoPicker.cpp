/*
 * Chooses a head photo, loads and crops it, and stores it in the Documents folder, all through
 * static functions without an instance. Two function-local statics hold a replacement chooser and
 * an availability override; they steer chooseImageFile and isPhotoLibraryAvailable, while loading,
 * cropping and saving ignore them. An empty path or unreadable picture becomes a null image, which
 * squareCropped passes on and savePickedImage refuses.
 */
#include "RQHeadPhotoPicker.h"

#include "RQAlbumFileChooser.h"
#include "RQFileManager.h"
#include "RQPhotoAlbum.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

RQHeadPhotoPicker::FileChooser &headPhotoFileChooser()
{
    static RQHeadPhotoPicker::FileChooser chooser;
    return chooser;
}

std::optional<bool> &libraryAvailability()
{
    static std::optional<bool> available;
    return available;
}

bool readableFolder(const QString &path)
{
    const QFileInfo info(path);
    return !path.isEmpty() && info.isDir() && info.isReadable();
}

} // namespace

QString RQHeadPhotoPicker::chooseImageFile(QWidget *parent)
{
    if (const FileChooser &chooser = headPhotoFileChooser())
        return chooser(parent);
    // An empty list gives an empty path here, the same answer as a cancelled choice.
    return RQAlbumFileChooser::chooseImages(parent, 1, QStringLiteral("headPhotoAlbum")).value(0);
}

void RQHeadPhotoPicker::setFileChooser(FileChooser chooser)
{
    headPhotoFileChooser() = std::move(chooser);
}

bool RQHeadPhotoPicker::isPhotoLibraryAvailable()
{
    // The override comes first, so a forced false wins even while a replacement chooser is
    // installed.
    if (libraryAvailability())
        return *libraryAvailability();
    if (headPhotoFileChooser())
        return true;
    return readableFolder(RQPhotoAlbum::picturesFolder()) || readableFolder(RQPhotoAlbum::startFolder());
}

void RQHeadPhotoPicker::setPhotoLibraryAvailable(std::optional<bool> available)
{
    libraryAvailability() = available;
}

QString RQHeadPhotoPicker::pickedImagePath()
{
    return QDir(RQFileManager::documentURL().toLocalFile()).filePath(QStringLiteral("image.png"));
}

bool RQHeadPhotoPicker::savePickedImage(const QImage &image)
{
    if (image.isNull())
        return false;
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) {
        // A failed PNG attempt may have left bytes behind, so the buffer is emptied and rewound
        // before JPEG is tried.
        data.clear();
        buffer.seek(0);
        if (!image.save(&buffer, "JPEG", 100))
            return false;
    }
    const QString path = pickedImagePath();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    // QSaveFile replaces the old picture only on commit, so a failed or short write leaves it
    // intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
        return false;
    return file.commit();
}

QImage RQHeadPhotoPicker::squarePhotoFromFile(const QString &path)
{
    if (path.isEmpty())
        return QImage();
    QImageReader reader(path);
    // Applies the orientation stored in the file before the crop measures width and height.
    reader.setAutoTransform(true);
    return squareCropped(reader.read());
}

QImage RQHeadPhotoPicker::squareCropped(const QImage &image)
{
    if (image.isNull())
        return QImage();
    // A 400x300 picture gives side 300 and is cut from x 50, y 0.
    const int side = qMin(image.width(), image.height());
    return image.copy((image.width() - side) / 2, (image.height() - side) / 2, side, side);
}

QString RQHeadPhotoPicker::fileSizeText(qint64 jpegBytes)
{
    // The shift drops the remainder: 157183 bytes give 153, and anything under 1024 gives 0.
    return QString::asprintf("%f", double(jpegBytes >> 10));
}
