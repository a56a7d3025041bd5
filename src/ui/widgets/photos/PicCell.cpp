#include "PicCell.h"

#include "IndicatorView.h"
#include "QrnActionSheet.h"
#include "QrnOverlay.h"
#include "QrnPictureView.h"
#include "RQImageLoader.h"
#include "RQPhotoAlbum.h"
#include "RQProgressHUB.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace {
constexpr double kPicCellMaxZoom = 3;
constexpr double kPicCellSlop = 8;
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
    m_image = QImage();
    m_zoomScale = 1;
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
    // Fitted into the page, then zoomed about the chosen centre.
    const QSizeF fitted = m_image.deviceIndependentSize().scaled(size(), Qt::KeepAspectRatio);
    const QSizeF zoomed = fitted * m_zoomScale;
    const QPointF center = m_zoomScale > 1 ? m_center : QPointF(width() / 2.0, height() / 2.0);
    return QRectF(center - QPointF(zoomed.width() / 2, zoomed.height() / 2), zoomed);
}

void PicCell::zoomToScale(double scale, const QPointF &center)
{
    m_zoomScale = qBound(1.0, scale, kPicCellMaxZoom);
    // The point under the finger stays where it is.
    const QPointF middle(width() / 2.0, height() / 2.0);
    m_center = middle + (middle - center) * (m_zoomScale - 1);
    update();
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
    zoomToScale(scale, point);
}

void PicCell::handelTwoFingerTap(const QPointF &point)
{
    report(TwoFingerTap);
    zoomToScale(float(m_zoomScale * 0.5), point);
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
        RQProgressHUB::showReplyWithText(error.isEmpty(),
                                         error.isEmpty() ? QStringLiteral("已保存到相册") : QStringLiteral("保存失败"));
    });
}

void PicCell::mousePressEvent(QMouseEvent *event)
{
    m_pressPosition = event->position();
    m_lastPosition = event->position();
    m_moved = false;
    m_longPressed = false;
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
    if (m_moved) {
        if (m_zoomScale > 1) {
            m_center += delta;
            update();
        } else if (m_viewer) {
            m_viewer->pagerDragBy(delta.x());
        }
    }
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
        if (m_viewer && m_zoomScale <= 1)
            m_viewer->pagerDragEnded(event->position().x() - m_pressPosition.x());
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
