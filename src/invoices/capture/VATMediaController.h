#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include "VATManager.h"
#include <functional>

class QWidget;

// Where a host screen's "识别" takes its photo from: "相册导入识别" chooses a picture; "拍照识别"
// takes one with the camera, or says that the device takes no photos where it has none. The
// photo is recognised on a worker under the spinner; the host's block gets the result on the GUI
// thread (an empty map when nothing was recognised), back on the host's screen. The live
// invoice camera (startVideo) hands its result back the same way.
class VATMediaController : public QObject, public VATManagerDelegate
{
    Q_OBJECT
public:
    static inline const QString kNoCameraText = QStringLiteral("设备不支持拍照功能");
    static inline const QString kEngineNotStartedText = QStringLiteral("发票识别暂不可用");

    explicit VATMediaController(QWidget *host);

    // Keeps the block (replacing an earlier one) and offers the sources.
    void startRecognizeWithCallBack(std::function<void(const QVariantMap &result)> callBack);
    void openAlbum();
    void takePicture();
    // The live camera; without one, the alert that the device takes no photos.
    void startVideo();
    // Recognises the picture file as one chosen from the album (turned upright first).
    void recognizePictureFile(const QString &file);
    // Recognises a photo taken with the camera.
    void recognizePicture(const QImage &photo);

    // The manager's hand-backs: the result goes to the block on the GUI thread.
    void recognizeVATPhotoFinishWithSrcImage(const QImage &srcImage, const QImage &cutImage, const QVariantMap &result,
                                             int errorCode) override;
    void cameraControllerRecognizeVATByVideoFinishWithResult(VATCameraController *camera, const QVariantMap &result,
                                                             const QImage &srcImage, const QImage &vatImage,
                                                             VATCornerEditViewController *editController, int errorCode) override;

private:
    void showNoCameraAlert();
    // Runs the recognition on a worker; file, when given, is read there.
    void recognize(const QString &file, const QImage &photo);

    QPointer<QWidget> m_host;
    std::function<void(const QVariantMap &)> m_callBack;
};
