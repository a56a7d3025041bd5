#pragma once

#include "BaseViewController.h"

#include <QImage>
#include <QList>
#include <QPointF>

// The recognition's corner editor: the still with the invoice's four corners, which the user drags
// into place and confirms with "确定". Confirming reports the picture and the corners (left top,
// right top, right bottom, left bottom, in picture pixels) and leaves the screen open; the back
// button cancels.
class VATCornerEditViewController : public BaseViewController
{
    Q_OBJECT
public:
    explicit VATCornerEditViewController(const QImage &image, QWidget *parent = nullptr);

    QImage image() const { return m_image; }
    // Picture pixels, left top, right top, right bottom, left bottom.
    void setCorners(const QList<QPointF> &corners);
    QList<QPointF> corners() const { return m_corners; }
    // Where a corner of the picture shows on the screen, and back.
    QPointF screenPointForCorner(int index) const;
    void pressRightBarButton(QObject *sender) override;

signals:
    void didConfirmCorners(const QImage &image, const QList<QPointF> &corners);

protected:
    void viewDidLoad() override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QRectF pictureRect() const;
    QPointF toPicture(const QPointF &screen) const;

    QImage m_image;
    QList<QPointF> m_corners;
    int m_dragged = -1;
};
