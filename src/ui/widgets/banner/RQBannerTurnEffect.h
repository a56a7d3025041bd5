#pragma once

#include <QGraphicsEffect>
#include <QPointF>

// Draws a banner turned while it moves in: about the horizontal axis through its middle (drawn
// foreshortened), or about a point of its own (the anchor, in fractions of its size) in its
// plane. The banner itself keeps its frame; only its picture turns.
class RQBannerTurnEffect : public QGraphicsEffect
{
    Q_OBJECT
public:
    enum Axis { AxisX, AxisZ };

    RQBannerTurnEffect(Axis axis, const QPointF &anchor, QObject *parent = nullptr);

    Axis axis() const { return m_axis; }
    QPointF anchor() const { return m_anchor; }
    // Radians.
    double angle() const { return m_angle; }
    void setAngle(double angle);

    // The turn a banner direction makes on its way in: false for the directions that only slide.
    static bool turnOfDirection(quint32 direction, Axis *axis, QPointF *anchor, double *from, double *to);

protected:
    QRectF boundingRectFor(const QRectF &sourceRect) const override;
    void draw(QPainter *painter) override;

private:
    QTransform transformFor(const QRectF &rect) const;

    Axis m_axis;
    QPointF m_anchor;
    double m_angle = 0;
};
