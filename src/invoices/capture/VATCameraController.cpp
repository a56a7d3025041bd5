/*
 * Searches live camera frames for an invoice, takes a still and reports what the engine reads on
 * it. A frame reaches frameArrived, is searched on a worker, and detected draws the outline and,
 * in automatic mode, asks for the still. stillCaptured then splits the path: automatic capture
 * recognises at once with the preview's corners, while manual capture opens the corner editor and
 * goes on in cornersConfirmed. Both paths meet in recogniseOnWorker and end in the
 * recognizeVATWithResult signal. Flags such as m_isRecognize, m_detecting and m_stillWanted are
 * changed on the GUI thread alone, so they need no lock. Corners in m_pointCorner stay in frame
 * pixels and are converted where they are used.
 */
#include "VATCameraController.h"

#include "AlertViewController.h"
#include "BaseNavigationController.h"
#include "RQCameraFeed.h"
#include "RQImage.h"
#include "RQProgressHUB.h"
#include "RQScreen.h"
#include "RQUserDefaults.h"
#include "VATCornerEditViewController.h"
#include "VATSquareView.h"
#include "VATTipLabel.h"

#include <QFutureWatcher>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// What a search hands back from the worker. The search of a still fills in the corners alone, so
// its code keeps the default and must not be read.
struct Detection
{
    int code = VATRecognitionEngine::kNoInvoice;
    QList<QPointF> corners;
};

// Carries the engine along with its code, because the result, cut-out and positions are still to
// be asked of that engine on the GUI thread.
struct Recognition
{
    int code = VATRecognitionEngine::kNotRecognised;
    VATRecognitionEngine engine;
};

// Runs the work on a worker and hands its result to the receiver on the GUI thread; nothing
// arrives once the receiver is gone.
template<class Result, class Work, class Done>
void runOnWorker(QObject *receiver, Work work, Done done)
{
    // As a child of the receiver the watcher dies with it, and the connection with the watcher.
    // The work itself is not cancelled; its result is just dropped.
    auto *watcher = new QFutureWatcher<Result>(receiver);
    // Connected before setFuture, so that work which ends at once still reports.
    QObject::connect(watcher, &QFutureWatcher<Result>::finished, receiver, [watcher, done] {
        const Result result = watcher->result();
        // The watcher is inside its own signal here, so it may only be deleted later. The result
        // has already been copied out of it.
        watcher->deleteLater();
        done(result);
    });
    watcher->setFuture(QtConcurrent::run(std::move(work)));
}

// Looks only at the first preferred language. The stored list wins over the system's, and if both
// are empty value(0) gives an empty string, which counts as not Chinese.
bool prefersSimplifiedChinese()
{
    QStringList languages = RQUserDefaults::objectForKey(QStringLiteral("AppleLanguages")).toStringList();
    if (languages.isEmpty())
        languages = QLocale::system().uiLanguages();
    return languages.value(0) == QLatin1String("zh-Hans");
}

} // namespace

VATCameraController::VATCameraController(QWidget *parent) : BaseViewController(parent)
{
    setObjectName(QStringLiteral("VATCameraController"));
}

VATCameraController::~VATCameraController() = default;

void VATCameraController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    m_pointCorner.clear();
    initCameraAndLayer();
    prepareUI();
}

// Leaves m_feed null both when there is no camera and when access is denied, and the other methods
// test it for that reason. The screen and its buttons are built either way.
void VATCameraController::initCameraAndLayer()
{
    m_feed = RQCameraFeed::create(this);
    if (m_feed && m_feed->isAccessDenied()) {
        // Deleting the feed also nulls the QPointer, so later checks see no camera.
        delete m_feed;
        showAccessAlert();
        return;
    }
    if (m_feed) {
        connect(m_feed, &RQCameraFeed::frameReady, this, &VATCameraController::frameArrived);
        connect(m_feed, &RQCameraFeed::stillCaptured, this, &VATCameraController::stillCaptured);
        connect(m_feed, &RQCameraFeed::failed, this, [] { RQProgressHUB::showWithText(QStringLiteral("相机无法使用")); });
    }
    m_isAutoPhoto = false;
}

void VATCameraController::showAccessAlert()
{
    if (prefersSimplifiedChinese()) {
        AlertViewController::alertWithTitle(QStringLiteral("未获得授权使用摄像头"), QStringLiteral("请在 '设置-隐私-相机' 中打开"),
                                            QStringLiteral("知道了"), nullptr)
            ->show();
    } else {
        AlertViewController::alertWithTitle(QStringLiteral("Please allow to access your device’s camera in “Settings”-“Privacy”-“Camera”"),
                                            QString(), QStringLiteral("OK"), nullptr)
            ->show();
    }
}

QPushButton *VATCameraController::makeButton(const QString &name, const QString &image)
{
    auto *button = new QPushButton(this);
    button->setObjectName(name);
    button->setFlat(true);
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    button->setIcon(QIcon(RQImage::pixmapNamed(image)));
    return button;
}

// Widgets made later lie above earlier siblings, so the square view, which covers the whole
// screen, must come first or it would cover the buttons. frameSetup uses all of these widgets and
// therefore runs last.
void VATCameraController::prepareUI()
{
    m_squareView = new VATSquareView(rect(), this);
    m_cameraBtn = makeButton(QStringLiteral("vatCameraTake"), QStringLiteral("ImageResource.bundle/take_pic_btn"));
    connect(m_cameraBtn, &QPushButton::clicked, this, &VATCameraController::takePhoto);
    m_changeBtn = makeButton(QStringLiteral("vatCameraChange"), QStringLiteral("ImageResource.bundle/change_btn"));
    connect(m_changeBtn, &QPushButton::clicked, this, &VATCameraController::changeBtnClick);
    m_flashBtn = makeButton(QStringLiteral("vatCameraFlash"), QStringLiteral("ImageResource.bundle/flash_on"));
    connect(m_flashBtn, &QPushButton::clicked, this, &VATCameraController::flashBtnClick);
    m_backBtn = makeButton(QStringLiteral("vatCameraBack"), QStringLiteral("ImageResource.bundle/back_btn"));
    connect(m_backBtn, &QPushButton::clicked, this, &VATCameraController::backBtnClick);
    m_centerLabel = new VATTipLabel(this);
    m_centerLabel->setText(kTipTakePhoto);
    frameSetup();
}

// Places the controls by the main screen's size, not the widget's. Below a width of 400 the
// buttons shrink with the width: 375 gives 60 * 375 / 414, about 54.3; from 400 up they stay at
// 60. A height of exactly 812 adds 34 below the shutter and puts the upper buttons 44 from the top
// instead of 10. At 375 x 812 the shutter's lower edge thus lies at 812 - 20 - 34 = 758.
void VATCameraController::frameSetup()
{
    const QSizeF screen = RQScreen::mainScreenBounds().size();
    const double w = screen.width(), h = screen.height();
    const bool tall = h == 812;
    const double s = w < 400 ? w / 414 : 1;
    const double side = 60 * s;
    const auto centred = [side](double x, double y) { return QRectF(x - side / 2, y - side / 2, side, side).toRect(); };
    m_squareView->setGeometry(QRect(0, 0, int(w), int(h)));
    m_cameraBtn->setGeometry(centred(w / 2, h - side / 2 - 20 - (tall ? 34 : 0)));
    m_changeBtn->setGeometry(centred(w / 2, side / 2 + (tall ? 44 : 10)));
    m_flashBtn->setGeometry(QRectF(w - side - 10, tall ? 44 : 10, side, side).toRect());
    m_backBtn->setGeometry(QRectF(10, tall ? 44 : 10, side, side).toRect());
    // The icons fill their buttons, so their size can be set only after the geometry.
    for (QPushButton *button : {m_cameraBtn, m_changeBtn, m_flashBtn, m_backBtn})
        button->setIconSize(button->size());
    // Comes after the square view's setGeometry, as the tip is centred on the frame that view
    // reports.
    m_centerLabel->centreOn(m_squareView->squareFrame().center());
}

// Sets up what viewWillDisappear takes down: the hidden bar, the focus connections, the engine and
// the running feed. The two must stay paired, since the screen can appear again, for instance
// after the corner editor.
void VATCameraController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    if (BaseNavigationController *navigation = navigationController()) {
        // Read before the bar is hidden; viewWillDisappear puts this state back.
        m_barWasHidden = navigation->isNavigationBarHidden();
        navigation->setNavigationBarHidden(true, false);
    }
    // Forgets the editor of an earlier capture without deleting it, so an automatic result does
    // not carry it along.
    m_editVC = nullptr;
    m_isFocusing = false;
    m_isFocusPixels = m_feed && m_feed->followsLensPosition();
    if (m_feed) {
        // The connections are kept so that viewWillDisappear can cut them; otherwise each return
        // to this screen would add another set.
        m_focusObservations << connect(m_feed, &RQCameraFeed::focusingChanged, this, [this](bool adjusting) { m_isFocusing = adjusting; });
        if (m_isFocusPixels)
            m_focusObservations << connect(m_feed, &RQCameraFeed::lensPositionChanged, this,
                                           [this](float position) { m_focusPixelsPosition = position; });
    }
    // A failed start is only announced. The preview and the search for the outline go on, as
    // detectSide is called without this engine object.
    if (m_sVatEngine.start() != 0)
        RQProgressHUB::showWithText(QStringLiteral("发票识别暂不可用"));
    m_isRecognize = true;
    if (m_feed && !m_feed->isActive())
        m_feed->start();
}

void VATCameraController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    // A search may still be running on the worker. Its result finds this flag off and is
    // discarded, so the outline and the tip stay as they are.
    m_isRecognize = false;
    for (const QMetaObject::Connection &observation : std::as_const(m_focusObservations))
        disconnect(observation);
    m_focusObservations.clear();
    if (m_feed)
        m_feed->stop();
    m_sVatEngine.release();
    // The screens below keep the bar they had.
    if (BaseNavigationController *navigation = navigationController())
        navigation->setNavigationBarHidden(m_barWasHidden, false);
}

// Maps a frame point to the screen as paintEvent shows it: a quarter turn clockwise takes (x, y)
// to (vh - y, x), then comes the scale and the centring. With a 1920 x 1080 frame on a 400 x 800
// screen, k is max(400 / 1080, 800 / 1920) = 0.4167; the turned picture is 450 wide, so 25 is cut
// off each side, and the middle (960, 540) lands on (200, 400). Before the first frame there is no
// size and a null point comes back.
QPointF VATCameraController::translatePoint(const QPointF &point) const
{
    const double sw = width(), sh = height();
    const double vw = m_videoWidth, vh = m_videoHeight;
    if (vw <= 0 || vh <= 0)
        return QPointF();
    // The larger ratio fills the screen in both directions and lets the other one overflow.
    // paintEvent uses the same formula; change both together or the outline leaves the invoice.
    const double k = std::max(sw / vh, sh / vw);
    return QPointF((vh - point.y()) * k - (vh * k - sw) / 2, point.x() * k - (vw * k - sh) / 2);
}

// Scales each axis by itself and does not turn the point: (960, 540) of a 1920 x 1080 frame
// becomes (1920, 1080) on a 3840 x 2160 still. The target size must therefore be that of the
// unturned still.
QPointF VATCameraController::translateImagePoint(const QPointF &point, int width, int height) const
{
    if (m_videoWidth <= 0 || m_videoHeight <= 0)
        return QPointF();
    return QPointF(point.x() * width / m_videoWidth, point.y() * height / m_videoHeight);
}

// Numbers other than 1, 2 and 3 return the picture unchanged. The quarter turns swap its width and
// height.
QImage VATCameraController::rotateImage(const QImage &image, int rotation)
{
    switch (rotation) {
    case 1:
        return image.transformed(QTransform().rotate(180));
    case 2:
        return image.transformed(QTransform().rotate(-90));
    case 3:
        return image.transformed(QTransform().rotate(90));
    default:
        return image;
    }
}

void VATCameraController::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Black remains visible until the first frame has arrived.
    painter.fillRect(rect(), Qt::black);
    if (!m_frame.isNull()) {
        // The frame turned a quarter turn clockwise, filling the screen.
        const double vw = m_frame.width(), vh = m_frame.height();
        const double k = std::max(width() / vh, height() / vw);
        painter.save();
        painter.translate(-(vh * k - width()) / 2, -(vw * k - height()) / 2);
        painter.scale(k, k);
        // Painter transforms act on a point in reverse order: the rotation gives (-y, x), this
        // shift brings it back to (vh - y, x), and the scale and centring above follow. That is
        // the mapping of translatePoint.
        painter.translate(vh, 0);
        painter.rotate(90);
        painter.drawImage(QPointF(0, 0), m_frame);
        painter.restore();
    }
    // Painted after the frame and with the painter restored, because the path is in screen
    // coordinates.
    if (!m_bezierPath.isEmpty())
        painter.fillPath(m_bezierPath, QColor(0, 0, 0, 128));
}

// Shows each frame and starts a search when none is running. The frame's size is stored first,
// since translatePoint and translateImagePoint depend on it.
void VATCameraController::frameArrived(const QImage &frame)
{
    m_frame = frame;
    m_videoWidth = frame.width();
    m_videoHeight = frame.height();
    update();
    // A frame that comes while the last is still searched is only shown.
    if (!m_isRecognize || m_detecting || !focusAllowsDetection())
        return;
    // Allows one search at a time, so slow searches do not pile up on the workers.
    m_detecting = true;
    runOnWorker<Detection>(
        this,
        [frame] {
            Detection detection;
            detection.code = VATRecognitionEngine::detectSide(frame, false, &detection.corners);
            return detection;
        },
        [this](const Detection &detection) {
            // Cleared even when the result is then discarded; otherwise no later frame would be
            // searched.
            m_detecting = false;
            if (m_isRecognize)
                detected(detection.code, detection.corners);
        });
}

bool VATCameraController::focusAllowsDetection()
{
    if (m_isFocusing)
        return false;
    if (m_isFocusPixels && m_curPosition != m_focusPixelsPosition) {
        m_curPosition = m_focusPixelsPosition;
        return false;
    }
    return true;
}

// Takes the result of a frame search. Any code other than kNoInvoice that comes with four corners
// draws the outline, but only kFound triggers the automatic still.
void VATCameraController::detected(int code, const QList<QPointF> &corners)
{
    if (code == VATRecognitionEngine::kNoInvoice || corners.size() != 4) {
        m_pointCorner.clear();
        m_squareView->setSquareHidden(true);
        drawNewBezierPathWithCorner({});
    } else {
        // Kept in frame pixels, not screen points, because stillCaptured scales them to the still.
        m_pointCorner = corners;
        QList<QPointF> shown;
        for (const QPointF &corner : corners)
            shown << translatePoint(corner);
        m_squareView->setCornerLeftUp(shown.at(0));
        m_squareView->setCornerRightUp(shown.at(1));
        m_squareView->setCornerRightDown(shown.at(2));
        m_squareView->setCornerLeftDown(shown.at(3));
        m_squareView->setSquareHidden(false);
        drawNewBezierPathWithCorner(shown);
        if (code == VATRecognitionEngine::kFound && m_isAutoPhoto) {
            captureImage();
            // Later frames are still shown but no longer searched until viewWillAppear turns this
            // on again, so m_pointCorner keeps the corners that triggered the still.
            m_isRecognize = false;
        }
    }
    showTipInfo(code);
}

// Takes screen points. Four corners dim everything outside them, and an empty list removes the
// dimming. While the feed is stopped the path is left as it was.
void VATCameraController::drawNewBezierPathWithCorner(const QList<QPointF> &corners)
{
    if (!m_feed || !m_feed->isActive())
        return;
    m_bezierPath = QPainterPath();
    if (corners.size() == 4) {
        // With the odd-even rule a point inside the invoice lies within both the rectangle and the
        // polygon and is left clear; a point outside lies within the rectangle alone and is
        // dimmed.
        m_bezierPath.setFillRule(Qt::OddEvenFill);
        m_bezierPath.addRect(QRectF(rect()));
        m_bezierPath.addPolygon(QPolygonF(corners));
        m_bezierPath.closeSubpath();
    }
    update();
}

// In manual mode the tip is the same whatever the code. In automatic mode a code without a case
// leaves the previous tip standing.
void VATCameraController::showTipInfo(int code)
{
    if (!m_isAutoPhoto) {
        m_centerLabel->setText(kTipTakePhoto);
        return;
    }
    switch (code) {
    case VATRecognitionEngine::kFound:
        m_centerLabel->setText(kTipRecognising);
        break;
    case VATRecognitionEngine::kNoInvoice:
        m_centerLabel->setText(kTipNoInvoice);
        break;
    case VATRecognitionEngine::kUnclearOrNotVAT:
        m_centerLabel->setText(kTipUnclear);
        break;
    case 29:
    case 30:
    case 31:
        m_centerLabel->setText(kTipCloser);
        break;
    default:
        break;
    }
}

void VATCameraController::takePhoto()
{
    // Cleared before the still is requested, as stillCaptured chooses between editor and immediate
    // recognition by this flag.
    m_isAutoPhoto = false;
    captureImage();
}

// Automatic mode hides the shutter. The tip is not changed here but with the next search result,
// in showTipInfo.
void VATCameraController::changeBtnClick()
{
    m_isAutoPhoto = !m_isAutoPhoto;
    m_cameraBtn->setHidden(m_isAutoPhoto);
}

// Without a torch neither the state nor the icon changes. The icon shows what a press would do:
// flash_off while the torch is lit.
void VATCameraController::flashBtnClick()
{
    if (!m_feed || !m_feed->hasTorch())
        return;
    m_flash = !m_flash;
    m_feed->setTorch(m_flash);
    m_flashBtn->setIcon(QIcon(RQImage::pixmapNamed(m_flash ? QStringLiteral("ImageResource.bundle/flash_off")
                                                            : QStringLiteral("ImageResource.bundle/flash_on"))));
}

void VATCameraController::backBtnClick()
{
    // Emitted before the pop, so listeners hear it while this screen is still on the stack.
    emit backButtonClicked();
    if (BaseNavigationController *navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

void VATCameraController::captureImage()
{
    if (!m_feed || m_stillWanted)
        return;
    // Set before the request, so that a still delivered at once is accepted. Further requests are
    // ignored until stillCaptured clears it.
    m_stillWanted = true;
    m_feed->captureStill();
}

// Accepts only a still that captureImage asked for. The flag is cleared even when the still is
// null, so another can be requested.
void VATCameraController::stillCaptured(const QImage &still)
{
    if (!std::exchange(m_stillWanted, false) || still.isNull())
        return;
    m_feed->stop();
    m_isRecognize = false;
    const QImage raw = still;
    const QImage upright = rotateImage(raw, 3);
    // The preview's corners belong to the unturned frame, so the engine gets the raw still with
    // them; the upright copy is only passed on as the source image.
    if (m_isAutoPhoto) {
        QList<QPointF> corners;
        for (const QPointF &corner : std::as_const(m_pointCorner)) {
            const QPointF point = translateImagePoint(corner, raw.width(), raw.height());
            corners << QPointF(qRound(point.x()), qRound(point.y()));
        }
        recogniseOnWorker(raw, corners, upright);
        return;
    }
    // The preview's corners, on the still turned upright; else the whole still.
    QList<QPointF> fallback;
    if (m_pointCorner.size() == 4) {
        for (const QPointF &corner : std::as_const(m_pointCorner)) {
            const QPointF point = translateImagePoint(corner, raw.width(), raw.height());
            // The same clockwise turn as rotateImage made: on a 4000 x 3000 still, (1000, 500)
            // becomes (3000 - 500, 1000) = (2500, 1000) on the upright 3000 x 4000 picture.
            fallback << QPointF(raw.height() - point.y(), point.x());
        }
    } else {
        const QRectF whole = upright.rect();
        fallback = {whole.topLeft(), whole.topRight(), whole.bottomRight(), whole.bottomLeft()};
    }
    RQProgressHUB::showLoadingWithText(QString());
    // The upright still is searched afresh, and its code is ignored: four corners are used,
    // anything else gives way to the fallback.
    runOnWorker<Detection>(
        this,
        [upright] {
            Detection detection;
            VATRecognitionEngine::detectSide(upright, true, &detection.corners);
            return detection;
        },
        [this, upright, fallback](const Detection &detection) {
            RQProgressHUB::dismiss();
            auto *edit = new VATCornerEditViewController(upright);
            edit->setCorners(detection.corners.size() == 4 ? detection.corners : fallback);
            connect(edit, &VATCornerEditViewController::didConfirmCorners, this, &VATCameraController::cornersConfirmed);
            // Remembered so that showResultWithSrcImage can pass the editor on with the result.
            m_editVC = edit;
            pushOrDiscard(edit);
        });
}

// The editor stays open after confirming, so this can run several times for one still. The picture
// is already upright and serves both as input and as source image.
void VATCameraController::cornersConfirmed(const QImage &image, const QList<QPointF> &corners)
{
    if (corners.size() != 4)
        return;
    // The engine takes them from the right top round.
    const QList<QPointF> ordered{corners.at(1), corners.at(2), corners.at(3), corners.at(0)};
    // Both viewWillDisappear and showResultWithSrcImage release the engine, so it is started again
    // for each confirmation.
    if (m_sVatEngine.start() != 0) {
        RQProgressHUB::showWithText(QStringLiteral("发票识别暂不可用"));
        return;
    }
    recogniseOnWorker(image, ordered, image);
}

// Reads the invoice with an engine created inside the worker, so m_sVatEngine is not touched off
// the GUI thread. The corners must be in pixels of image; shownImage is only handed through to the
// signal.
void VATCameraController::recogniseOnWorker(const QImage &image, const QList<QPointF> &corners, const QImage &shownImage)
{
    RQProgressHUB::showLoadingWithText(QString());
    runOnWorker<Recognition>(
        this,
        [image, corners] {
            Recognition recognition;
            recognition.code = recognition.engine.recognizeWithCorners(image, corners);
            return recognition;
        },
        [this, shownImage](const Recognition &recognition) {
            RQProgressHUB::dismiss();
            showResultWithSrcImage(shownImage, recognition.code, recognition.engine);
        });
}

// Takes over the engine that did the reading, so the result, cut-out and positions all come from
// the same run. A code other than kFound sends an empty result, but the signal is still emitted.
void VATCameraController::showResultWithSrcImage(const QImage &image, int code, VATRecognitionEngine engine)
{
    m_sVatEngine = std::move(engine);
    const QVariantMap result = code == VATRecognitionEngine::kFound ? m_sVatEngine.result() : QVariantMap();
    emit recognizeVATWithResult(result, image, m_sVatEngine.cutImage(), m_sVatEngine.positions(), m_editVC, code);
    // Released only after the signal, whose arguments are fetched from this engine.
    m_sVatEngine.release();
}

#include "moc_VATCameraController.cpp"
