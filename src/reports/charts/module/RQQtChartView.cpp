#include "RQQtChartView.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QGraphicsLayout>
#include <QGraphicsSimpleTextItem>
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

// The left axis reads the given texts at their values (Qt's value axis takes a printf format,
// which cannot group thousands nor end in " %").
void fillLeftAxis(QCategoryAxis *axis, const QList<RQChartEngine::AxisLabel> &labels)
{
    for (const QString &label : axis->categoriesLabels())
        axis->remove(label);
    axis->setStartValue(0.0);
    for (const RQChartEngine::AxisLabel &label : labels)
        axis->append(label.text, label.value);
    axis->setRange(0.0, labels.isEmpty() ? 1.0 : labels.last().value);
}

QCategoryAxis *leftAxis(const RQChartEngine::Fonts &fonts)
{
    auto *axis = new QCategoryAxis();
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axis->setLabelsFont(fonts.values);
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
    m_bars->setLabelsVisible(false);
    chart()->addSeries(m_bars);
    connect(chart(), &QChart::plotAreaChanged, this, [this] { placeValueLabels(); });
    m_xAxis = categoryAxis({}, fonts);
    m_yAxis = leftAxis(fonts);
    chart()->addAxis(m_xAxis, Qt::AlignBottom);
    chart()->addAxis(m_yAxis, Qt::AlignLeft);
    m_bars->attachAxis(m_xAxis);
    m_bars->attachAxis(m_yAxis);
    connect(m_bars, &QBarSeries::clicked, this, [this](int index, QBarSet *set) {
        if (m_barTapped)
            m_barTapped(int(m_sets.indexOf(set)), index);
    });
}

void RQQtChartView::setBars(const QStringList &categories, const QList<RQChartEngine::Series> &series,
                            const QList<RQChartEngine::AxisLabel> &leftAxisLabels, const RQChartEngine::Fonts &fonts)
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
    fillLeftAxis(m_yAxis, leftAxisLabels);
    clearValueLabels();
    const double slot = 0.5 / std::max<qsizetype>(1, series.size());
    for (qsizetype g = 0; g < series.size(); ++g) {
        const RQChartEngine::Series &group = series.at(g);
        for (qsizetype p = 0; p < group.values.size() && p < group.texts.size(); ++p)
            addValueLabel(group.texts.at(p), QPointF(p - 0.25 + (g + 0.5) * slot, group.values.at(p)), m_bars, fonts.values,
                          Qt::black);
    }
    placeValueLabels();
}

void RQQtChartView::setLines(const QStringList &categories, const QList<RQChartEngine::Series> &series,
                             const QList<RQChartEngine::AxisLabel> &leftAxisLabels, const RQChartEngine::Fonts &fonts)
{
    // A fresh chart each time: lines and axes from the last redraw go with the old one.
    QChart *old = chart();
    m_valueLabels.clear();
    setChart(freshChart(m_kind, fonts));
    delete old;
    QChart *lines = chart();
    connect(lines, &QChart::plotAreaChanged, this, [this] { placeValueLabels(); });
    QBarCategoryAxis *x = categoryAxis(categories, fonts);
    QCategoryAxis *y = leftAxis(fonts);
    fillLeftAxis(y, leftAxisLabels);
    lines->addAxis(x, Qt::AlignBottom);
    lines->addAxis(y, Qt::AlignLeft);
    for (const RQChartEngine::Series &group : series) {
        auto *line = new QLineSeries();
        line->setName(group.label);
        QPen pen(group.color);
        pen.setWidthF(2.0);
        line->setPen(pen);
        line->setPointsVisible(true);
        for (qsizetype p = 0; p < group.values.size(); ++p)
            line->append(double(p), twoDecimals(group.values.at(p)));
        lines->addSeries(line);
        line->attachAxis(x);
        line->attachAxis(y);
        for (qsizetype p = 0; p < group.values.size() && p < group.texts.size(); ++p)
            addValueLabel(group.texts.at(p), QPointF(p, twoDecimals(group.values.at(p))), line, fonts.points,
                          QColor(85, 85, 85));
    }
    placeValueLabels();
}

void RQQtChartView::clearValueLabels()
{
    for (const ValueLabel &label : std::as_const(m_valueLabels))
        delete label.item;
    m_valueLabels.clear();
}

void RQQtChartView::addValueLabel(const QString &text, const QPointF &value, QAbstractSeries *series, const QFont &font,
                                  const QColor &color)
{
    auto *item = new QGraphicsSimpleTextItem(text, chart());
    item->setFont(font);
    item->setBrush(color);
    item->setZValue(10);
    m_valueLabels.append({item, value, series});
}

void RQQtChartView::placeValueLabels()
{
    for (const ValueLabel &label : std::as_const(m_valueLabels)) {
        const QPointF point = chart()->mapToPosition(label.value, label.series);
        const QRectF box = label.item->boundingRect();
        label.item->setPos(point.x() - box.width() / 2, point.y() - box.height() - 2);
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
