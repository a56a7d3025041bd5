#pragma once

#include <QImage>
#include <QPointF>
#include <QWidget>

class PjTapDetectingImageViewDelegate;

// The image of a photo page, drawn over its whole frame (the page sizes the frame to the image
// at the zoom scale): reports single, double and triple taps to its delegate with the place in
// the image's own, unzoomed coordinates.
class PjTapDetectingImageView : public QWidget
{
    Q_OBJECT
public:
    explicit PjTapDetectingImageView(QWidget *parent = nullptr);
    explicit PjTapDetectingImageView(const QImage &image, QWidget *parent = nullptr);

    QImage image() const { return m_image; }
    void setImage(const QImage &image);
    PjTapDetectingImageViewDelegate *tapDelegate() const { return m_tapDelegate; }
    void setTapDelegate(PjTapDetectingImageViewDelegate *delegate) { m_tapDelegate = delegate; }

    // A touch lifted at the place (widget coordinates, turned into image coordinates).
    void touchesEnded(int tapCount, const QPointF &location);
    void handleSingleTap(const QPointF &touch);
    void handleDoubleTap(const QPointF &touch);
    void handleTripleTap(const QPointF &touch);
    // Widget coordinates into the image's own.
    QPointF imagePoint(const QPointF &location) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
    PjTapDetectingImageViewDelegate *m_tapDelegate = nullptr;
};
