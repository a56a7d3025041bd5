#include "RQHeadPhotoPicker.h"

#include "RQAlbumFileChooser.h"

#include <QImageReader>
#include <QStandardPaths>

namespace {

RQHeadPhotoPicker::FileChooser &headPhotoFileChooser()
{
    static RQHeadPhotoPicker::FileChooser chooser;
    return chooser;
}

} // namespace

QString RQHeadPhotoPicker::chooseImageFile(QWidget *parent)
{
    if (const FileChooser &chooser = headPhotoFileChooser())
        return chooser(parent);
    return RQAlbumFileChooser::chooseImages(parent, 1, QStringLiteral("headPhotoAlbum")).value(0);
}

void RQHeadPhotoPicker::setFileChooser(FileChooser chooser)
{
    headPhotoFileChooser() = std::move(chooser);
}

QImage RQHeadPhotoPicker::squarePhotoFromFile(const QString &path)
{
    if (path.isEmpty())
        return QImage();
    QImageReader reader(path);
    reader.setAutoTransform(true);
    return squareCropped(reader.read());
}

QImage RQHeadPhotoPicker::squareCropped(const QImage &image)
{
    if (image.isNull())
        return QImage();
    const int side = qMin(image.width(), image.height());
    return image.copy((image.width() - side) / 2, (image.height() - side) / 2, side, side);
}

QString RQHeadPhotoPicker::fileSizeText(qint64 jpegBytes)
{
    return QString::asprintf("%f", double(jpegBytes >> 10));
}
