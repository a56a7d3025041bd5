#pragma once

#include <QImage>
#include <QString>
#include <functional>

class QWidget;
class UploadManager;

// Where a bill's new photos come from: the sheet "拍照获取" / "从相册选择". The camera (where the
// machine has one, else the no-camera alert) and the album's pictures are staged in the bill's
// upload manager.
class PhotoSourcePicker
{
public:
    // Shows the sheet (named `sheetName`); `chosen` gets the tapped item's index.
    static void offer(const QString &sheetName, std::function<void(qint64 index)> chosen);
    // Acts on the sheet's item: 0 the camera, or the no-camera alert (named `alertName`) on a
    // machine without one; 1 the album. True when album pictures were staged, after `staged` let
    // the owner redraw; the caller then uploads them. A camera photo comes later: it is staged,
    // `staged` runs and then `takenLater` (where the owner uploads). `prepareCameraPhoto`, when
    // given, turns a camera photo into what is staged (a bill's upload size); album pictures are
    // staged as they are. A bill screen keeps the photo taken in the album as well
    // (`keepCameraPhotoInAlbum`); the attachment screen does not.
    enum class CameraAlbum { Skip, Keep };
    static bool stageChoice(QWidget *owner, qint64 index, UploadManager *manager, const QString &alertName,
                            const std::function<void()> &staged,
                            const std::function<QImage(const QImage &)> &prepareCameraPhoto = {},
                            const std::function<void()> &takenLater = {}, CameraAlbum keepCameraPhotoInAlbum = CameraAlbum::Skip);
};
