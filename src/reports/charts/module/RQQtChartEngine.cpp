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

void RQQtChartEngine::setBars(QGraphicsView *view, const QStringList &categories, const QList<Series> &series,
                              const QList<AxisLabel> &leftAxis, const Fonts &fonts)
{
    if (RQQtChartView *chart = chartViewOf(view))
        chart->setBars(categories, series, leftAxis, fonts);
}

void RQQtChartEngine::setBarTapHandler(QGraphicsView *view, std::function<void(int, int)> handler)
{
    if (RQQtChartView *chart = chartViewOf(view))
        chart->setBarTapHandler(std::move(handler));
}

void RQQtChartEngine::setLines(QGraphicsView *view, const QStringList &categories, const QList<Series> &series,
                               const QList<AxisLabel> &leftAxis, const Fonts &fonts)
{
    if (RQQtChartView *chart = chartViewOf(view))
        chart->setLines(categories, series, leftAxis, fonts);
}

void RQQtChartEngine::setPie(QGraphicsView *view, const QList<Slice> &slices, double holeSize, const Fonts &fonts)
{
    if (RQQtChartView *chart = chartViewOf(view))
        chart->setPie(slices, holeSize, fonts);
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
