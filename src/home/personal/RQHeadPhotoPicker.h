#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

// Where the head photo comes from on a desktop: a picture chosen on the album screen (there
// is no camera), cut to the centred square the phone's editor would give.
class RQHeadPhotoPicker
{
public:
    using FileChooser = std::function<QString(QWidget *parent)>;

    // The chosen file's path, empty when the user cancelled.
    static QString chooseImageFile(QWidget *parent);
    // Replaces the album screen (tests hand a file in); an empty chooser restores it.
    static void setFileChooser(FileChooser chooser);

    // Whether pictures can be chosen on this machine: a folder the album starts in can be read
    // (or a chooser stands in). Tests may decide it; none restores the machine's answer.
    static bool isPhotoLibraryAvailable();
    static void setPhotoLibraryAvailable(std::optional<bool> available);
    // Keeps a picked photo as "image.png" in the Documents folder (PNG, else JPEG data of the
    // best quality under the same name); false when it could not be written.
    static bool savePickedImage(const QImage &image);
    static QString pickedImagePath();

    // The picture in the file, cut to its centred square; null when it cannot be read.
    static QImage squarePhotoFromFile(const QString &path);
    static QImage squareCropped(const QImage &image);
    // The size the server is told: whole KiB of the JPEG, written as "%f" ("153.000000").
    static QString fileSizeText(qint64 jpegBytes);
};
