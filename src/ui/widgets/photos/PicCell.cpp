#include "PicCell.h"

#include "IndicatorView.h"
#include "QrnActionSheet.h"
#include "QrnOverlay.h"
#include "QrnPictureView.h"
#include "RQImageLoader.h"
#include "RQPhotoAlbum.h"
#include "RQProgressHUB.h"

#include <QApplication>
#include <QEasingCurve>
#include <QNativeGestureEvent>
#include <QWheelEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace {
constexpr double kPicCellMaxZoom = 3;
constexpr double kPicCellSlop = 8;
// A tap's zoom takes the platform's zoom time, easing in and out.
constexpr int kPicCellZoomMs = 300;
const QEasingCurve kPicCellZoomCurve(QEasingCurve::InOutQuad);
// Per eighth of a degree of the wheel: a notch (120) zooms by about a fifth.
constexpr double kPicCellWheelZoomStep = 1.0015;
} // namespace

PicCell::PicCell(QrnPictureView *viewer, QWidget *parent)
    : QWidget(parent)
    , m_viewer(viewer)
{
    setObjectName(QStringLiteral("PicCell"));
}

PicCell::~PicCell()
{
    if (m_download)
        m_download->cancel();
}

void PicCell::createUIWithImage(const QImage &image, const QString &imageUrl)
{
    // Built from scratch: the picture, its zoom and scroll, a load still running for it.
    if (m_download)
        m_download->cancel();
    m_image = QImage();
    ++m_zoomRun;
    m_zooming = false;
    m_zoomScale = 1;
    m_contentOffset = QPointF();
    update();
    m_built = !image.isNull() || !imageUrl.isEmpty();
    if (!m_built)
        return;
    if (!m_activityView) {
        m_activityView = IndicatorView::defaultIndicatorView(this);
        m_activityView->setHidesWhenStop(true);
        m_activityView->stopAnimating();
    }
    if (imageUrl.isEmpty()) {
        m_image = image;
        update();
        return;
    }
    QPointer<PicCell> guard(this);
    m_download = RQImageLoader::sharedManager()->loadImageWithURL(
        QUrl(imageUrl), RQImageLoader::RetryFailed, this,
        [guard](qint64, qint64) {
            if (guard && !guard->m_activityView->isAnimating())
                guard->m_activityView->startAnimating();
        },
        [guard](const RQImageResult &result) {
            if (!guard)
                return;
            guard->m_activityView->stopAnimating();
            if (!result.isNull()) {
                guard->m_image = result.image;
                guard->update();
            }
        });
}

QRectF PicCell::imageRect() const
{
    if (m_image.isNull())
        return QRectF();
    // Fitted into the picture view (the page's bounds), which is zoomed and scrolled.
    const QSizeF fitted = m_image.deviceIndependentSize().scaled(size(), Qt::KeepAspectRatio);
    const QRectF inView(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    return QRectF(inView.topLeft() * m_zoomScale - m_contentOffset, inView.size() * m_zoomScale);
}

QPointF PicCell::imageViewPoint(const QPointF &pagePoint) const
{
    return (pagePoint + m_contentOffset) / m_zoomScale;
}

QRectF PicCell::zoomRectForScale(double scale, const QPointF &center) const
{
    const double w = width() / scale;
    const double h = height() / scale;
    return QRectF(center.x() - w / 2, center.y() - h / 2, w, h);
}

QPointF PicCell::clampedOffset(const QPointF &offset, double scale) const
{
    // The zoomed picture view always covers the page: it scrolls only within its own size.
    const double maxX = qMax(0.0, width() * scale - width());
    const double maxY = qMax(0.0, height() * scale - height());
    return QPointF(qBound(0.0, offset.x(), maxX), qBound(0.0, offset.y(), maxY));
}

void PicCell::setZoom(double scale, const QPointF &offset)
{
    m_zoomScale = scale;
    m_contentOffset = clampedOffset(offset, scale);
    update();
}

void PicCell::zoomToScale(double scale, const QPointF &center, bool animated)
{
    const double target = qBound(1.0, scale, kPicCellMaxZoom);
    // The rectangle around the point fills the page: its middle comes to the page's middle.
    const QRectF rect = zoomRectForScale(target, center);
    const QPointF targetOffset = clampedOffset(rect.center() * target - QPointF(width() / 2.0, height() / 2.0), target);
    const quint64 run = ++m_zoomRun;
    if (!animated) {
        m_zooming = false;
        setZoom(target, targetOffset);
        return;
    }
    const double fromScale = m_zoomScale;
    const QPointF fromOffset = m_contentOffset;
    m_zooming = true;
    QPointer<PicCell> guard(this);
    QrnOverlay::animate(
        this, kPicCellZoomMs,
        [guard, run, fromScale, fromOffset, target, targetOffset](double progress) {
            if (!guard || guard->m_zoomRun != run)
                return;
            const double t = kPicCellZoomCurve.valueForProgress(progress);
            guard->setZoom(fromScale + (target - fromScale) * t, fromOffset + (targetOffset - fromOffset) * t);
        },
        [guard, run, target] {
            if (!guard || guard->m_zoomRun != run)
                return;
            guard->m_zooming = false;
            // The zoom ends at its final scale again (scrollViewDidEndZooming).
            guard->setZoom(target, guard->m_contentOffset);
        });
}

void PicCell::zoomBy(double factor, const QPointF &around)
{
    if (m_image.isNull() || factor <= 0)
        return;
    ++m_zoomRun;
    m_zooming = false;
    const QPointF point = imageViewPoint(around);
    const double scale = qBound(1.0, m_zoomScale * factor, kPicCellMaxZoom);
    setZoom(scale, point * scale - around);
}

void PicCell::panBy(const QPointF &delta)
{
    ++m_zoomRun;
    m_zooming = false;
    // Once the pages move, the sideways part of the drag stays with them until the lift.
    const QPointF wanted = m_contentOffset - QPointF(m_pagerDragging ? 0 : delta.x(), delta.y());
    const QPointF kept = clampedOffset(wanted, m_zoomScale);
    const double left = m_pagerDragging ? delta.x() : kept.x() - wanted.x();
    setZoom(m_zoomScale, kept);
    if (left != 0 && m_viewer) {
        m_pagerDragging = true;
        m_pagerTravel += left;
        m_viewer->pagerDragBy(left);
    }
}

void PicCell::report(int code)
{
    if (m_myBlock)
        m_myBlock(code);
}

void PicCell::singliDogTap()
{
    report(SingleTap);
}

void PicCell::handleDoubleTap(const QPointF &point)
{
    report(DoubleTap);
    const double scale = m_zoomScale == 1 ? float(m_zoomScale * 2) : float(m_zoomScale * 0.5);
    zoomToScale(scale, imageViewPoint(point));
}

void PicCell::handelTwoFingerTap(const QPointF &point)
{
    report(TwoFingerTap);
    zoomToScale(float(m_zoomScale * 0.5), imageViewPoint(point));
}

void PicCell::longPress()
{
    report(LongPress);
    if (m_image.isNull())
        return;
    QrnActionSheet *sheet = QrnActionSheet::initSheetWithTitle(QString(), QrnActionSheet::StyleDefault,
                                                               {QStringLiteral("保存图片到相册")});
    sheet->setCancleTitle(QStringLiteral("取消"));
    QPointer<PicCell> guard(this);
    sheet->didFinishSelectIndex([guard](qint64 index, const QString &) {
        if (guard)
            guard->actionSheetClickedButtonAtIndex(index);
    });
    sheet->show();
}

void PicCell::actionSheetClickedButtonAtIndex(qint64 index)
{
    if (index != 0 || m_image.isNull())
        return;
    RQPhotoAlbum::saveImage(m_image, this, [](const QString &, const QString &error) {
        RQProgressHUB::showWithText(error.isEmpty() ? QStringLiteral("已保存到相册") : QStringLiteral("保存失败"));
    });
}

void PicCell::mousePressEvent(QMouseEvent *event)
{
    m_pressPosition = event->position();
    m_lastPosition = event->position();
    m_moved = false;
    m_longPressed = false;
    m_pagerTravel = 0;
    m_pagerDragging = false;
    if (event->button() == Qt::RightButton) {
        handelTwoFingerTap(event->position());
        event->accept();
        return;
    }
    delete m_pendingLongPress;
    QObject *pending = new QObject(this);
    m_pendingLongPress = pending;
    QrnOverlay::after(kLongPressSeconds, pending, [this, pending] {
        if (m_pendingLongPress == pending)
            m_pendingLongPress = nullptr;
        pending->deleteLater();
        if (m_moved)
            return;
        m_longPressed = true;
        longPress();
    });
    event->accept();
}

void PicCell::mouseMoveEvent(QMouseEvent *event)
{
    if (m_longPressed) {
        // The held press has become a long press: its moves are its changes, told as such.
        if (event->position() != m_lastPosition)
            report(LongPress);
        m_lastPosition = event->position();
        event->accept();
        return;
    }
    const QPointF delta = event->position() - m_lastPosition;
    if (!m_moved && std::hypot(event->position().x() - m_pressPosition.x(), event->position().y() - m_pressPosition.y())
                        >= kPicCellSlop) {
        m_moved = true;
        delete m_pendingLongPress;
    }
    if (m_moved)
        panBy(delta);
    m_lastPosition = event->position();
    event->accept();
}

void PicCell::mouseReleaseEvent(QMouseEvent *event)
{
    delete m_pendingLongPress;
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    if (m_longPressed) {
        report(LongPress); // the long press ends
    } else if (m_moved) {
        if (m_viewer && m_pagerDragging)
            m_viewer->pagerDragEnded(m_pagerTravel);
        m_pagerDragging = false;
        m_pagerTravel = 0;
    } else if (!m_afterDoubleClick) {
        // The single tap waits for a second tap that would make it a double tap.
        delete m_pendingTap;
        QObject *pending = new QObject(this);
        m_pendingTap = pending;
        QrnOverlay::after(QApplication::doubleClickInterval() / 1000.0, pending, [this, pending] {
            if (m_pendingTap == pending)
                m_pendingTap = nullptr;
            pending->deleteLater();
            singliDogTap();
        });
    }
    m_afterDoubleClick = false;
    event->accept();
}

void PicCell::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_afterDoubleClick = true;
    delete m_pendingTap;
    delete m_pendingLongPress;
    handleDoubleTap(event->position());
    event->accept();
}

void PicCell::wheelEvent(QWheelEvent *event)
{
    // Ctrl + wheel is the desktop's pinch; the plain wheel scrolls a zoomed picture.
    if (event->modifiers() & Qt::ControlModifier) {
        zoomBy(std::pow(kPicCellWheelZoomStep, event->angleDelta().y()), event->position());
    } else if (m_zoomScale > 1) {
        ++m_zoomRun;
        m_zooming = false;
        setZoom(m_zoomScale, m_contentOffset - QPointF(event->angleDelta()) / 4);
    }
    event->accept();
}

bool PicCell::event(QEvent *event)
{
    if (event->type() == QEvent::NativeGesture) {
        auto *gesture = static_cast<QNativeGestureEvent *>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            zoomBy(1 + gesture->value(), gesture->position());
            return true;
        }
    }
    return QWidget::event(event);
}

void PicCell::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_activityView)
        m_activityView->move((width() - m_activityView->width()) / 2, (height() - m_activityView->height()) / 2);
}

void PicCell::paintEvent(QPaintEvent *)
{
    if (m_image.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(imageRect(), m_image);
}

#include "moc_PicCell.cpp"
