/*
 * Runs the camera screen from live picture to finished photo. viewDidLoad() builds the preview and
 * shutter and connects the feed, which runs only between viewWillAppear() and viewWillDisappear().
 * Frames go through frameArrived() to the preview and are kept in m_lastFrame, which serves for a
 * new layout and as a substitute photo. A press sets m_taking until a still or a failure arrives;
 * stillCaptured() then crops if asked, closes the screen and hands the photo over.
 */
#include "RQCameraPickerController.h"

#include "BaseNavigationController.h"
#include "RQCameraFeed.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQProgressHUB.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kBottomBarHeight = 100;
constexpr int kTakeButtonSide = 66;

// The round shutter: a white disc in a white ring, dimmed while pressed; with a title, a white
// disc in a grey ring with the title on it.
class ShutterButton : public QAbstractButton
{
public:
    explicit ShutterButton(QWidget *parent) : QAbstractButton(parent)
    {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::NoFocus);
        setFont(RQFont::UIFontOfSize(15));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The inset of 2 leaves room for the outer half of the pen, 4 wide at most, so the ring is
        // not cut off at the widget's edge.
        const QRectF ring = QRectF(rect()).adjusted(2, 2, -2, -2);
        const bool dimmed = isDown() || !isEnabled();
        if (!text().isEmpty()) {
            painter.setPen(QPen(RQColor::grayCellBgColor(), 4));
            painter.setBrush(dimmed ? RQColor::grayCellBgColor() : RQColor::whiteColor());
            painter.drawEllipse(ring);
            painter.setPen(RQColor::blackRightTextColor());
            painter.drawText(rect(), Qt::AlignCenter, text());
            return;
        }
        painter.setPen(QPen(RQColor::whiteColor(), 3));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(ring);
        painter.setPen(Qt::NoPen);
        QColor disc = RQColor::whiteColor();
        if (dimmed)
            disc.setAlphaF(0.5);
        painter.setBrush(disc);
        // With a side of 66 the ring is 62 across and the disc 50. The ring's pen reaches 1.5
        // inwards, which leaves a gap of 4.5 between the two.
        painter.drawEllipse(ring.adjusted(6, 6, -6, -6));
    }
};

// The centred square of an image, as large as its shorter side.
QImage centredSquare(const QImage &image)
{
    if (image.isNull())
        return QImage();
    // An image of 640 by 480 gives a side of 480 cut from x 80, y 0; the longer side loses the
    // same amount at both ends. A null image stays null, which the caller reports as a failed
    // photo.
    const int side = qMin(image.width(), image.height());
    return image.copy((image.width() - side) / 2, (image.height() - side) / 2, side, side);
}

} // namespace

RQCameraPickerController::RQCameraPickerController(QWidget *parent) : BaseViewController(parent)
{
    setObjectName(QStringLiteral("cameraPicker"));
}

void RQCameraPickerController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("拍照"));
    // The cancel option and the shutter title are read only here, so setting them after the view
    // has loaded has no effect.
    if (m_showsCancel)
        setRightBarButtonWithTitle(QStringLiteral("取消"), QString());
    // The black background fills what a fitted frame leaves free and the strip behind the shutter.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);

    m_preview = new QLabel(this);
    m_preview->setObjectName(QStringLiteral("cameraPreview"));
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_takeButton = new ShutterButton(this);
    m_takeButton->setObjectName(QStringLiteral("cameraShutter"));
    m_takeButton->setText(m_shutterTitle);
    connect(m_takeButton, &QAbstractButton::clicked, this, [this] {
        // One still at a time: m_taking stays set until the feed answers, and m_feed is a QPointer
        // that turns null if the feed is deleted.
        if (!m_feed || m_taking)
            return;
        m_taking = true;
        m_takeButton->setEnabled(false);
        m_feed->captureStill();
    });
    m_feed = RQCameraFeed::create(this);
    if (!m_feed || m_feed->isAccessDenied()) {
        // The camera went away or may not be used: nothing can be taken here.
        m_takeButton->setEnabled(false);
        RQProgressHUB::showWithText(QStringLiteral("相机无法使用"));
    } else {
        connect(m_feed, &RQCameraFeed::frameReady, this, &RQCameraPickerController::frameArrived);
        connect(m_feed, &RQCameraFeed::stillCaptured, this, &RQCameraPickerController::stillCaptured);
        // Clearing m_taking makes the shutter usable again, and a still that arrives after the
        // failure is ignored by stillCaptured().
        connect(m_feed, &RQCameraFeed::failed, this, [this] {
            m_taking = false;
            if (m_takeButton)
                m_takeButton->setEnabled(true);
            RQProgressHUB::showWithText(QStringLiteral("相机无法使用"));
        });
    }
    layoutViews();
}

void RQCameraPickerController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    if (m_feed && !m_feed->isAccessDenied())
        m_feed->start();
}

void RQCameraPickerController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    // Stops the camera while the screen is out of sight; viewWillAppear() starts it again on
    // return.
    if (m_feed)
        m_feed->stop();
}

void RQCameraPickerController::pressRightBarButton(QObject *)
{
    if (BaseNavigationController *navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

// Centres the largest square in the area above the bottom bar. At 360 by 640 the area is 540 high,
// so the square is 360 wide at x 0, y 90. The preview starts at the screen's origin, so the same
// coordinates hold when drawing into its picture.
QRect RQCameraPickerController::keptSquare() const
{
    const int area = qMax(0, height() - kBottomBarHeight);
    const int side = qMin(width(), area);
    return QRect((width() - side) / 2, (area - side) / 2, side, side);
}

void RQCameraPickerController::resizeEvent(QResizeEvent *event)
{
    BaseViewController::resizeEvent(event);
    layoutViews();
}

void RQCameraPickerController::layoutViews()
{
    // A resize can come before viewDidLoad() has made the views.
    if (!m_preview || !m_takeButton)
        return;
    m_preview->setGeometry(0, 0, width(), qMax(0, height() - kBottomBarHeight));
    // Centred in the bottom bar: (100 - 66) / 2 puts it 17 below the bar's top.
    m_takeButton->setGeometry((width() - kTakeButtonSide) / 2, height() - kBottomBarHeight + (kBottomBarHeight - kTakeButtonSide) / 2,
                              kTakeButtonSide, kTakeButtonSide);
    // Fits the newest frame to the new size at once, without waiting for the camera to deliver
    // another.
    if (!m_lastFrame.isNull())
        frameArrived(m_lastFrame);
}

void RQCameraPickerController::frameArrived(const QImage &frame)
{
    // Stored before the checks, so the frame is there for a later layout even when the preview has
    // no size yet.
    m_lastFrame = frame;
    if (!m_preview || frame.isNull() || m_preview->size().isEmpty())
        return;
    if (!m_keepsSquare) {
        m_preview->setPixmap(QPixmap::fromImage(frame.scaled(m_preview->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        return;
    }
    // The picture fills the area; the part outside the kept square is veiled.
    QImage shown = frame.scaled(m_preview->size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    // Scaling by expanding overshoots in one direction, and the middle is cut out. For 640 by 480
    // in a preview of 360 by 540, the scaled picture is 720 by 540 and the cut starts at x 180.
    shown = shown.copy((shown.width() - m_preview->width()) / 2, (shown.height() - m_preview->height()) / 2, m_preview->width(),
                       m_preview->height());
    QPainter painter(&shown);
    QPainterPath veil;
    veil.addRect(shown.rect());
    // A painter path fills by the odd-even rule by default, so the second rectangle becomes a hole
    // and the kept square stays clear.
    veil.addRect(keptSquare());
    painter.fillPath(veil, QColor(0, 0, 0, 120));
    painter.setPen(QPen(RQColor::whiteColor(), 1));
    // A one-pixel pen draws the right and bottom edges one pixel past the rectangle; the
    // adjustment keeps the frame inside the square.
    painter.drawRect(keptSquare().adjusted(0, 0, -1, -1));
    painter.end();
    m_preview->setPixmap(QPixmap::fromImage(shown));
}

void RQCameraPickerController::stillCaptured(const QImage &still)
{
    // Only a still that was asked for counts; one that comes after a failure or a second time is
    // dropped.
    if (!m_taking)
        return;
    m_taking = false;
    if (m_takeButton)
        m_takeButton->setEnabled(true);
    // A camera that gives no still: the newest frame of its picture is the photo.
    const QImage taken = still.isNull() ? m_lastFrame : still;
    const QImage photo = m_keepsSquare ? centredSquare(taken) : taken;
    if (photo.isNull()) {
        RQProgressHUB::showWithText(QStringLiteral("拍照失败，请重试"));
        return;
    }
    // Copied to the stack before the screen closes, because the pop may end this controller's
    // life; after it only locals are used. Without a navigation controller the photo is still
    // handed over.
    const PickedBlock picked = m_picked;
    if (BaseNavigationController *navigation = navigationController())
        navigation->popViewControllerAnimated(true);
    if (picked)
        picked(photo);
}

#include "moc_RQCameraPickerController.cpp"
