#include "BarChartViewController.h"

#include "BalloonMarker.h"
#include "BarChartViewControllerDelegate.h"
#include "RQChartModule.h"
#include "RQFont.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLabel>
#include <algorithm>

BarChartViewController::BarChartViewController(QWidget *parent) : BaseChartViewController(parent)
{
    setObjectName(QStringLiteral("barChart"));
}

void BarChartViewController::viewDidLoad()
{
    BaseChartViewController::viewDidLoad();
    m_marker = new BalloonMarker(QColor(180, 180, 180), RQFont::systemFontOfSize(12), Qt::black, QMarginsF(8, 8, 8, 20));
    m_marker->minimumSize = QSizeF(80, 40);
    makeNoDataLabel();
    if (RQChartEngine *engine = RQChartModule::engine()) {
        m_chartView = engine->createChartView(RQChartEngine::Kind::Bars, RQChartModule::fonts(), this);
        m_chartView->setGeometry(rect());
        m_chartView->scene()->addItem(m_marker);
        engine->setBarTapHandler(m_chartView, [this](int group, int position) { selectBar(group, position); });
        // The balloon stays on its bar while the chart is dragged or zoomed.
        engine->setViewportHandler(m_chartView, [this] { placeMarker(); });
    }
    analysisDatas();
}

void BarChartViewController::analysisDatas()
{
    m_model = ExecutionChartModel::barModel(m_information, m_mode, m_yearsToShow, m_showActualAmount);
    m_selectedGroup = m_selectedPosition = -1;
    m_marker->setLabel(QString());
    m_marker->setVisible(false);
    RQChartEngine *engine = m_chartView ? RQChartModule::engine() : nullptr;
    if (!engine) {
        showChartsUnavailable();
        return;
    }
    m_noDataLabel->setVisible(m_model.isEmpty());
    m_chartView->setVisible(!m_model.isEmpty());
    if (m_model.isEmpty())
        return;
    RQChartEngine::Plot plot;
    plot.categories = m_model.categories;
    for (const ExecutionChartModel::Series &group : std::as_const(m_model.series))
        plot.series.append({group.label, group.color, group.values, group.texts});
    plot.leftAxis = [](double top) {
        QList<RQChartEngine::AxisLabel> labels;
        for (const ExecutionChartModel::AxisLabel &label : ExecutionChartModel::barAxis(top))
            labels.append({label.value, label.text});
        return labels;
    };
    // A quarter of room above the tallest bar.
    plot.top = m_model.largestValue() * 1.25;
    plot.maxScaleY = 2.0;
    // About six bars in view: the chart zooms by groups × positions / 6 about its left edge.
    m_startZoom = double(m_model.series.size() * m_model.categories.size()) / 6.0;
    plot.zoomX = m_startZoom;
    plot.animationMs = RQChartModule::animationMs(2000);
    plot.valueColor = Qt::black;
    engine->setBars(m_chartView, plot, RQChartModule::fonts());
    if (m_delegate)
        m_delegate->didGetUnitOfDatas(m_model.unit);
}

void BarChartViewController::selectBar(int group, int position)
{
    RQChartEngine *engine = m_chartView ? RQChartModule::engine() : nullptr;
    const bool again = group == m_selectedGroup && position == m_selectedPosition;
    if (!engine || again || group < 0 || group >= m_model.series.size() || position < 0
        || position >= m_model.series.at(group).values.size()) {
        m_selectedGroup = m_selectedPosition = -1;
        m_marker->setVisible(false);
        return;
    }
    m_selectedGroup = group;
    m_selectedPosition = position;
    m_marker->refreshContent(m_model.series.at(group).values.at(position));
    placeMarker();
}

void BarChartViewController::placeMarker()
{
    RQChartEngine *engine = m_chartView ? RQChartModule::engine() : nullptr;
    if (!engine || m_selectedGroup < 0)
        return;
    const double value = m_model.series.at(m_selectedGroup).values.at(m_selectedPosition);
    m_marker->setChartBounds(engine->chartSize(m_chartView));
    // The top of the bar; the groups share the position's centre. A bar out of view has none.
    const QPointF top = engine->mapToPosition(m_chartView, QPointF(m_selectedPosition, value));
    const QRectF plot = engine->plotArea(m_chartView);
    if (top.x() < plot.left() - 0.5 || top.x() > plot.right() + 0.5) {
        m_marker->setVisible(false);
        return;
    }
    m_marker->showAt(QPointF(top.x(), std::clamp(top.y(), plot.top(), plot.bottom())));
}
