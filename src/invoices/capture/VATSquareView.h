#pragma once

#include <QPointF>
#include <QRectF>
#include <QWidget>

// The guide over the live invoice camera's preview: green brackets at the screen's corners mark
// where the invoice should lie, and the white outline of the detected invoice when there is one.
// The camera sets the corners (screen coordinates) and then shows or hides the outline.
class VATSquareView : public QWidget
{
    Q_OBJECT
public:
    explicit VATSquareView(const QRect &frame, QWidget *parent = nullptr);
    explicit VATSquareView(QWidget *parent = nullptr);

    QRectF squareFrame() const { return m_squareFrame; }
    void setSquareFrame(const QRectF &frame) { m_squareFrame = frame; }
    bool squareHidden() const { return m_squareHidden; }
    // Stores the flag and redraws.
    void setSquareHidden(bool hidden);
    // The corner setters only store: the camera redraws through setSquareHidden.
    QPointF cornerLeftUp() const { return m_cornerLeftUp; }
    void setCornerLeftUp(const QPointF &point) { m_cornerLeftUp = point; }
    QPointF cornerRightUp() const { return m_cornerRightUp; }
    void setCornerRightUp(const QPointF &point) { m_cornerRightUp = point; }
    QPointF cornerLeftDown() const { return m_cornerLeftDown; }
    void setCornerLeftDown(const QPointF &point) { m_cornerLeftDown = point; }
    QPointF cornerRightDown() const { return m_cornerRightDown; }
    void setCornerRightDown(const QPointF &point) { m_cornerRightDown = point; }

    // The bracket anchors, named as the picture is seen with the phone turned a quarter turn
    // counter-clockwise (the screen's top left is then the picture's bottom left).
    QPointF leftBottom() const { return m_leftBottom; }
    QPointF rightBottom() const { return m_rightBottom; }
    QPointF leftTop() const { return m_leftTop; }
    QPointF rightTop() const { return m_rightTop; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void setOut();

    QRectF m_squareFrame;
    bool m_squareHidden = false;
    QPointF m_cornerLeftUp, m_cornerRightUp, m_cornerLeftDown, m_cornerRightDown;
    QPointF m_leftBottom, m_rightBottom, m_leftTop, m_rightTop;
};
