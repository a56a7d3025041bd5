/*
 * Shows one photo as a zoomable page, keeping the scale, its limits, the content offset and the
 * image frame itself. setPhoto asks the owner for the image and either shows it or puts up the
 * loading ring; displayImage later shows the result or a failure sign. Pans and zooms change the
 * scale through applyZoom, limit the offset through clampedOffset and end in layoutPage, which
 * places the child views. Finished touches go to the image or the backdrop, and their tap
 * callbacks come back here. prepareForReuse has to run before the page takes another photo.
 */
#include "PjZoomingScrollView.h"

#include "PjCaptionView.h"
#include "PjImageFailureView.h"
#include "PjPhotoLoadingRing.h"
#include "PjPhotoPageOwner.h"
#include "PjTapDetectingImageView.h"
#include "PjTapDetectingView.h"
#include "QrnOverlay.h"
#include "RQScreen.h"

#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <cmath>

namespace {
// The largest difference in width-to-height ratio at which a picture may open filling the page:
// 0.5 against 0.6 passes, 0.5 against 0.7 does not.
constexpr double kZoomingPageFillTolerance = 0.17;
constexpr int kZoomingPageAnimationMs = 250;
} // namespace

PjZoomingScrollView::PjZoomingScrollView(PjPhotoPageOwner *browser, QWidget *parent)
    : QWidget(parent)
    , m_browser(browser)
    , m_browserObject(browser ? browser->ownerObject() : nullptr)
{
    setObjectName(QStringLiteral("PjZoomingScrollView"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);

    // Later siblings lie on top of earlier ones, so the backdrop is made first, then the image,
    // then the ring.
    m_backdrop = new PjTapDetectingView(this);
    m_backdrop->setTapDelegate(this);
    m_backdrop->setGeometry(rect());

    m_imageView = new PjTapDetectingImageView(this);
    m_imageView->setTapDelegate(this);
    m_imageView->setGeometry(0, 0, 0, 0);

    // The ring asks for m_photo each time progress arrives, so it follows the page through reuse
    // without being connected again.
    m_loadingIndicator = new PjPhotoLoadingRing([this] { return m_photo.data(); }, this);
    m_loadingIndicator->setObjectName(QStringLiteral("PjPhotoLoadingIndicator"));
    m_loadingIndicator->move(140, 30);
}

// ---- the item

PjCaptionView *PjZoomingScrollView::captionView() const
{
    return m_captionView;
}

void PjZoomingScrollView::setCaptionView(PjCaptionView *view)
{
    m_captionView = view;
}

void PjZoomingScrollView::prepareForReuse()
{
    hideImageFailure();
    // Passing null is what cancels a running load; setting the next photo directly would not
    // cancel it.
    setPhoto(PjPhotoPtr());
    m_captionView = nullptr;
    m_selectedButton = nullptr;
    m_playButton = nullptr;
    m_imageView->setHidden(false);
    m_imageView->setImage(QImage());
    m_index = NoIndex;
}

bool PjZoomingScrollView::displayingVideo() const
{
    return m_photo && m_photo->isVideo();
}

void PjZoomingScrollView::setImageHidden(bool hidden)
{
    m_imageView->setHidden(hidden);
}

void PjZoomingScrollView::setPhoto(const PjPhotoPtr &photo)
{
    // A page taken away from a loading item stops that load.
    if (m_photo && !photo)
        m_photo->cancelAnyLoading();
    m_photo = photo;
    if (!m_photo || !browserAlive())
        return;
    // Null here means the image is still to come, so the ring is shown, not the failure sign.
    const QImage image = m_browser->imageForPhoto(m_photo);
    if (!image.isNull())
        displayImage();
    else
        showLoadingIndicator();
}

QSizeF PjZoomingScrollView::imageSize() const
{
    return m_imageView->image().isNull() ? QSizeF() : m_imageView->image().deviceIndependentSize();
}

void PjZoomingScrollView::displayImage()
{
    // A page that already has an image is left as it is. This makes repeated calls harmless, but
    // also means the old image must be cleared before another photo can appear.
    if (!m_photo || !m_imageView->image().isNull())
        return;
    m_maximumZoomScale = 1;
    m_minimumZoomScale = 1;
    m_zoomScale = 1;
    m_contentSize = QSizeF();
    const QImage image = browserAlive() ? m_browser->imageForPhoto(m_photo) : QImage();
    if (!image.isNull()) {
        hideLoadingIndicator();
        m_imageView->setImage(image);
        m_imageView->setHidden(false);
        // Zoom is reckoned in device-independent units: an image of 800 by 600 pixels with a pixel
        // ratio of 2 counts as 400 by 300.
        const QSizeF size = image.deviceIndependentSize();
        m_imageFrame = QRectF(QPointF(0, 0), size);
        m_contentSize = size;
        setMaxMinZoomScalesForCurrentBounds();
    } else {
        // By this point a missing image counts as a failure, as does an owner that no longer
        // exists.
        displayImageFailure();
    }
    layoutPage();
}

void PjZoomingScrollView::displayImageFailure()
{
    hideLoadingIndicator();
    m_imageView->setImage(QImage());
    // A photo that reports emptyImage() gets no failure sign and leaves the page black.
    if (m_photo && m_photo->emptyImage())
        return;
    if (!m_failureImageView) {
        m_failureImageView = new PjImageFailureView(this);
        m_failureImageView->setObjectName(QStringLiteral("PjPhotoFailureImage"));
        m_failureImageView->show();
    }
    m_failureImageView->move(int(std::floor(float(width() - m_failureImageView->width()) / 2)),
                             int(std::floor(float(height() - m_failureImageView->height()) / 2)));
}

void PjZoomingScrollView::hideImageFailure()
{
    if (!m_failureImageView)
        return;
    delete m_failureImageView;
    m_failureImageView = nullptr;
}

void PjZoomingScrollView::showLoadingIndicator()
{
    // Zero limits mark a page with nothing to zoom: zoomBy gives up on them, and the backdrop's
    // tap callbacks divide by 1 instead.
    m_zoomScale = 0;
    m_minimumZoomScale = 0;
    m_maximumZoomScale = 0;
    m_loadingIndicator->setProgress(0);
    m_loadingIndicator->show();
    m_loadingIndicator->raise();
    hideImageFailure();
    layoutPage();
}

void PjZoomingScrollView::hideLoadingIndicator()
{
    m_loadingIndicator->hide();
}

// ---- zoom limits

double PjZoomingScrollView::initialZoomScaleWithMinScale() const
{
    double zoom = m_minimumZoomScale;
    const QSizeF image = imageSize();
    if (!image.isEmpty() && browserAlive() && m_browser->zoomPhotosToFill() && width() > 0 && height() > 0) {
        const double boundsAspect = double(width()) / height();
        const double imageAspect = image.width() / image.height();
        if (std::fabs(boundsAspect - imageAspect) < kZoomingPageFillTolerance) {
            // The larger ratio covers the page. A 1200 by 2000 picture on a 400 by 800 page has
            // ratios 0.333 and 0.4, so it opens at 0.4 instead of the fitting 0.333.
            zoom = qMax(width() / image.width(), height() / image.height());
            zoom = qMin(qMax(m_minimumZoomScale, zoom), m_maximumZoomScale);
        }
    }
    return zoom;
}

void PjZoomingScrollView::setMaxMinZoomScalesForCurrentBounds()
{
    m_maximumZoomScale = 1;
    m_minimumZoomScale = 1;
    m_zoomScale = 1;
    const QSizeF image = imageSize();
    if (image.isEmpty())
        return;
    m_imageFrame.moveTopLeft(QPointF(0, 0));
    const double xScale = width() / image.width();
    const double yScale = height() / image.height();
    // The smaller ratio keeps the whole picture in view: 800 by 800 on a 400 by 800 page gives 0.5
    // and 1, so 0.5 is taken.
    double minScale = qMin(xScale, yScale);
    // A tablet's larger page lets a picture be zoomed further.
    const double maxScale = RQScreen::isPad() ? 4 : 3;
    // A small picture is never enlarged to fit.
    if (xScale >= 1 && yScale >= 1)
        minScale = 1;
    m_maximumZoomScale = maxScale;
    m_minimumZoomScale = minScale;
    // The limits must be stored first, because the initial scale is computed from them.
    applyZoom(initialZoomScaleWithMinScale());
    m_contentOffset = QPointF();
    if (m_zoomScale != minScale) {
        // A filled picture opens on its middle: 1200 wide at 0.4 is 480, which on a 400 wide page
        // starts 40 in.
        m_contentOffset = QPointF((image.width() * m_zoomScale - width()) / 2,
                                  (image.height() * m_zoomScale - height()) / 2);
    }
    // Until the first pinch a sideways swipe turns the page, even on a photo that opened filled.
    m_scrollEnabled = false;
    if (displayingVideo()) {
        // Equal limits pin a video at its opening scale, since later zooms are bounded by them.
        m_maximumZoomScale = m_zoomScale;
        m_minimumZoomScale = m_zoomScale;
    }
    layoutPage();
}

// ---- scroll view state

void PjZoomingScrollView::applyZoom(double scale)
{
    // Changes only the numbers: the frame keeps its corner, and the caller still has to limit the
    // offset and call layoutPage.
    m_zoomScale = scale;
    const QSizeF image = imageSize();
    if (image.isEmpty()) {
        m_imageFrame = QRectF();
        m_contentSize = QSizeF();
        return;
    }
    m_imageFrame = QRectF(m_imageFrame.topLeft(), image * scale);
    m_contentSize = image * scale;
}

QPointF PjZoomingScrollView::clampedOffset(const QPointF &offset) const
{
    // Content 480 wide on a 400 wide page can move from 0 to 80; content smaller than the page
    // stays at 0.
    const double maxX = qMax(0.0, m_contentSize.width() - width());
    const double maxY = qMax(0.0, m_contentSize.height() - height());
    return QPointF(qBound(0.0, offset.x(), maxX), qBound(0.0, offset.y(), maxY));
}

void PjZoomingScrollView::setContentOffset(const QPointF &offset)
{
    m_contentOffset = clampedOffset(offset);
    layoutPage();
}

void PjZoomingScrollView::setZoomScale(double scale, bool animated)
{
    const double target = qBound(m_minimumZoomScale, scale, m_maximumZoomScale);
    if (!animated) {
        // Raising the count makes an animation still running ignore its remaining steps, so it
        // cannot overwrite this scale.
        ++m_zoomAnimation;
        applyZoom(target);
        m_contentOffset = clampedOffset(m_contentOffset);
        layoutPage();
        return;
    }
    const double from = m_zoomScale;
    const QPointF fromOffset = m_contentOffset;
    const quint64 run = ++m_zoomAnimation;
    QrnOverlay::animate(this, kZoomingPageAnimationMs, [this, from, target, fromOffset, run](double t) {
        if (run != m_zoomAnimation)
            return;
        applyZoom(from + (target - from) * t);
        // The offset shrinks towards the top left corner as the scale changes: from 120 it is 60
        // at t = 0.5, unless the content's limit is lower.
        m_contentOffset = clampedOffset(fromOffset * (1 - t));
        layoutPage();
    });
}

void PjZoomingScrollView::zoomToRect(const QRectF &rect, bool animated)
{
    if (rect.isEmpty())
        return;
    // The rectangle is in unzoomed image units, and the smaller ratio makes all of it fit.
    const double scale = qBound(m_minimumZoomScale, qMin(width() / rect.width(), height() / rect.height()),
                                m_maximumZoomScale);
    const double from = m_zoomScale;
    const QPointF fromOffset = m_contentOffset;
    const QPointF center = rect.center();
    auto step = [this, from, scale, fromOffset, center](double t) {
        applyZoom(from + (scale - from) * t);
        // The goal is worked out anew at each step because it depends on the current scale. With
        // centre x = 400, scale 1.75 and a 400 wide page it is 700 - 200 = 500. Blending by t
        // lands exactly on it at t = 1.
        const QPointF target = clampedOffset(
            QPointF(center.x() * m_zoomScale - width() / 2.0, center.y() * m_zoomScale - height() / 2.0));
        m_contentOffset = fromOffset + (target - fromOffset) * t;
        layoutPage();
    };
    const quint64 run = ++m_zoomAnimation;
    if (!animated) {
        step(1);
        return;
    }
    QrnOverlay::animate(this, kZoomingPageAnimationMs, [this, step, run](double t) {
        if (run == m_zoomAnimation)
            step(t);
    });
}

void PjZoomingScrollView::layoutPage()
{
    const QRect bounds = rect();
    m_backdrop->setGeometry(bounds);
    if (!m_loadingIndicator->isHidden()) {
        m_loadingIndicator->move(int(std::floor(float(bounds.width() - m_loadingIndicator->width()) / 2)),
                                 int(std::floor(float(bounds.height() - m_loadingIndicator->height()) / 2)));
    }
    if (m_failureImageView) {
        m_failureImageView->move(int(std::floor(float(bounds.width() - m_failureImageView->width()) / 2)),
                                 int(std::floor(float(bounds.height() - m_failureImageView->height()) / 2)));
    }
    QRectF frame = m_imageFrame;
    // An axis shorter than the page is centred, a longer one starts at 0 and is moved by the
    // offset alone. A 400 by 300 frame on a 400 by 800 page gets left 0 and top 250.
    frame.moveLeft(frame.width() < bounds.width() ? std::floor(float(bounds.width() - frame.width()) / 2) : 0);
    frame.moveTop(frame.height() < bounds.height() ? std::floor(float(bounds.height() - frame.height()) / 2) : 0);
    if (frame != m_imageFrame)
        m_imageFrame = frame;
    m_imageView->setGeometry(QRectF(frame.topLeft() - m_contentOffset, frame.size()).toAlignedRect());
}

void PjZoomingScrollView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Only the offset is adapted to the new size. The scale and its limits stay until
    // setMaxMinZoomScalesForCurrentBounds is called.
    m_contentOffset = clampedOffset(m_contentOffset);
    layoutPage();
}

// ---- the user's hand

bool PjZoomingScrollView::canPan() const
{
    // Half a unit of slack keeps rounding from making a fitted picture pannable.
    return m_scrollEnabled && (m_contentSize.width() > width() + 0.5 || m_contentSize.height() > height() + 0.5);
}

void PjZoomingScrollView::beginDragging()
{
    if (browserAlive())
        m_browser->cancelControlHiding();
}

void PjZoomingScrollView::panBy(const QPointF &delta)
{
    // Content follows the finger: moving 10 to the right takes an offset of 40 down to 30.
    setContentOffset(m_contentOffset - delta);
}

void PjZoomingScrollView::endDragging()
{
    if (browserAlive())
        m_browser->hideControlsAfterDelay();
}

void PjZoomingScrollView::zoomBy(double factor, const QPointF &around)
{
    if (imageSize().isEmpty() || m_maximumZoomScale <= 0)
        return;
    // The first pinch turns scrolling on for good.
    m_scrollEnabled = true;
    if (browserAlive())
        m_browser->cancelControlHiding();
    // The image point under the fingers is noted before scaling so it can be put back there. At
    // scale 0.5, offset 0 and x = 100 it is 200; after doubling to 1, the offset becomes 200 - 100
    // = 100.
    const QPointF imagePoint = (around + m_contentOffset - m_imageFrame.topLeft()) / m_zoomScale;
    ++m_zoomAnimation;
    applyZoom(qBound(m_minimumZoomScale, m_zoomScale * factor, m_maximumZoomScale));
    // This first layout recentres the frame for the new scale; the offset below needs that new
    // corner. The second layout then applies the offset.
    layoutPage();
    m_contentOffset = clampedOffset(imagePoint * m_zoomScale + m_imageFrame.topLeft() - around);
    layoutPage();
}

void PjZoomingScrollView::touchesEndedAt(const QPointF &point, int tapCount)
{
    const QRect imageGeometry = m_imageView->geometry();
    // The image gets the touch only where it is visible and has content, with the place relative
    // to its own corner.
    if (!m_imageView->isHidden() && !m_imageView->image().isNull() && imageGeometry.contains(point.toPoint()))
        m_imageView->touchesEnded(tapCount, point - imageGeometry.topLeft());
    else
        m_backdrop->touchesEnded(tapCount, point);
}

void PjZoomingScrollView::cancelPendingToggle()
{
    delete m_pendingToggle;
}

void PjZoomingScrollView::handleSingleTap(const QPointF &)
{
    cancelPendingToggle();
    // Each tap has its own object as the context of the delayed call, and cancelPendingToggle
    // withdraws the toggle by deleting it.
    QObject *pending = new QObject(this);
    m_pendingToggle = pending;
    QPointer<QObject> browser = m_browserObject;
    PjPhotoPageOwner *owner = m_browser;
    // Late enough for a second tap to turn this into a double tap.
    QrnOverlay::after(0.2, pending, [this, pending, browser, owner] {
        if (m_pendingToggle == pending)
            m_pendingToggle = nullptr;
        pending->deleteLater();
        // The raw owner pointer is used only while the object behind it still exists.
        if (browser)
            owner->toggleControls();
    });
}

void PjZoomingScrollView::handleDoubleTap(const QPointF &point)
{
    // Videos leave before the cancelling below, so a toggle already waiting still happens.
    if (displayingVideo())
        return;
    cancelPendingToggle();
    // A picture at its opening scale counts as not zoomed in, even if it opened filled and so lies
    // above the minimum.
    if (m_zoomScale != m_minimumZoomScale && m_zoomScale != initialZoomScaleWithMinScale()) {
        setZoomScale(m_minimumZoomScale, true);
    } else {
        // The target is halfway between the limits: 0.5 and 3 give 1.75, so on a 400 wide page
        // about 229 image units around the tap fill the width.
        const double scale = (m_maximumZoomScale + m_minimumZoomScale) / 2;
        const double w = width() / scale;
        const double h = height() / scale;
        zoomToRect(QRectF(point.x() - w / 2, point.y() - h / 2, w, h), true);
    }
    if (browserAlive())
        m_browser->hideControlsAfterDelay();
}

void PjZoomingScrollView::viewSingleTapDetected(PjTapDetectingView *, const QPointF &touch)
{
    const double zoom = m_zoomScale > 0 ? m_zoomScale : 1;
    handleSingleTap(QPointF(touch.x() / zoom + m_contentOffset.x(), touch.y() / zoom + m_contentOffset.y()));
}

void PjZoomingScrollView::viewDoubleTapDetected(PjTapDetectingView *, const QPointF &touch)
{
    const double zoom = m_zoomScale > 0 ? m_zoomScale : 1;
    handleDoubleTap(QPointF(touch.x() / zoom + m_contentOffset.x(), touch.y() / zoom + m_contentOffset.y()));
}

void PjZoomingScrollView::imageViewSingleTapDetected(PjTapDetectingImageView *, const QPointF &touch)
{
    handleSingleTap(touch);
}

void PjZoomingScrollView::imageViewDoubleTapDetected(PjTapDetectingImageView *, const QPointF &touch)
{
    handleDoubleTap(touch);
}

#include "moc_PjZoomingScrollView.cpp"
