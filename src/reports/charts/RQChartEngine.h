#pragma once

#include <QColor>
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
    enum class Kind { Bars, Lines, Pie };

    // An empty chart of the kind in a view (a graphics view, so balloons can join its scene),
    // antialiased and without animation.
    virtual QGraphicsView *createChartView(Kind kind, const Fonts &fonts, QWidget *parent) = 0;
    // Grouped bars, one group per series, on the categories; the left axis runs from 0 to its last
    // label and reads the labels' texts. The bars are kept and refilled, so a redraw stays within a frame.
    virtual void setBars(QGraphicsView *view, const QStringList &categories, const QList<Series> &series,
                         const QList<AxisLabel> &leftAxis, const Fonts &fonts) = 0;
    // Told the series and position of a tapped bar.
    virtual void setBarTapHandler(QGraphicsView *view, std::function<void(int series, int position)> handler) = 0;
    // One line per series with its points labelled; the left axis as for bars.
    virtual void setLines(QGraphicsView *view, const QStringList &categories, const QList<Series> &series,
                          const QList<AxisLabel> &leftAxis, const Fonts &fonts) = 0;
    // A pie (a doughnut when the hole is above 0) with its labels outside.
    virtual void setPie(QGraphicsView *view, const QList<Slice> &slices, double holeSize, const Fonts &fonts) = 0;
    // Where a value of the first series lands in the view's scene, the plot area and the chart's size.
    virtual QPointF mapToPosition(QGraphicsView *view, const QPointF &value) = 0;
    virtual QRectF plotArea(QGraphicsView *view) = 0;
    virtual QSizeF chartSize(QGraphicsView *view) = 0;
};

#define RQChartEngine_iid "com.torvex.RQChartEngine/1.1"
Q_DECLARE_INTERFACE(RQChartEngine, RQChartEngine_iid)
