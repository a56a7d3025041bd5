#pragma once

#include "BaseViewController.h"
#include "RQCameraFeed.h"
#include "VATCornerEditViewController.h"
#include "VATRecognitionEngine.h"

#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QPointer>
#include <QPointF>
#include <QVariantMap>

class QPushButton;
class VATSquareView;
class VATTipLabel;

// The live invoice camera: while the preview runs, each frame the worker is free for is searched
// for the invoice, whose outline is drawn with the rest of the screen dimmed and a tip shown. The
// capture button takes a still and opens the corner editor on it; with automatic capture on, the
// first frame with a usable invoice takes the still and recognises it at once. The preview shows
// the camera's frames turned a quarter turn clockwise, for an invoice held across the screen.
class VATCameraController : public BaseViewController
{
    Q_OBJECT
public:
    static inline const QString kTipTakePhoto = QStringLiteral("请点击拍照按钮");
    static inline const QString kTipRecognising = QStringLiteral("正在识别请稍后");
    static inline const QString kTipNoInvoice = QStringLiteral("请将增票放入框内");
    static inline const QString kTipUnclear = QStringLiteral("票据不清晰或者票据不是增值税发票");
    static inline const QString kTipCloser = QStringLiteral("请将增票放近点");

    explicit VATCameraController(QWidget *parent = nullptr);
    ~VATCameraController() override;

    // The widgets and state a test reads.
    VATSquareView *squareView() const { return m_squareView; }
    QPushButton *cameraBtn() const { return m_cameraBtn; }
    QPushButton *changeBtn() const { return m_changeBtn; }
    QPushButton *flashBtn() const { return m_flashBtn; }
    QPushButton *backBtn() const { return m_backBtn; }
    VATTipLabel *centerLabel() const { return m_centerLabel; }
    RQCameraFeed *feed() const { return m_feed; }
    bool isAutoPhoto() const { return m_isAutoPhoto; }
    bool isRecognize() const { return m_isRecognize; }
    bool isFocusing() const { return m_isFocusing; }
    bool isFocusPixels() const { return m_isFocusPixels; }
    bool isFlash() const { return m_flash; }
    QList<QPointF> pointCorner() const { return m_pointCorner; }
    QPainterPath dimmingPath() const { return m_bezierPath; }
    VATCornerEditViewController *editVC() const { return m_editVC; }
    QSizeF videoSize() const { return QSizeF(m_videoWidth, m_videoHeight); }

    // A point of the camera's frame on the screen, and on a picture of the given size.
    QPointF translatePoint(const QPointF &point) const;
    QPointF translateImagePoint(const QPointF &point, int width, int height) const;
    // The picture turned: 1 half a turn, 2 a quarter turn counter-clockwise, 3 clockwise.
    static QImage rotateImage(const QImage &image, int rotation);

    void takePhoto();
    void changeBtnClick();
    void flashBtnClick();
    void backBtnClick();
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

signals:
    // Once per recognition: the result (empty when it failed), the still, the cut-out invoice, its
    // field positions, the corner editor of a manual capture, and the engine's code (0: read).
    void recognizeVATWithResult(const QVariantMap &result, const QImage &srcImage, const QImage &vatImage,
                                const QVariantList &positions, VATCornerEditViewController *editController, int code);
    void backButtonClicked();

protected:
    void viewDidLoad() override;
    void paintEvent(QPaintEvent *event) override;

private:
    void initCameraAndLayer();
    void prepareUI();
    void frameSetup();
    void frameArrived(const QImage &frame);
    // Frames are looked at only while the focus rests (and, with phase-detection focus, the lens
    // stands where it stood for the last frame looked at).
    bool focusAllowsDetection();
    void detected(int code, const QList<QPointF> &corners);
    void captureImage();
    void stillCaptured(const QImage &still);
    void cornersConfirmed(const QImage &image, const QList<QPointF> &corners);
    void drawNewBezierPathWithCorner(const QList<QPointF> &corners);
    void showTipInfo(int code);
    void showResultWithSrcImage(const QImage &image, int code, VATRecognitionEngine engine);
    void recogniseOnWorker(const QImage &image, const QList<QPointF> &corners, const QImage &shownImage);
    void showAccessAlert();
    QPushButton *makeButton(const QString &name, const QString &image);

    VATRecognitionEngine m_sVatEngine;
    QPointer<RQCameraFeed> m_feed;
    VATSquareView *m_squareView = nullptr;
    QPushButton *m_cameraBtn = nullptr;
    QPushButton *m_changeBtn = nullptr;
    QPushButton *m_flashBtn = nullptr;
    QPushButton *m_backBtn = nullptr;
    VATTipLabel *m_centerLabel = nullptr;
    QPointer<VATCornerEditViewController> m_editVC;
    QPainterPath m_bezierPath;
    QList<QPointF> m_pointCorner;
    QImage m_frame;
    double m_videoWidth = 0;
    double m_videoHeight = 0;
    bool m_isAutoPhoto = false;
    bool m_isRecognize = false;
    bool m_detecting = false;
    bool m_stillWanted = false;
    bool m_flash = false;
    bool m_barWasHidden = false;
    bool m_isFocusing = false;
    bool m_isFocusPixels = false;
    float m_focusPixelsPosition = 0;
    float m_curPosition = 0;
    QList<QMetaObject::Connection> m_focusObservations;
};
