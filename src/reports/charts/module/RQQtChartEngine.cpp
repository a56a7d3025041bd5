#include "RQQtChartEngine.h"

#include "RQQtChartView.h"

#include <QChart>

namespace {

// Views this engine did not make are left alone.
RQQtChartView *chartViewOf(QGraphicsView *view)
{
    return qobject_cast<RQQtChartView *>(view);
}

} // namespace

QGraphicsView *RQQtChartEngine::createChartView(Kind kind, const Fonts &fonts, QWidget *parent)
{
    return new RQQtChartView(kind, fonts, parent);
}

void RQQtChartEngine::setBars(QGraphicsView *view, const Plot &plot, const Fonts &fonts)
{
    if (RQQtChartView *chart = chartViewOf(view))
        chart->setBars(plot, fonts);
}

void RQQtChartEngine::setBarTapHandler(QGraphicsView *view, std::function<void(int, int)> handler)
{
    if (RQQtChartView *chart = chartViewOf(view))
        chart->setBarTapHandler(std::move(handler));
}

void RQQtChartEngine::setLines(QGraphicsView *view, const Plot &plot, const Fonts &fonts)
{
    if (RQQtChartView *chart = chartViewOf(view))
        chart->setLines(plot, fonts);
}

void RQQtChartEngine::setViewportHandler(QGraphicsView *view, std::function<void()> handler)
{
    if (RQQtChartView *chart = chartViewOf(view))
        chart->setViewportHandler(std::move(handler));
}

QRectF RQQtChartEngine::visibleRange(QGraphicsView *view)
{
    RQQtChartView *chart = chartViewOf(view);
    return chart ? chart->visibleRange() : QRectF();
}

void RQQtChartEngine::setPie(QGraphicsView *view, const Pie &pie, const Fonts &fonts)
{
    if (RQQtChartView *chart = chartViewOf(view))
        chart->setPie(pie, fonts);
}

double RQQtChartEngine::pieRotation(QGraphicsView *view)
{
    RQQtChartView *chart = chartViewOf(view);
    return chart ? chart->pieRotation() : 0;
}

int RQQtChartEngine::highlightedSlice(QGraphicsView *view)
{
    RQQtChartView *chart = chartViewOf(view);
    return chart ? chart->highlightedSlice() : -1;
}

bool RQQtChartEngine::isAnimating(QGraphicsView *view)
{
    RQQtChartView *chart = chartViewOf(view);
    return chart && chart->isAnimating();
}

QPointF RQQtChartEngine::mapToPosition(QGraphicsView *view, const QPointF &value)
{
    RQQtChartView *chart = chartViewOf(view);
    if (!chart || chart->chart()->series().isEmpty())
        return {};
    return chart->chart()->mapToPosition(value, chart->chart()->series().first());
}

QRectF RQQtChartEngine::plotArea(QGraphicsView *view)
{
    RQQtChartView *chart = chartViewOf(view);
    return chart ? chart->chart()->plotArea() : QRectF();
}

QSizeF RQQtChartEngine::chartSize(QGraphicsView *view)
{
    RQQtChartView *chart = chartViewOf(view);
    return chart ? chart->chart()->size() : QSizeF();
}

#include "moc_RQQtChartEngine.cpp"
