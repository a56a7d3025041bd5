#include "RQQtChartView.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QGraphicsLayout>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QValueAxis>
#include <cmath>

namespace {

// Values read with two decimals on the bars and points; a balloon shows the value itself.
double twoDecimals(double value)
{
    return std::round(value * 100) / 100;
}

QChart *freshChart(RQChartEngine::Kind kind, const RQChartEngine::Fonts &fonts)
{
    auto *chart = new QChart();
    chart->setAnimationOptions(QChart::NoAnimation);
    if (kind == RQChartEngine::Kind::Pie) {
        chart->legend()->hide();
        chart->setMargins(QMargins(5, 10, 5, 5));
        chart->setBackgroundRoundness(0);
        return chart;
    }
    chart->legend()->setAlignment(Qt::AlignTop);
    chart->legend()->setFont(fonts.legend);
    if (kind == RQChartEngine::Kind::Lines)
        chart->legend()->setLabelColor(QColor(85, 85, 85));
    // Room on the right for the value over the last point.
    chart->setMargins(QMargins(4, 4, kind == RQChartEngine::Kind::Lines ? 22 : 4, 0));
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    return chart;
}

QBarCategoryAxis *categoryAxis(const QStringList &categories, const RQChartEngine::Fonts &fonts)
{
    auto *axis = new QBarCategoryAxis();
    axis->append(categories);
    axis->setLabelsFont(fonts.categories);
    axis->setTruncateLabels(false);
    axis->setGridLineVisible(false);
    return axis;
}

} // namespace

RQQtChartView::RQQtChartView(RQChartEngine::Kind kind, const RQChartEngine::Fonts &fonts, QWidget *parent)
    : QChartView(freshChart(kind, fonts), parent), m_kind(kind)
{
    setRenderHint(QPainter::Antialiasing);
    if (kind == RQChartEngine::Kind::Pie) {
        m_pie = new QPieSeries();
        chart()->addSeries(m_pie);
    }
}

void RQQtChartView::makeBarSeries(const RQChartEngine::Fonts &fonts)
{
    m_bars = new QBarSeries();
    m_bars->setLabelsVisible(true);
    m_bars->setLabelsFormat(QStringLiteral("@value"));
    m_bars->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    m_bars->setLabelsPrecision(12);
    chart()->addSeries(m_bars);
    m_xAxis = categoryAxis({}, fonts);
    m_yAxis = new QValueAxis();
    m_yAxis->setLabelFormat(QStringLiteral("%.2f"));
    m_yAxis->setLabelsFont(fonts.values);
    m_yAxis->setGridLineVisible(false);
    chart()->addAxis(m_xAxis, Qt::AlignBottom);
    chart()->addAxis(m_yAxis, Qt::AlignLeft);
    m_bars->attachAxis(m_xAxis);
    m_bars->attachAxis(m_yAxis);
    connect(m_bars, &QBarSeries::clicked, this, [this](int index, QBarSet *set) {
        if (m_barTapped)
            m_barTapped(int(m_sets.indexOf(set)), index);
    });
}

void RQQtChartView::setBars(const QStringList &categories, const QList<RQChartEngine::Series> &series, double yMax,
                            const RQChartEngine::Fonts &fonts)
{
    if (!m_bars)
        makeBarSeries(fonts);
    while (m_sets.size() > series.size())
        m_bars->remove(m_sets.takeLast());
    while (m_sets.size() < series.size()) {
        auto *set = new QBarSet(QString());
        m_bars->append(set);
        m_sets << set;
    }
    for (qsizetype g = 0; g < series.size(); ++g) {
        QBarSet *set = m_sets.at(g);
        set->setLabel(series.at(g).label);
        set->setColor(series.at(g).color);
        set->setBorderColor(series.at(g).color);
        if (set->count() > 0)
            set->remove(0, set->count());
        QList<qreal> values;
        for (double v : series.at(g).values)
            values << twoDecimals(v);
        set->append(values);
    }
    if (m_xAxis->categories() != categories) {
        m_xAxis->clear();
        m_xAxis->append(categories);
        m_xAxis->setLabelsFont(fonts.categories);
    }
    m_yAxis->setRange(0.0, yMax);
}

void RQQtChartView::setLines(const QStringList &categories, const QList<RQChartEngine::Series> &series, double yMax,
                             const RQChartEngine::Fonts &fonts)
{
    // A fresh chart each time: lines and axes from the last redraw go with the old one.
    QChart *old = chart();
    setChart(freshChart(m_kind, fonts));
    delete old;
    QChart *lines = chart();
    QBarCategoryAxis *x = categoryAxis(categories, fonts);
    auto *y = new QValueAxis();
    y->setRange(0.0, yMax);
    y->setLabelFormat(QStringLiteral("%.1f %"));
    y->setLabelsFont(fonts.values);
    y->setGridLineVisible(false);
    lines->addAxis(x, Qt::AlignBottom);
    lines->addAxis(y, Qt::AlignLeft);
    for (const RQChartEngine::Series &group : series) {
        auto *line = new QLineSeries();
        line->setName(group.label);
        QPen pen(group.color);
        pen.setWidthF(2.0);
        line->setPen(pen);
        line->setPointsVisible(true);
        line->setPointLabelsVisible(true);
        line->setPointLabelsFormat(QStringLiteral("@yPoint"));
        line->setPointLabelsFont(fonts.points);
        line->setPointLabelsColor(QColor(85, 85, 85));
        line->setPointLabelsClipping(false);
        for (qsizetype p = 0; p < group.values.size(); ++p)
            line->append(double(p), twoDecimals(group.values.at(p)));
        lines->addSeries(line);
        line->attachAxis(x);
        line->attachAxis(y);
    }
}

void RQQtChartView::setPie(const QList<RQChartEngine::Slice> &slices, double holeSize, const RQChartEngine::Fonts &fonts)
{
    m_pie->setHoleSize(holeSize);
    m_pie->clear();
    for (const RQChartEngine::Slice &item : slices) {
        QPieSlice *slice = m_pie->append(item.label, item.value);
        slice->setColor(item.color);
        slice->setBorderColor(Qt::white);
        slice->setBorderWidth(2);
        slice->setLabelVisible(item.labelVisible);
        slice->setLabelFont(fonts.values);
        slice->setLabelPosition(QPieSlice::LabelOutside);
        slice->setLabelArmLengthFactor(0.08);
    }
}

#include "moc_RQQtChartView.cpp"
