#pragma once

#include <QColor>
#include <QMarginsF>
#include <QWidget>

// One thin line along the top edge (or the left edge), solid or dashed, shortened by insets:
// the separator of cells, list footers, alerts and menu entries.
class SeparatorLineView : public QWidget
{
    Q_OBJECT
public:
    // As wide as the main screen and 2 points high.
    explicit SeparatorLineView(QWidget *parent = nullptr);
    SeparatorLineView(const QRect &frame, QWidget *parent);

    QColor lineColor() const { return m_lineColor; }
    void setLineColor(const QColor &color);
    // Insets as (left, top, right, bottom) margins.
    QMarginsF separatorInset() const { return m_separatorInset; }
    void setSeparatorInset(const QMarginsF &insets);
    // Width in pixels; stored in points (pixels / scale). The scale is the phone's, 2 pixels a
    // point or the screen's own when higher: a line thinner than a pixel of this screen is drawn
    // as one pixel as faint as the phone shows it.
    void setLineWidth(double pixels);
    double lineWidth() const { return m_lineWidth; }
    static double lineScale();
    // 1 dashed, anything else solid; takes effect at the next redraw.
    qint64 lineStyle() const { return m_lineStyle; }
    void setLineStyle(qint64 style) { m_lineStyle = style; }
    // 0 horizontal along the top edge, 1 vertical along the left edge, anything else nothing;
    // takes effect at the next redraw.
    qint64 lineDirection() const { return m_lineDirection; }
    void setLineDirection(qint64 direction) { m_lineDirection = direction; }

    // The line's end points and pen as the next redraw strokes them; false when nothing is drawn.
    bool linePath(QPointF *from, QPointF *to) const;
    QPen linePen() const;

protected:
    void initializer();
    void paintEvent(QPaintEvent *event) override;

private:
    static constexpr double kPhonePixelsPerPoint = 2;
    QColor m_lineColor;
    QMarginsF m_separatorInset;
    double m_lineWidth = 1;
    qint64 m_lineStyle = 0;
    qint64 m_lineDirection = 0;
};
