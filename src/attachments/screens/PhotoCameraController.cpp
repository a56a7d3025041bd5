#include "PhotoCameraController.h"

#include "BaseNavigationController.h"
#include "RQCameraFeed.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQProgressHUB.h"

#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>

namespace {

constexpr int kShutterSide = 70;
constexpr int kShutterBarHeight = 110;

} // namespace

PhotoCameraController::PhotoCameraController(Taken taken, QWidget *parent)
    : BaseViewController(parent), m_taken(std::move(taken))
{
    setObjectName(QStringLiteral("photoCamera"));
}

PhotoCameraController::~PhotoCameraController() = default;

void PhotoCameraController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("拍照"));
    setAutoFillBackground(true);
    QPalette dark = palette();
    dark.setColor(QPalette::Window, Qt::black);
    setPalette(dark);
    m_preview = new QLabel(this);
    m_preview->setObjectName(QStringLiteral("cameraPreview"));
    m_preview->setAlignment(Qt::AlignCenter);
    m_shutter = new QPushButton(QStringLiteral("拍照"), this);
    m_shutter->setObjectName(QStringLiteral("cameraShutter"));
    m_shutter->setFont(RQFont::UIFontOfSize(15));
    m_shutter->setFocusPolicy(Qt::NoFocus);
    m_shutter->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: white; border: 4px solid %2; border-radius: %3px; }"
                                            "QPushButton:pressed { background: %2; }")
                                 .arg(RQColor::blackRightTextColor().name(), RQColor::grayCellBgColor().name())
                                 .arg(kShutterSide / 2));
    connect(m_shutter, &QPushButton::clicked, this, [this] { takePhoto(); });
    m_feed = RQCameraFeed::create(this);
    if (!m_feed || m_feed->isAccessDenied()) {
        // The camera went away or may not be used: nothing can be taken here.
        m_shutter->setEnabled(false);
        RQProgressHUB::showWithText(QStringLiteral("相机无法使用"));
        return;
    }
    connect(m_feed, &RQCameraFeed::frameReady, this, [this](const QImage &frame) {
        m_lastFrame = frame;
        if (m_preview && !frame.isNull())
            m_preview->setPixmap(QPixmap::fromImage(frame.scaled(m_preview->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    });
    connect(m_feed, &RQCameraFeed::stillCaptured, this, [this](const QImage &still) { stillCaptured(still); });
    connect(m_feed, &RQCameraFeed::failed, this, [this] {
        m_stillWanted = false;
        if (m_shutter)
            m_shutter->setEnabled(false);
        RQProgressHUB::showWithText(QStringLiteral("相机无法使用"));
    });
    layoutCamera();
}

void PhotoCameraController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    if (m_feed && !m_feed->isActive())
        m_feed->start();
}

void PhotoCameraController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    if (m_feed)
        m_feed->stop();
}

void PhotoCameraController::resizeEvent(QResizeEvent *event)
{
    BaseViewController::resizeEvent(event);
    layoutCamera();
}

void PhotoCameraController::layoutCamera()
{
    if (!m_preview || !m_shutter)
        return;
    const QRect frame = rect();
    m_preview->setGeometry(frame.x(), frame.y(), frame.width(), qMax(0, frame.height() - kShutterBarHeight));
    m_shutter->setGeometry(frame.x() + (frame.width() - kShutterSide) / 2, frame.bottom() - kShutterBarHeight + (kShutterBarHeight - kShutterSide) / 2,
                           kShutterSide, kShutterSide);
}

void PhotoCameraController::takePhoto()
{
    if (!m_feed || m_stillWanted)
        return;
    m_stillWanted = true;
    m_feed->captureStill();
}

void PhotoCameraController::stillCaptured(const QImage &still)
{
    if (!m_stillWanted)
        return;
    m_stillWanted = false;
    // A camera that gives no still: the newest frame of its picture is the photo.
    const QImage photo = still.isNull() ? m_lastFrame : still;
    if (photo.isNull()) {
        RQProgressHUB::showWithText(QStringLiteral("拍照失败，请重试"));
        return;
    }
    const Taken taken = m_taken;
    if (BaseNavigationController *navigation = navigationController())
        navigation->popViewControllerAnimated(true);
    if (taken)
        taken(photo);
}

#include "moc_PhotoCameraController.cpp"
