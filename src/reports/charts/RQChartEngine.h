#pragma once

#include <QColor>
#include <QEasingCurve>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QtPlugin>
#include <functional>

class QGraphicsView;
class QWidget;

// What the chart module gives the report screens: chart views drawn by Qt Charts, which the
// executable does not link. RQChartModule loads the module when a report first draws a chart.
class RQChartEngine
{
public:
    virtual ~RQChartEngine() = default;

    struct Series
    {
        QString label;
        QColor color;
        QList<double> values;
        // Printed over each value; none prints no labels.
        QStringList texts;
    };
    struct Slice
    {
        QString label;
        double value = 0;
        QColor color;
        bool labelVisible = true;
    };
    struct Fonts
    {
        QFont legend;
        QFont categories;
        QFont values;
        QFont points;
    };
    // A figure of the left axis: where it stands and how it reads.
    struct AxisLabel
    {
        double value = 0;
        QString text;
    };
    // The left axis' figures for an axis from 0 to `top`, none above it.
    using AxisLabeller = std::function<QList<AxisLabel>(double top)>;

    // Bars or lines over positions 0 … n − 1 with their x labels (on the top and the bottom edge).
    // The chart zooms and drags: a finger drags it (and it glides on), two fingers or the wheel
    // zoom it (Shift with the wheel: the left axis alone), a double tap zooms in about the point.
    struct Plot
    {
        QStringList categories;
        QList<Series> series;
        AxisLabeller leftAxis;
        // The left axis' top for all the values; with fixedTop the axis stays at 0 … top.
        double top = 1;
        bool fixedTop = false;
        // The left axis follows the largest value of the positions in view.
        bool autoScaleY = false;
        // Both axes zoom alike (else a pinch zooms the axis it spreads along).
        bool pinchZoom = false;
        // Zoom about the left edge the chart starts with (1 shows every position).
        double zoomX = 1;
        double maxScaleY = 2;
        // The values grow in and the positions appear from the left over this time.
        int animationMs = 0;
        QEasingCurve easing = QEasingCurve::InOutSine;
        QColor valueColor = Qt::black;
        QColor legendColor = Qt::black;
    };
    struct Pie
    {
        QList<Slice> slices;
        // The data set's name.
        QString label;
        // The hole's and the translucent ring's radius as parts of the pie's (0: no hole).
        double hole = 0;
        double transparentCircle = 0;
        QColor valueColor = Qt::black;
        // The slices sweep round from the start over this time.
        int animationMs = 0;
        QEasingCurve easing = QEasingCurve::OutBack;
    };
    enum class Kind { Bars, Lines, Pie };

    // An empty chart of the kind in a view (a graphics view, so balloons can join its scene),
    // antialiased.
    virtual QGraphicsView *createChartView(Kind kind, const Fonts &fonts, QWidget *parent) = 0;
    // The groups of bars share each position, drawn over one another in group order; the zoom
    // is reset to the plot's.
    virtual void setBars(QGraphicsView *view, const Plot &plot, const Fonts &fonts) = 0;
    // Told the group and position of a tapped bar, or (-1, -1) for a tap beside every bar.
    virtual void setBarTapHandler(QGraphicsView *view, std::function<void(int series, int position)> handler) = 0;
    // One line per series with its points labelled; a fresh chart each time.
    virtual void setLines(QGraphicsView *view, const Plot &plot, const Fonts &fonts) = 0;
    // Told whenever the part of the chart in view moves or zooms.
    virtual void setViewportHandler(QGraphicsView *view, std::function<void()> handler) = 0;
    // The values in view: x from left to right, y from the bottom up.
    virtual QRectF visibleRange(QGraphicsView *view) = 0;
    // A doughnut (or a pie without a hole) that turns with a finger; a tap lifts a slice out.
    virtual void setPie(QGraphicsView *view, const Pie &pie, const Fonts &fonts) = 0;
    // Degrees the pie was turned by the finger; the slice lifted out (-1: none).
    virtual double pieRotation(QGraphicsView *view) = 0;
    virtual int highlightedSlice(QGraphicsView *view) = 0;
    // Where a value of the first series lands in the view's scene, the plot area and the chart's size.
    virtual QPointF mapToPosition(QGraphicsView *view, const QPointF &value) = 0;
    virtual QRectF plotArea(QGraphicsView *view) = 0;
    virtual QSizeF chartSize(QGraphicsView *view) = 0;
    // Whether the values are still growing in.
    virtual bool isAnimating(QGraphicsView *view) = 0;
};

#define RQChartEngine_iid "com.torvex.RQChartEngine/1.2"
Q_DECLARE_INTERFACE(RQChartEngine, RQChartEngine_iid)
