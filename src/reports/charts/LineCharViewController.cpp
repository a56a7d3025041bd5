#include "LineCharViewController.h"

#include "RQFont.h"

#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QLabel>
#include <QLineSeries>
#include <QValueAxis>
#include <cmath>

LineCharViewController::LineCharViewController(QWidget *parent) : BaseChartViewController(parent)
{
    setObjectName(QStringLiteral("lineChart"));
}

void LineCharViewController::viewDidLoad()
{
    BaseChartViewController::viewDidLoad();
    makeNoDataLabel();
    m_noDataLabel->hide();
}

void LineCharViewController::setView()
{
    delete m_chartView;
    auto *chart = new QChart();
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setAlignment(Qt::AlignTop);
    chart->legend()->setLabelColor(QColor(85, 85, 85));
    chart->setMargins(QMargins(4, 4, 4, 0));
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    m_chartView = new QChartView(chart, this);
    m_chartView->setRenderHint(QPainter::Antialiasing);
    m_chartView->setGeometry(rect());
    m_chartView->show();
}

void LineCharViewController::analysisDatas()
{
    setView();
    m_model = ExecutionChartModel::lineModel(m_information, m_mode, m_yearsToShow);
    m_noDataLabel->setVisible(m_model.isEmpty());
    m_noDataLabel->raise();
    m_chartView->setVisible(!m_model.isEmpty());
    if (m_model.isEmpty())
        return;
    QChart *chart = m_chartView->chart();
    auto *x = new QBarCategoryAxis();
    x->append(m_model.categories);
    // Twelve months just fit a phone's width in a smaller face; they are never cut.
    x->setLabelsFont(RQFont::systemLightFontOfSize(m_model.categories.size() > 6 ? 8 : 10));
    x->setTruncateLabels(false);
    x->setGridLineVisible(false);
    auto *y = new QValueAxis();
    y->setMin(0.0);
    // Rates all under 1 % keep the axis at 0 … 1 %.
    m_axisMax = m_model.largestValue() < 1.0 ? 1.0 : m_model.largestValue() * 1.25;
    y->setMax(m_axisMax);
    y->setLabelFormat(QStringLiteral("%.1f %"));
    y->setLabelsFont(RQFont::systemLightFontOfSize(10));
    y->setGridLineVisible(false);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (const ExecutionChartModel::Series &group : std::as_const(m_model.series)) {
        auto *line = new QLineSeries();
        line->setName(group.label);
        QPen pen(group.color);
        pen.setWidthF(2.0);
        line->setPen(pen);
        line->setPointsVisible(true);
        line->setPointLabelsVisible(true);
        line->setPointLabelsFormat(QStringLiteral("@yPoint"));
        line->setPointLabelsFont(RQFont::systemLightFontOfSize(7));
        line->setPointLabelsColor(QColor(128, 128, 128));
        line->setPointLabelsClipping(false);
        for (qsizetype p = 0; p < group.values.size(); ++p)
            line->append(double(p), std::round(group.values.at(p) * 100) / 100); // labels read "12.34"
        chart->addSeries(line);
        line->attachAxis(x);
        line->attachAxis(y);
    }
}
