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
    RQChartEngine::Plot plot;
    plot.categories = m_model.categories;
    for (const ExecutionChartModel::Series &group : std::as_const(m_model.series))
        plot.series.append({group.label, group.color, group.values, group.texts});
    plot.leftAxis = [](double top) {
        QList<RQChartEngine::AxisLabel> labels;
        for (const ExecutionChartModel::AxisLabel &label : ExecutionChartModel::lineAxis(top))
            labels.append({label.value, label.text});
        return labels;
    };
    // Rates all under 1 % keep the axis at 0 … 1 %; otherwise it follows the rates in view,
    // with a quarter of room above the highest.
    const bool small = m_model.largestValue() < 1.0;
    plot.fixedTop = small;
    plot.top = small ? 1.0 : m_model.largestValue() * 1.25;
    plot.autoScaleY = true;
    plot.pinchZoom = true;
    plot.maxScaleY = 2.0;
    plot.animationMs = RQChartModule::animationMs(1500);
    // The platform's grey (half white) on the points, its dark grey (a third) in the legend.
    plot.valueColor = QColor(128, 128, 128);
    plot.legendColor = QColor(85, 85, 85);
    m_axisMax = plot.top;
    engine->setLines(m_chartView, plot, RQChartModule::fonts());
}
