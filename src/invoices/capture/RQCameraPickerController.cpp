/*
 * Shows a live camera picture with a shutter button and hands one captured still to the stored
 * callback. viewDidLoad creates the views and the feed, and the feed runs between viewWillAppear
 * and viewWillDisappear. Frames go through frameArrived to the preview, while a press of the
 * shutter asks the feed for a still that comes back through stillCaptured. m_taking blocks a
 * second request while one is pending.
 */
#include "RQCameraPickerController.h"

#include "BaseNavigationController.h"
#include "RQCameraFeed.h"
#include "RQColor.h"
#include "RQProgressHUB.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPainter>

namespace {

constexpr int kBottomBarHeight = 100;
constexpr int kTakeButtonSide = 66;

// The round shutter: a white disc in a white ring, dimmed while pressed.
class ShutterButton : public QAbstractButton
{
public:
    explicit ShutterButton(QWidget *parent) : QAbstractButton(parent) { setCursor(Qt::PointingHandCursor); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The inset of 2 leaves room for the outer half of the 3-point pen, so the ring is not
        // clipped. On a 66-point button the ring is 62 across and the disc 50.
        const QRectF ring = QRectF(rect()).adjusted(2, 2, -2, -2);
        painter.setPen(QPen(RQColor::whiteColor(), 3));
        painter.drawEllipse(ring);
        painter.setPen(Qt::NoPen);
        QColor disc = RQColor::whiteColor();
        // Dimmed while disabled too, which is the case during a capture and when there is no
        // camera feed.
        if (isDown() || !isEnabled())
            disc.setAlphaF(0.5);
        painter.setBrush(disc);
        painter.drawEllipse(ring.adjusted(6, 6, -6, -6));
    }
};

} // namespace

RQCameraPickerController::RQCameraPickerController(QWidget *parent) : BaseViewController(parent)
{
    setObjectName(QStringLiteral("cameraPicker"));
}

void RQCameraPickerController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("拍照"));
    setRightBarButtonWithTitle(QStringLiteral("取消"), QString());
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);

    m_preview = new QLabel(this);
    m_preview->setObjectName(QStringLiteral("cameraPickerPreview"));
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_takeButton = new ShutterButton(this);
    m_takeButton->setObjectName(QStringLiteral("cameraPickerShutter"));
    connect(m_takeButton, &QAbstractButton::clicked, this, [this] {
        if (!m_feed || m_taking)
            return;
        m_taking = true;
        m_takeButton->setEnabled(false);
        m_feed->captureStill();
    });
    // create may give no feed; the screen then still opens with a dead shutter, and the start and
    // stop calls are skipped.
    m_feed = RQCameraFeed::create(this);
    if (m_feed) {
        connect(m_feed, &RQCameraFeed::frameReady, this, &RQCameraPickerController::frameArrived);
        connect(m_feed, &RQCameraFeed::stillCaptured, this, &RQCameraPickerController::stillCaptured);
        connect(m_feed, &RQCameraFeed::failed, this, [] { RQProgressHUB::showWithText(QStringLiteral("相机无法使用")); });
    } else {
        m_takeButton->setEnabled(false);
    }
    layoutViews();
}

void RQCameraPickerController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    if (m_feed)
        m_feed->start();
}

void RQCameraPickerController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    if (m_feed)
        m_feed->stop();
}

// Cancelling leaves the screen without calling the picked callback.
void RQCameraPickerController::pressRightBarButton(QObject *)
{
    if (BaseNavigationController *navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

void RQCameraPickerController::resizeEvent(QResizeEvent *event)
{
    BaseViewController::resizeEvent(event);
    layoutViews();
}

void RQCameraPickerController::layoutViews()
{
    // A resize can arrive before viewDidLoad has made the views.
    if (!m_preview)
        return;
    m_preview->setGeometry(0, 0, width(), qMax(0, height() - kBottomBarHeight));
    // Centred in the bottom bar: in a 400 by 800 view the shutter lies at (167, 717), 17 points
    // from the bar's edges.
    m_takeButton->setGeometry((width() - kTakeButtonSide) / 2, height() - kBottomBarHeight + (kBottomBarHeight - kTakeButtonSide) / 2,
                              kTakeButtonSide, kTakeButtonSide);
    // Fits the last frame to the new preview size without waiting for the next one.
    if (!m_lastFrame.isNull())
        frameArrived(m_lastFrame);
}

void RQCameraPickerController::frameArrived(const QImage &frame)
{
    // Kept at full size, so a later resize scales from the original rather than from a scaled
    // copy.
    m_lastFrame = frame;
    if (!m_preview || frame.isNull() || m_preview->size().isEmpty())
        return;
    // The whole frame stays visible: 1600 by 1200 in a 400 by 700 preview becomes 400 by 300, with
    // the black background above and below.
    m_preview->setPixmap(QPixmap::fromImage(frame.scaled(m_preview->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void RQCameraPickerController::stillCaptured(const QImage &still)
{
    // Reset before the null check, so the user can try again on this screen after a failed still.
    m_taking = false;
    if (m_takeButton)
        m_takeButton->setEnabled(true);
    if (still.isNull()) {
        RQProgressHUB::showWithText(QStringLiteral("拍照失败，请重试"));
        return;
    }
    // Copied to a local because popping may dispose of this screen; after the pop no member is
    // read.
    const PickedBlock picked = m_picked;
    if (BaseNavigationController *navigation = navigationController())
        navigation->popViewControllerAnimated(true);
    if (picked)
        picked(still);
}

#include "moc_RQCameraPickerController.cpp"
