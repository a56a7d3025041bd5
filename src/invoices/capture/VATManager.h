#pragma once

#include <QImage>
#include <QVariantMap>
#include <QObject>
#include <QPointer>
#include <memory>
#include <optional>

class BaseViewController;
class VATCameraController;

class VATRecognitionEngine;
class VATCornerEditViewController;

// Receives what the invoice recognition finds. A result map is empty where the recognition failed.
class VATManagerDelegate
{
public:
    virtual ~VATManagerDelegate() = default;
    // Once per still-photo recognition whose engine started, on the thread that ran it. The
    // source image carries the turn the engine found under the text key "Orientation"
    // (VATManager::Orientation), its pixels as they were.
    virtual void recognizeVATPhotoFinishWithSrcImage(const QImage &srcImage, const QImage &cutImage, const QVariantMap &result,
                                                     int errorCode) = 0;
    // Once per live-camera recognition, relayed from the camera.
    virtual void cameraControllerRecognizeVATByVideoFinishWithResult(VATCameraController *camera, const QVariantMap &result,
                                                                     const QImage &srcImage, const QImage &vatImage,
                                                                     VATCornerEditViewController *editController, int errorCode) = 0;
};

// The invoice recognition of this machine, one for the process: its engine reads the VAT
// invoice's QR code in the photo and fills the fields the code carries, under the keys every host
// reads ("发票代码", "发票号码", "打印发票号码", "开票日期" as 8 digits, "金额合计", "校验码(后6位)",
// and "发票类型" / "发票联次" as whole numbers); the other keys of the result are empty. A QR code
// carries no goods lines, so "商品明细" is never in its result. One recognition runs at a time:
// the engine, the delegate and the positions are shared and not locked.
class VATManager : public QObject
{
    Q_OBJECT
public:
    // A photo's orientation, as the camera tags it: 0 upright, 1 turned half a turn, 2 left,
    // 3 right, 4 to 7 the mirrored forms of 0 to 3.
    enum Orientation { Up = 0, Down, Left, Right, UpMirrored, DownMirrored, LeftMirrored, RightMirrored };

    // Made on first use and kept for the process.
    static VATManager *sharedVATManager();

    // The delegate (an object implementing VATManagerDelegate), held weakly.
    void setDelegate(QObject *delegate) { m_delegate = delegate; }
    QObject *delegate() const { return m_delegate; }
    // The engine, made on first use and kept.
    VATRecognitionEngine *vatEngine();
    // The field positions of the last recognition.
    QVariantList dataPositionArray() const { return m_dataPositionArray; }

    // Recognises a still photo on the calling thread and tells the delegate. False when the
    // engine did not start: then nothing is told.
    bool recognizeVATWithPhoto(const QImage &photo);
    // Opens the live invoice camera over the screen (pushed in either case: this navigation has
    // no presenting) with the manager as its delegate. Null when the screen has no navigation.
    VATCameraController *recognizeVATByVideoWithController(BaseViewController *controller, bool isUsePush);
    // The camera's result: kept and relayed to the delegate, when there is one.
    void cameraControllerRecognizeVATWithResult(VATCameraController *camera, const QVariantMap &result, const QImage &srcImage,
                                                const QImage &vatImage, const QVariantList &dataPositionArray,
                                                VATCornerEditViewController *editController, int errorCode);

    static QStringList resultKeys();
    // The keys of one goods line under "商品明细".
    static QStringList goodsLineKeys();
    // A result: every key, the fields given filled in (the others empty; "发票联次" and "发票类型"
    // 0); "商品明细" only when at least one goods line was read, each line with the four keys of
    // goodsLineKeys.
    static QVariantMap resultWithFields(const QVariantMap &fields, const QList<QVariantMap> &goodsLines);
    // An upright copy of a photo tagged with the orientation (the photo itself when upright).
    static QImage fixOrientation(const QImage &photo, Orientation orientation);
    // The picture file turned upright by the orientation its file records.
    static QImage uprightPicture(const QString &file);
    // The result for a QR text, none when it is no VAT invoice's code.
    static std::optional<QVariantMap> resultForQRText(const QString &text);
    // The orientation a source image is tagged with for the engine's angle (90, 180, 270, else 0).
    static Orientation orientationForAngle(int angle);

    ~VATManager() override;

private:
    VATManager();

    QPointer<QObject> m_delegate;
    std::unique_ptr<VATRecognitionEngine> m_vatEngine;
    QVariantList m_dataPositionArray;
};
