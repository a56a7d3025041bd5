#include "RQHeadPhotoPicker.h"

#include "RQNotificationCenter.h"
#include "RQPhotoFileDialog.h"

#include <QFileDialog>
#include <QImageReader>
#include <QPointer>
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
    QPointer<QFileDialog> dialog = RQPhotoFileDialog::makeDialog(parent, false);
    dialog->setObjectName(QStringLiteral("headPhotoFileDialog"));
    // Signed out meanwhile (by the server or another device): the dialog closes with nothing
    // chosen, so no photo is sent for a user who is gone.
    RQNotificationCenter::addObserver(dialog.data(), QString::fromLatin1(kNotificationKeyLoginOut),
                                      [dialog](const RQNotification &) {
                                          if (dialog)
                                              dialog->reject();
                                      });
    const bool accepted = dialog->exec() == QDialog::Accepted;
    // The parent may have gone while the dialog was open.
    if (!dialog)
        return QString();
    const QString path = accepted ? dialog->selectedFiles().value(0) : QString();
    delete dialog.data();
    return path;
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
