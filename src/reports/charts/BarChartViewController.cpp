#include "BarChartViewController.h"

#include "BalloonMarker.h"
#include "RQFont.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QLabel>
#include <QValueAxis>
#include <cmath>

BarChartViewController::BarChartViewController(QWidget *parent) : BaseChartViewController(parent)
{
    setObjectName(QStringLiteral("barChart"));
}

void BarChartViewController::viewDidLoad()
{
    BaseChartViewController::viewDidLoad();
    m_chart = new QChart();
    m_chart->setAnimationOptions(QChart::NoAnimation);
    m_chart->legend()->setAlignment(Qt::AlignTop);
    m_chart->legend()->setFont(RQFont::systemLightFontOfSize(11));
    m_chart->setMargins(QMargins(4, 4, 4, 0));
    m_chart->layout()->setContentsMargins(0, 0, 0, 0);
    m_chartView = new QChartView(m_chart, this);
    m_chartView->setRenderHint(QPainter::Antialiasing);
    m_chartView->setGeometry(rect());
    m_marker = new BalloonMarker(QColor(180, 180, 180), RQFont::systemFontOfSize(12), Qt::black, QMarginsF(8, 8, 8, 20));
    m_marker->minimumSize = QSizeF(80, 40);
    m_chart->scene()->addItem(m_marker);
    makeNoDataLabel();
    analysisDatas();
}

void BarChartViewController::analysisDatas()
{
    m_model = ExecutionChartModel::barModel(m_information, m_mode, m_yearsToShow, m_showActualAmount);
    m_marker->setLabel(QString());
    m_marker->setVisible(false);
    m_noDataLabel->setVisible(m_model.isEmpty());
    m_chartView->setVisible(!m_model.isEmpty());
    if (m_model.isEmpty())
        return;
    // One series and its axes for the screen's life: a redraw refills them, which keeps a
    // switch of granularity within a frame.
    if (!m_series) {
        m_series = new QBarSeries();
        m_series->setLabelsVisible(true);
        m_series->setLabelsFormat(QStringLiteral("@value"));
        m_series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
        m_series->setLabelsPrecision(12);
        m_chart->addSeries(m_series);
        m_xAxis = new QBarCategoryAxis();
        m_xAxis->setLabelsFont(RQFont::systemLightFontOfSize(10));
        m_xAxis->setGridLineVisible(false);
        m_yAxis = new QValueAxis();
        m_yAxis->setLabelFormat(QStringLiteral("%.2f"));
        m_yAxis->setLabelsFont(RQFont::systemLightFontOfSize(10));
        m_yAxis->setGridLineVisible(false);
        m_chart->addAxis(m_xAxis, Qt::AlignBottom);
        m_chart->addAxis(m_yAxis, Qt::AlignLeft);
        m_series->attachAxis(m_xAxis);
        m_series->attachAxis(m_yAxis);
        connect(m_series, &QBarSeries::clicked, this, [this](int index, QBarSet *set) { selectBar(int(m_sets.indexOf(set)), index); });
    }
    while (m_sets.size() > m_model.series.size()) {
        QBarSet *extra = m_sets.takeLast();
        m_series->remove(extra);
    }
    while (m_sets.size() < m_model.series.size()) {
        auto *set = new QBarSet(QString());
        m_series->append(set);
        m_sets << set;
    }
    for (qsizetype g = 0; g < m_model.series.size(); ++g) {
        const ExecutionChartModel::Series &group = m_model.series.at(g);
        QBarSet *set = m_sets.at(g);
        set->setLabel(group.label);
        set->setColor(group.color);
        set->setBorderColor(group.color);
        if (set->count() > 0)
            set->remove(0, set->count());
        // Bars read with two decimals; the balloon shows the value itself.
        QList<qreal> values;
        for (double v : group.values)
            values << std::round(v * 100) / 100;
        set->append(values);
    }
    if (m_xAxis->categories() != m_model.categories) {
        m_xAxis->clear();
        m_xAxis->append(m_model.categories);
        // Twelve months just fit a phone's width in a smaller face; they are never cut.
        m_xAxis->setLabelsFont(RQFont::systemLightFontOfSize(m_model.categories.size() > 6 ? 8 : 10));
        m_xAxis->setTruncateLabels(false);
    }
    m_yAxis->setRange(0.0, std::max(m_model.largestValue() * 1.25, 1.0));
    if (m_unitHandler)
        m_unitHandler(m_model.unit);
}

void BarChartViewController::selectBar(int group, int position)
{
    if (group < 0 || group >= m_model.series.size() || position < 0 || position >= m_model.series.at(group).values.size())
        return;
    const double value = m_model.series.at(group).values.at(position);
    m_marker->refreshContent(value);
    m_marker->setChartBounds(m_chart->size());
    // The top of the bar: its category's centre shifted to the group's slot.
    const int groups = int(m_model.series.size());
    const QPointF base = m_chart->mapToPosition(QPointF(position, value), m_chart->series().first());
    const double slot = m_chart->plotArea().width() / std::max<qsizetype>(1, m_model.categories.size()) * 0.5 / groups;
    m_marker->showAt(QPointF(base.x() + (group - (groups - 1) / 2.0) * slot, base.y()));
}
