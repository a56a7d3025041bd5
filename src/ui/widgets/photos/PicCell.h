#pragma once

#include <QImage>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class IndicatorView;
class QrnPictureView;
class RQImageDownload;

// One page of the picture viewer: a picture fitted into the page, zoomable from 1 to 3, with a
// spinner while it loads. Every gesture is reported to myBlock with its code: 0 single tap,
// 1 double tap, 2 long press, 3 two-finger tap (a right click here); a long press offers to
// save the picture.
class PicCell : public QWidget
{
    Q_OBJECT
public:
    enum EventCode { SingleTap = 0, DoubleTap = 1, LongPress = 2, TwoFingerTap = 3 };
    using EventBlock = std::function<void(int code)>;
    static constexpr double kLongPressSeconds = 1.0;

    explicit PicCell(QrnPictureView *viewer, QWidget *parent = nullptr);
    ~PicCell() override;

    // Builds the page afresh for a picture given as an image or as an address (neither: empty).
    void createUIWithImage(const QImage &image, const QString &imageUrl);
    EventBlock myBlock() const { return m_myBlock; }
    void setMyBlock(const EventBlock &block) { m_myBlock = block; }

    QImage image() const { return m_image; }
    double zoomScale() const { return m_zoomScale; }
    // Where the zoomed picture view is scrolled to (points of the zoomed content).
    QPointF contentOffset() const { return m_contentOffset; }
    bool isZooming() const { return m_zooming; }
    // The page point (cell coordinates) as a point of the picture view at zoom 1.
    QPointF imageViewPoint(const QPointF &pagePoint) const;
    // The part of the picture view (at zoom 1) that a zoom to the scale shows around the point.
    QRectF zoomRectForScale(double scale, const QPointF &center) const;
    // Zooms to the scale (within 1 … 3) bringing the point of the picture view (at zoom 1) to the
    // page's middle as far as the picture allows; animated, as the taps do.
    void zoomToScale(double scale, const QPointF &center, bool animated = true);
    // Zooms by the factor keeping the page point where it is, as a pinch does (within 1 … 3).
    void zoomBy(double factor, const QPointF &around);
    IndicatorView *activityView() const { return m_activityView; }
    bool isBuilt() const { return m_built; }

    void singliDogTap();
    void handleDoubleTap(const QPointF &point);
    void handelTwoFingerTap(const QPointF &point);
    void longPress();
    // The long-press sheet's choice: 0 saves the picture to the album.
    void actionSheetClickedButtonAtIndex(qint64 index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void report(int code);
    QRectF imageRect() const;
    QPointF clampedOffset(const QPointF &offset, double scale) const;
    void setZoom(double scale, const QPointF &offset);
    // Moves the zoomed picture by the finger's step; what it cannot take sideways turns the pages.
    void panBy(const QPointF &delta);

    QPointer<QrnPictureView> m_viewer;
    EventBlock m_myBlock;
    QImage m_image;
    bool m_built = false;
    double m_zoomScale = 1;
    QPointF m_contentOffset;
    bool m_zooming = false;
    quint64 m_zoomRun = 0;
    // How far this press has moved the pages (a drag that the picture could not take).
    double m_pagerTravel = 0;
    bool m_pagerDragging = false;
    IndicatorView *m_activityView = nullptr;
    QPointer<RQImageDownload> m_download;
    QPointer<QObject> m_pendingTap;
    QPointer<QObject> m_pendingLongPress;
    QPointF m_pressPosition;
    QPointF m_lastPosition;
    bool m_moved = false;
    bool m_afterDoubleClick = false;
    bool m_longPressed = false;
};
