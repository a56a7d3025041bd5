#include "BarChartViewController.h"

#include "BalloonMarker.h"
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
    }
    analysisDatas();
}

void BarChartViewController::analysisDatas()
{
    m_model = ExecutionChartModel::barModel(m_information, m_mode, m_yearsToShow, m_showActualAmount);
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
    QList<RQChartEngine::Series> groups;
    for (const ExecutionChartModel::Series &group : std::as_const(m_model.series))
        groups.append({group.label, group.color, group.values, group.texts});
    // A quarter of room above the tallest bar.
    QList<RQChartEngine::AxisLabel> axis;
    for (const ExecutionChartModel::AxisLabel &label : ExecutionChartModel::barAxis(m_model.largestValue() * 1.25))
        axis.append({label.value, label.text});
    engine->setBars(m_chartView, m_model.categories, groups, axis, RQChartModule::fonts(m_model.categories.size()));
    if (m_unitHandler)
        m_unitHandler(m_model.unit);
}

void BarChartViewController::selectBar(int group, int position)
{
    RQChartEngine *engine = m_chartView ? RQChartModule::engine() : nullptr;
    if (!engine || group < 0 || group >= m_model.series.size() || position < 0
        || position >= m_model.series.at(group).values.size())
        return;
    const double value = m_model.series.at(group).values.at(position);
    m_marker->refreshContent(value);
    m_marker->setChartBounds(engine->chartSize(m_chartView));
    // The top of the bar: its category's centre shifted to the group's slot.
    const int groups = int(m_model.series.size());
    const QPointF base = engine->mapToPosition(m_chartView, QPointF(position, value));
    const double slot = engine->plotArea(m_chartView).width() / std::max<qsizetype>(1, m_model.categories.size()) * 0.5 / groups;
    m_marker->showAt(QPointF(base.x() + (group - (groups - 1) / 2.0) * slot, base.y()));
}
