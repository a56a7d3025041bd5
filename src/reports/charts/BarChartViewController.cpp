#include "BarChartViewController.h"

#include "BalloonMarker.h"
#include "RQColor.h"
#include "RQFont.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QResizeEvent>
#include <QValueAxis>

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
    m_chart->setMargins(QMargins(4, 4, 4, 4));
    m_chartView = new QChartView(m_chart, this);
    m_chartView->setRenderHint(QPainter::Antialiasing);
    m_chartView->setGeometry(rect());
    m_marker = new BalloonMarker(QColor(180, 180, 180), RQFont::systemFontOfSize(12), Qt::black, QMarginsF(8, 8, 8, 20));
    m_marker->minimumSize = QSizeF(80, 40);
    m_chart->scene()->addItem(m_marker);
    m_noDataLabel = new QLabel(QStringLiteral("暂无数据"), this);
    m_noDataLabel->setAlignment(Qt::AlignCenter);
    QPalette p = m_noDataLabel->palette();
    p.setColor(QPalette::WindowText, RQColor::navigationBarColor());
    m_noDataLabel->setPalette(p);
    m_noDataLabel->setGeometry(rect());
    analysisDatas();
}

void BarChartViewController::resizeEvent(QResizeEvent *event)
{
    BaseChartViewController::resizeEvent(event);
    if (m_chartView)
        m_chartView->setGeometry(rect());
    if (m_noDataLabel)
        m_noDataLabel->setGeometry(rect());
}

void BarChartViewController::reloadData()
{
    if (isViewLoaded())
        analysisDatas();
}

void BarChartViewController::analysisDatas()
{
    m_model = ExecutionChartModel::barModel(m_information, m_mode, m_yearsToShow, m_showActualAmount);
    m_marker->setLabel(QString());
    m_marker->setVisible(false);
    m_chart->removeAllSeries();
    for (QAbstractAxis *axis : m_chart->axes())
        m_chart->removeAxis(axis);
    m_sets.clear();
    m_noDataLabel->setVisible(m_model.isEmpty());
    m_chartView->setVisible(!m_model.isEmpty());
    if (m_model.isEmpty())
        return;
    auto *series = new QBarSeries();
    for (const ExecutionChartModel::Series &group : std::as_const(m_model.series)) {
        auto *set = new QBarSet(group.label);
        set->setColor(group.color);
        set->setBorderColor(group.color);
        for (double v : group.values)
            set->append(v);
        series->append(set);
        m_sets << set;
    }
    series->setLabelsVisible(true);
    series->setLabelsFormat(QStringLiteral("@value"));
    series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    series->setLabelsPrecision(2);
    m_chart->addSeries(series);
    auto *x = new QBarCategoryAxis();
    x->append(m_model.categories);
    x->setLabelsFont(RQFont::systemLightFontOfSize(10));
    x->setGridLineVisible(false);
    auto *y = new QValueAxis();
    y->setMin(0.0);
    y->setMax(std::max(m_model.largestValue() * 1.25, 1.0));
    y->setLabelFormat(QStringLiteral("%.2f"));
    y->setLabelsFont(RQFont::systemLightFontOfSize(10));
    y->setGridLineVisible(false);
    m_chart->addAxis(x, Qt::AlignBottom);
    m_chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(x);
    series->attachAxis(y);
    connect(series, &QBarSeries::clicked, this, [this](int index, QBarSet *set) { selectBar(int(m_sets.indexOf(set)), index); });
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
