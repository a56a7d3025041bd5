#pragma once

#include "RQChartEngine.h"

#include <QChartView>
#include <functional>

class QAbstractSeries;
class QBarCategoryAxis;
class QGraphicsSimpleTextItem;
class QBarSeries;
class QBarSet;
class QCategoryAxis;
class QPieSeries;

// A chart view that keeps what its kind redraws: the bar series with its axes and sets (refilled
// on every redraw), the pie series, or nothing for lines, which start afresh each time.
class RQQtChartView : public QChartView
{
    Q_OBJECT
public:
    RQQtChartView(RQChartEngine::Kind kind, const RQChartEngine::Fonts &fonts, QWidget *parent);

    void setBars(const QStringList &categories, const QList<RQChartEngine::Series> &series,
                 const QList<RQChartEngine::AxisLabel> &leftAxis, const RQChartEngine::Fonts &fonts);
    void setBarTapHandler(std::function<void(int, int)> handler) { m_barTapped = std::move(handler); }
    void setLines(const QStringList &categories, const QList<RQChartEngine::Series> &series,
                  const QList<RQChartEngine::AxisLabel> &leftAxis, const RQChartEngine::Fonts &fonts);
    void setPie(const QList<RQChartEngine::Slice> &slices, double holeSize, const RQChartEngine::Fonts &fonts);

private:
    struct ValueLabel {
        QGraphicsSimpleTextItem *item;
        QPointF value;
        QAbstractSeries *series;
    };
    void makeBarSeries(const RQChartEngine::Fonts &fonts);
    // The printed figure over each value (the series' own labels cannot print "20.00").
    void clearValueLabels();
    void addValueLabel(const QString &text, const QPointF &value, QAbstractSeries *series, const QFont &font, const QColor &color);
    void placeValueLabels();

    RQChartEngine::Kind m_kind;
    QBarSeries *m_bars = nullptr;
    QBarCategoryAxis *m_xAxis = nullptr;
    QCategoryAxis *m_yAxis = nullptr;
    QList<QBarSet *> m_sets;
    QPieSeries *m_pie = nullptr;
    std::function<void(int, int)> m_barTapped;
    QList<ValueLabel> m_valueLabels;
};
