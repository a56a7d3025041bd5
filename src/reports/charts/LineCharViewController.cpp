#include "LineCharViewController.h"

#include "RQChartModule.h"

#include <QGraphicsView>
#include <QLabel>

LineCharViewController::LineCharViewController(QWidget *parent) : BaseChartViewController(parent)
{
    setObjectName(QStringLiteral("lineChart"));
}

void LineCharViewController::viewDidLoad()
{
    BaseChartViewController::viewDidLoad();
    makeNoDataLabel();
    m_noDataLabel->hide();
    if (RQChartEngine *engine = RQChartModule::engine()) {
        m_chartView = engine->createChartView(RQChartEngine::Kind::Lines, RQChartModule::fonts(), this);
        m_chartView->setGeometry(rect());
    }
}

void LineCharViewController::analysisDatas()
{
    m_model = ExecutionChartModel::lineModel(m_information, m_mode, m_yearsToShow);
    RQChartEngine *engine = m_chartView ? RQChartModule::engine() : nullptr;
    if (!engine) {
        showChartsUnavailable();
        return;
    }
    m_noDataLabel->setVisible(m_model.isEmpty());
    m_noDataLabel->raise();
    m_chartView->setVisible(!m_model.isEmpty());
    if (m_model.isEmpty())
        return;
    // Rates all under 1 % keep the axis at 0 … 1 %.
    QList<RQChartEngine::AxisLabel> axis;
    for (const ExecutionChartModel::AxisLabel &label :
         ExecutionChartModel::lineAxis(m_model.largestValue() < 1.0 ? 1.0 : m_model.largestValue() * 1.25))
        axis.append({label.value, label.text});
    m_axisMax = axis.last().value;
    QList<RQChartEngine::Series> groups;
    for (const ExecutionChartModel::Series &group : std::as_const(m_model.series))
        groups.append({group.label, group.color, group.values, group.texts});
    engine->setLines(m_chartView, m_model.categories, groups, axis, RQChartModule::fonts(m_model.categories.size()));
}
