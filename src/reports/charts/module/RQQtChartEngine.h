#pragma once

// Beside the module, the interface is one folder up (moc reads it without include paths).
#include "../RQChartEngine.h"

#include <QObject>

// The chart module's root object: chart views on Qt Charts.
class RQQtChartEngine : public QObject, public RQChartEngine
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID RQChartEngine_iid)
    Q_INTERFACES(RQChartEngine)
public:
    QGraphicsView *createChartView(Kind kind, const Fonts &fonts, QWidget *parent) override;
    void setBars(QGraphicsView *view, const Plot &plot, const Fonts &fonts) override;
    void setBarTapHandler(QGraphicsView *view, std::function<void(int, int)> handler) override;
    void setLines(QGraphicsView *view, const Plot &plot, const Fonts &fonts) override;
    void setViewportHandler(QGraphicsView *view, std::function<void()> handler) override;
    QRectF visibleRange(QGraphicsView *view) override;
    void setPie(QGraphicsView *view, const Pie &pie, const Fonts &fonts) override;
    double pieRotation(QGraphicsView *view) override;
    int highlightedSlice(QGraphicsView *view) override;
    bool isAnimating(QGraphicsView *view) override;
    QPointF mapToPosition(QGraphicsView *view, const QPointF &value) override;
    QRectF plotArea(QGraphicsView *view) override;
    QSizeF chartSize(QGraphicsView *view) override;
};
