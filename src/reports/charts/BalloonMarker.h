#pragma once

#include <QColor>
#include <QFont>
#include <QGraphicsItem>
#include <QMarginsF>
#include <QPointer>
#include <QSizeF>


// The value balloon over a selected bar: a filled rectangle with an arrow whose tip is the bar's
// point and the value as centred text. It keeps inside the chart by moving away from the edges
// and, at the top, by flipping below the point with the arrow on top.
class BalloonMarker : public QGraphicsItem
{
public:
    BalloonMarker(const QColor &color, const QFont &font, const QColor &textColor, const QMarginsF &insets);

    QColor color;
    QSizeF arrowSize{15, 11};
    QFont font;
    QColor textColor;
    QMarginsF insets;
    QSizeF minimumSize{0, 0};
    // The marker's own offset; the bar chart leaves it at 0, 0.
    QPointF offset{0, 0};

    QString label() const { return m_label; }
    QSizeF size() const { return m_size; }
    // The text and the balloon's size (never under the minimum), measured and later drawn with
    // the font and text colour of this moment.
    void setLabel(const QString &label);
    // The entry's value unrounded, whole numbers with one decimal ("12.0", "3.75", "1.2345").
    void refreshContent(double value);
    // The bounds the balloon keeps inside (the chart's plot); empty means no bounds.
    void setChartBounds(const QSizeF &bounds) { m_bounds = bounds; }
    // Where the balloon goes relative to the point.
    QPointF offsetForDrawingAtPoint(const QPointF &point) const;
    // The balloon rectangle and its outline path for the point.
    QRectF balloonRect(const QPointF &point) const;
    QPainterPath balloonPath(const QPointF &point) const;
    bool arrowOnTop(const QPointF &point) const { return offsetForDrawingAtPoint(point).y() > 0; }

    void showAt(const QPointF &point);
    QPointF anchor() const { return m_anchor; }

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QString m_label;
    QSizeF m_size{0, 0};
    // The font and colour the label was measured with: a later change of either waits for the
    // next label, so the text always fits the balloon it was sized for.
    QFont m_drawFont;
    QColor m_drawColor;
    QSizeF m_bounds;
    QPointF m_anchor;
};
