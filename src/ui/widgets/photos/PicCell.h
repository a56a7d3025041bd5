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
    // Zooms to the scale about the point (page coordinates), within 1 … 3.
    void zoomToScale(double scale, const QPointF &center);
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
    void resizeEvent(QResizeEvent *event) override;

private:
    void report(int code);
    QRectF imageRect() const;

    QPointer<QrnPictureView> m_viewer;
    EventBlock m_myBlock;
    QImage m_image;
    bool m_built = false;
    double m_zoomScale = 1;
    QPointF m_center;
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
