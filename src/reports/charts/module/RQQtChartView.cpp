#include "RQQtChartView.h"

#include <QApplication>
#include <QCategoryAxis>
#include <QChart>
#include <QGraphicsLayout>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPieSeries>
#include <QPieSlice>
#include <QScatterSeries>
#include <QTimer>
#include <QTouchEvent>
#include <QVariantAnimation>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Moves shorter than this are a tap.
constexpr double kTapSlop = 8;
// A slice lifted out by a tap moves this far; the pie leaves room for it.
constexpr double kSelectionShift = 18;
// Each frame of a glide keeps this part of the speed.
constexpr double kFriction = 0.9;
constexpr int kGlideFrameMs = 16;
// The translucent ring between the hole and the slices.
constexpr int kRingAlpha = 105;

// Values read with two decimals on the bars and points; a balloon shows the value itself.
double twoDecimals(double value)
{
    return std::round(value * 100) / 100;
}

QChart *freshChart(RQChartEngine::Kind kind, const RQChartEngine::Fonts &fonts)
{
    auto *chart = new QChart();
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundRoundness(0);
    chart->setDropShadowEnabled(false);
    chart->setPlotAreaBackgroundVisible(false);
    if (kind == RQChartEngine::Kind::Pie) {
        chart->legend()->hide();
        chart->setMargins(QMargins(5, 10, 5, 5));
        chart->layout()->setContentsMargins(0, 0, 0, 0);
        return chart;
    }
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->setFont(fonts.legend);
    // The entries read from right to left.
    chart->legend()->setReverseMarkers(true);
    // Room on the right for the value over the last point.
    chart->setMargins(QMargins(4, 4, kind == RQChartEngine::Kind::Lines ? 22 : 4, 0));
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    return chart;
}

double clampIn(double value, double low, double high)
{
    return high < low ? low : std::clamp(value, low, high);
}

} // namespace

RQQtChartView::RQQtChartView(RQChartEngine::Kind kind, const RQChartEngine::Fonts &fonts, QWidget *parent)
    : QChartView(freshChart(kind, fonts), parent), m_kind(kind), m_fonts(fonts)
{
    setRenderHint(QPainter::Antialiasing);
    setRubberBand(QChartView::NoRubberBand);
    // Values change every frame while they grow in and the chart moves under the finger: the
    // whole view is drawn afresh each time, so no part of an old frame stays behind.
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    viewport()->setAttribute(Qt::WA_AcceptTouchEvents);
    m_glide = new QTimer(this);
    m_glide->setInterval(kGlideFrameMs);
    connect(m_glide, &QTimer::timeout, this, [this] { glide(); });
    m_animation = new QVariantAnimation(this);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_phase = value.toDouble();
        applyPhase();
    });
    if (kind == RQChartEngine::Kind::Pie) {
        m_pie = new QPieSeries();
        m_ring = new QPieSeries();
        chart()->addSeries(m_pie);
        chart()->addSeries(m_ring);
        connect(chart(), &QChart::plotAreaChanged, this, [this] { updatePieSize(); });
    }
}

bool RQQtChartView::isAnimating() const
{
    return m_animation->state() == QAbstractAnimation::Running;
}

// Bars and lines -----------------------------------------------------------------------------

QCategoryAxis *RQQtChartView::makeXAxis(Qt::Alignment edge, const RQChartEngine::Fonts &fonts)
{
    auto *axis = new QCategoryAxis();
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axis->setLabelsFont(fonts.categories);
    axis->setGridLineVisible(false);
    axis->setTruncateLabels(false);
    axis->setLinePen(QPen(QColor(128, 128, 128), 1));
    chart()->addAxis(axis, edge);
    return axis;
}

void RQQtChartView::makeXYChart(const RQChartEngine::Plot &plot, const RQChartEngine::Fonts &fonts)
{
    m_animation->stop();
    m_glide->stop();
    m_plot = plot;
    m_fonts = fonts;
    // A fresh chart each time: the series, axes and zoom of the last redraw go with the old one.
    QChart *old = chart();
    m_valueLabels.clear();
    m_series.clear();
    m_bars.clear();
    m_barClip = nullptr;
    setChart(freshChart(m_kind, fonts));
    delete old;
    chart()->legend()->setLabelColor(plot.legendColor);
    connect(chart(), &QChart::plotAreaChanged, this, [this] { placeDrawnItems(); });
    // The positions' labels on both the top and the bottom edge.
    m_xBottom = makeXAxis(Qt::AlignBottom, fonts);
    m_xTop = makeXAxis(Qt::AlignTop, fonts);
    m_y = new QCategoryAxis();
    m_y->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    m_y->setLabelsFont(fonts.values);
    m_y->setGridLineVisible(false);
    m_y->setLinePen(QPen(Qt::black, 1));
    chart()->addAxis(m_y, Qt::AlignLeft);
}

void RQQtChartView::setBars(const RQChartEngine::Plot &plot, const RQChartEngine::Fonts &fonts)
{
    makeXYChart(plot, fonts);
    // The groups share each position and lie over one another, later groups over earlier ones;
    // Qt's bar series would set them side by side, so the bars are drawn here, in the plot area.
    // A series per group without points carries the group's entry of the legend.
    for (const RQChartEngine::Series &group : plot.series) {
        auto *entry = new QScatterSeries();
        entry->setName(group.label);
        entry->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
        entry->setColor(group.color);
        entry->setBorderColor(group.color);
        chart()->addSeries(entry);
        for (QAbstractAxis *axis : {static_cast<QAbstractAxis *>(m_xBottom), static_cast<QAbstractAxis *>(m_xTop),
                                    static_cast<QAbstractAxis *>(m_y)})
            entry->attachAxis(axis);
        m_series << entry;
    }
    m_barClip = new QGraphicsRectItem(chart());
    m_barClip->setPen(Qt::NoPen);
    m_barClip->setFlag(QGraphicsItem::ItemClipsChildrenToShape);
    m_barClip->setZValue(5);
    for (qsizetype g = 0; g < plot.series.size(); ++g) {
        const RQChartEngine::Series &group = plot.series.at(g);
        for (qsizetype p = 0; p < group.values.size(); ++p) {
            auto *bar = new QGraphicsRectItem(m_barClip);
            bar->setPen(Qt::NoPen);
            bar->setBrush(group.color);
            m_bars.append({bar, int(g), int(p), twoDecimals(group.values.at(p))});
        }
    }
    for (qsizetype g = 0; g < plot.series.size(); ++g) {
        const RQChartEngine::Series &group = plot.series.at(g);
        for (qsizetype p = 0; p < group.values.size() && p < group.texts.size(); ++p) {
            auto *item = new QGraphicsSimpleTextItem(group.texts.at(p), m_barClip);
            item->setFont(fonts.values);
            item->setBrush(plot.valueColor);
            item->setZValue(10);
            m_valueLabels.append({item, int(p), twoDecimals(group.values.at(p))});
        }
    }
    fillSeries();
    startAnimation(plot.animationMs, plot.easing);
}

void RQQtChartView::setLines(const RQChartEngine::Plot &plot, const RQChartEngine::Fonts &fonts)
{
    makeXYChart(plot, fonts);
    for (const RQChartEngine::Series &group : plot.series) {
        auto *line = new QLineSeries();
        line->setName(group.label);
        QPen pen(group.color);
        pen.setWidthF(2.0);
        line->setPen(pen);
        line->setBrush(group.color);
        line->setPointsVisible(true);
        chart()->addSeries(line);
        // Circles of radius 4 at the points. The line draws its markers with this size as the
        // radius, and the chart's theme sets its own size on adding, so it comes after.
        line->setMarkerSize(4.0);
        for (QAbstractAxis *axis : {static_cast<QAbstractAxis *>(m_xBottom), static_cast<QAbstractAxis *>(m_xTop),
                                    static_cast<QAbstractAxis *>(m_y)})
            line->attachAxis(axis);
        m_series << line;
    }
    for (const RQChartEngine::Series &group : plot.series) {
        for (qsizetype p = 0; p < group.values.size() && p < group.texts.size(); ++p) {
            auto *item = new QGraphicsSimpleTextItem(group.texts.at(p), chart());
            item->setFont(fonts.points);
            item->setBrush(plot.valueColor);
            item->setZValue(10);
            m_valueLabels.append({item, int(p), twoDecimals(group.values.at(p))});
        }
    }
    fillSeries();
    startAnimation(plot.animationMs, plot.easing);
}

void RQQtChartView::fillSeries()
{
    const double n = std::max(1.0, double(m_plot.categories.size()));
    // The chart starts zoomed about its left edge, the left axis whole; it never zooms out past
    // the whole.
    const double zoom = std::max(1.0, m_plot.zoomX);
    m_top = 0;
    m_visible = QRectF(-0.5, 0, n / zoom, 0);
    setVisibleRange(QRectF(-0.5, 0, n / zoom, std::numeric_limits<double>::max()));
    applyPhase();
}

double RQQtChartView::fullTop() const
{
    double top = m_plot.top;
    if (m_plot.autoScaleY && !m_plot.fixedTop) {
        // The largest value of the positions in view, with a quarter of room above it.
        double largest = 0;
        for (const RQChartEngine::Series &s : m_plot.series) {
            for (qsizetype p = 0; p < s.values.size(); ++p) {
                if (p + 0.5 >= m_visible.left() && p - 0.5 <= m_visible.right())
                    largest = std::max(largest, s.values.at(p));
            }
        }
        top = largest * 1.25;
    }
    // The axis ends there, not at the next round figure.
    return top > 0 && std::isfinite(top) ? top : 1.0;
}

void RQQtChartView::setVisibleRange(QRectF range)
{
    if (!m_y)
        return;
    const double n = double(m_plot.categories.size());
    const double fullLeft = -0.5, fullWidth = std::max(1.0, n);
    // At most four times the positions' count, so a quarter of a position stays in view.
    const double width = clampIn(range.width(), fullWidth / std::max(1.0, 4 * fullWidth), fullWidth);
    const double left = clampIn(range.left(), fullLeft, fullLeft + fullWidth - width);
    m_visible = QRectF(left, m_visible.top(), width, m_visible.height());
    // The left axis' top may follow the positions now in view; its zoom stays as it was.
    const double top = fullTop();
    const double scale = m_top > 0 ? top / m_top : 1.0;
    const double height = clampIn(range.height() * scale, top / std::max(1.0, m_plot.maxScaleY), top);
    const double bottom = clampIn(range.top() * scale, 0, top - height);
    m_top = top;
    m_visible = QRectF(left, bottom, width, height);
    m_xBottom->setRange(left, left + width);
    m_xTop->setRange(left, left + width);
    relabelX();
    relabelY(top);
    m_y->setRange(bottom, bottom + height);
    placeDrawnItems();
    if (m_viewportChanged)
        m_viewportChanged();
}

void RQQtChartView::relabelX()
{
    // About six labels in view, at whole steps of at least one position.
    const double raw = m_visible.width() / 6;
    const int interval = std::max(1, int(std::ceil(raw - 1e-9)));
    const int n = int(m_plot.categories.size());
    // Only the positions in view: the axis would pile the others up at its ends.
    const double first = m_visible.left() - 1e-9, last = m_visible.right() + 1e-9;
    for (QCategoryAxis *axis : {m_xBottom, m_xTop}) {
        for (const QString &label : axis->categoriesLabels())
            axis->remove(label);
        axis->setStartValue(-1);
        for (int p = 0; p < n; p += interval) {
            if (p >= first && p <= last)
                axis->append(m_plot.categories.at(p), p);
        }
    }
}

void RQQtChartView::relabelY(double top)
{
    for (const QString &label : m_y->categoriesLabels())
        m_y->remove(label);
    m_y->setStartValue(-1);
    QList<RQChartEngine::AxisLabel> labels;
    if (m_plot.leftAxis)
        labels = m_plot.leftAxis(top);
    for (const RQChartEngine::AxisLabel &label : labels) {
        if (label.value <= top + 1e-9)
            m_y->append(label.text, label.value);
    }
}

int RQQtChartView::revealedPositions() const
{
    const int n = int(m_plot.categories.size());
    return std::clamp(int(std::ceil(n * m_phase - 1e-9)), 0, n);
}

void RQQtChartView::startAnimation(int ms, const QEasingCurve &easing)
{
    m_animation->stop();
    if (ms <= 0) {
        m_phase = 1;
        applyPhase();
        return;
    }
    m_phase = 0;
    applyPhase();
    m_animation->setDuration(ms);
    m_animation->setEasingCurve(easing);
    m_animation->start();
}

void RQQtChartView::applyPhase()
{
    if (m_kind == RQChartEngine::Kind::Pie) {
        applyPieAngles();
        return;
    }
    // Positions appear from the left and the values grow from 0.
    const int shown = revealedPositions();
    const double grow = std::min(1.0, m_phase);
    for (qsizetype g = 0; g < m_series.size() && g < m_plot.series.size(); ++g) {
        const QList<double> &values = m_plot.series.at(g).values;
        if (auto *line = qobject_cast<QLineSeries *>(m_series.at(g))) {
            QList<QPointF> points;
            for (qsizetype p = 0; p < values.size() && p < shown; ++p)
                points << QPointF(double(p), twoDecimals(values.at(p)) * grow);
            line->replace(points);
        }
    }
    placeDrawnItems();
}

void RQQtChartView::placeDrawnItems()
{
    if (m_series.isEmpty())
        return;
    const QRectF plot = chart()->plotArea();
    const int shown = revealedPositions();
    const double grow = std::min(1.0, m_phase);
    if (m_barClip) {
        m_barClip->setRect(plot);
        // A bar is 0.85 of its position wide, from 0 up to its value.
        for (const BarItem &bar : std::as_const(m_bars)) {
            const QPointF topLeft = chart()->mapToPosition(QPointF(bar.position - 0.425, bar.value * grow), m_series.first());
            const QPointF bottomRight = chart()->mapToPosition(QPointF(bar.position + 0.425, 0), m_series.first());
            bar.item->setRect(QRectF(topLeft, bottomRight).normalized());
            bar.item->setVisible(bar.position < shown);
        }
    }
    for (const ValueLabel &label : std::as_const(m_valueLabels)) {
        const double value = label.value * grow;
        const QPointF point = chart()->mapToPosition(QPointF(label.position, value), m_series.first());
        const QRectF box = label.item->boundingRect();
        label.item->setPos(point.x() - box.width() / 2, point.y() - box.height() - 2);
        // Only the figures of positions in view, over their bar or point.
        const bool inView = label.position < shown && point.x() >= plot.left() - 1 && point.x() <= plot.right() + 1
                            && point.y() >= plot.top() - 1 && point.y() <= plot.bottom() + 1;
        label.item->setVisible(inView);
    }
}

// Gestures -----------------------------------------------------------------------------------

bool RQQtChartView::viewportEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel: {
        auto *touch = static_cast<QTouchEvent *>(event);
        const QList<QEventPoint> points = touch->points();
        if (event->type() == QEvent::TouchCancel) {
            m_pressed = m_dragging = m_pinching = false;
            return true;
        }
        if (points.size() >= 2 && m_kind != RQChartEngine::Kind::Pie) {
            const QPointF a = points.at(0).position(), b = points.at(1).position();
            const QPointF spread(std::abs(a.x() - b.x()), std::abs(a.y() - b.y()));
            if (!m_pinching) {
                m_pinching = true;
                m_pressed = m_dragging = false;
                m_glide->stop();
                m_pinchSpread = spread;
                m_pinchStart = m_visible;
                // Lines zoom both axes alike; bars the axis the fingers spread along.
                m_pinchAxes = m_plot.pinchZoom ? 3 : (spread.x() >= spread.y() ? 1 : 2);
                return true;
            }
            const double start = std::hypot(m_pinchSpread.x(), m_pinchSpread.y());
            const double now = std::hypot(spread.x(), spread.y());
            double fx = 1, fy = 1;
            if (m_pinchAxes == 3 && start > 0) {
                fx = fy = now / start;
            } else if (m_pinchAxes == 1 && m_pinchSpread.x() > 0) {
                fx = spread.x() / m_pinchSpread.x();
            } else if (m_pinchAxes == 2 && m_pinchSpread.y() > 0) {
                fy = spread.y() / m_pinchSpread.y();
            }
            const QPointF centre = (a + b) / 2;
            const QRectF plot = chart()->plotArea();
            // Zoom from the range the pinch started with, about the fingers' middle.
            const double relX = plot.width() > 0 ? (centre.x() - plot.left()) / plot.width() : 0.5;
            const double relY = plot.height() > 0 ? (plot.bottom() - centre.y()) / plot.height() : 0.5;
            const double w = m_pinchStart.width() / std::max(1e-6, fx);
            const double h = m_pinchStart.height() / std::max(1e-6, fy);
            setVisibleRange(QRectF(m_pinchStart.left() + relX * (m_pinchStart.width() - w),
                                   m_pinchStart.top() + relY * (m_pinchStart.height() - h), w, h));
            return true;
        }
        if (points.isEmpty())
            return true;
        const QPointF at = points.first().position();
        if (event->type() == QEvent::TouchBegin) {
            m_pinching = false;
            press(at);
        } else if (event->type() == QEvent::TouchUpdate) {
            if (!m_pinching)
                moveTo(at);
        } else {
            if (m_pinching) {
                m_pinching = false;
                m_pressed = false;
                return true;
            }
            const bool tap = m_pressed && !m_dragging;
            const bool second = tap && m_lastTapClock.isValid()
                                && m_lastTapClock.elapsed() < QApplication::doubleClickInterval()
                                && QLineF(m_lastTapAt, at).length() < 3 * kTapSlop;
            if (second) {
                m_pressed = false;
                m_lastTapClock.invalidate();
                doubleTap(at);
            } else {
                release(at);
                if (tap) {
                    m_lastTapClock.start();
                    m_lastTapAt = at;
                }
            }
        }
        return true;
    }
    default:
        break;
    }
    return QChartView::viewportEvent(event);
}

void RQQtChartView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QChartView::mousePressEvent(event);
    press(event->position());
    event->accept();
}

void RQQtChartView::mouseMoveEvent(QMouseEvent *event)
{
    moveTo(event->position());
    event->accept();
}

void RQQtChartView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QChartView::mouseReleaseEvent(event);
    release(event->position());
    event->accept();
}

void RQQtChartView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QChartView::mouseDoubleClickEvent(event);
    m_pressed = false;
    doubleTap(event->position());
    event->accept();
}

void RQQtChartView::wheelEvent(QWheelEvent *event)
{
    if (m_kind == RQChartEngine::Kind::Pie || !m_y) {
        event->ignore();
        return;
    }
    const QPoint delta = event->angleDelta();
    // Sideways scrolling drags the chart; the wheel zooms it (Shift: the left axis alone, where
    // the axes zoom apart).
    if (delta.x() != 0 && std::abs(delta.x()) > std::abs(delta.y())) {
        panBy(QPointF(delta.x() / 2.0, 0));
    } else if (delta.y() != 0) {
        const double factor = std::pow(1.0015, delta.y());
        if (m_plot.pinchZoom)
            zoomBy(factor, factor, event->position());
        else if (event->modifiers() & Qt::ShiftModifier)
            zoomBy(1, factor, event->position());
        else
            zoomBy(factor, 1, event->position());
    }
    event->accept();
}

void RQQtChartView::resizeEvent(QResizeEvent *event)
{
    QChartView::resizeEvent(event);
    if (m_kind == RQChartEngine::Kind::Pie)
        updatePieSize();
    else
        placeDrawnItems();
}

void RQQtChartView::press(const QPointF &at)
{
    m_glide->stop();
    m_pressed = true;
    m_dragging = false;
    m_pressAt = m_lastAt = at;
    m_velocity = QPointF();
    m_moveClock.start();
    if (m_kind == RQChartEngine::Kind::Pie) {
        m_pressAngle = angleAt(at);
        m_rotationAtPress = m_rotation;
    }
}

void RQQtChartView::moveTo(const QPointF &at)
{
    if (!m_pressed)
        return;
    if (!m_dragging && QLineF(m_pressAt, at).length() < kTapSlop)
        return;
    m_dragging = true;
    if (m_kind == RQChartEngine::Kind::Pie) {
        // The pie turns with the finger round its centre.
        m_rotation = m_rotationAtPress + (angleAt(at) - m_pressAngle);
        applyPieAngles();
        m_lastAt = at;
        return;
    }
    const QPointF step = at - m_lastAt;
    const double seconds = std::max(0.001, m_moveClock.restart() / 1000.0);
    m_velocity = m_velocity * 0.2 + (step / seconds) * 0.8;
    panBy(step);
    m_lastAt = at;
}

void RQQtChartView::release(const QPointF &at)
{
    if (!m_pressed)
        return;
    m_pressed = false;
    if (!m_dragging) {
        if (m_kind == RQChartEngine::Kind::Pie)
            tapPie(at);
        else
            tapBars(at);
        return;
    }
    m_dragging = false;
    // A finger lifted while moving lets the chart glide on, slowing down frame by frame.
    if (m_kind != RQChartEngine::Kind::Pie && m_moveClock.elapsed() < 100 && QLineF(QPointF(), m_velocity).length() > 50) {
        m_glideClock.start();
        m_glide->start();
    }
}

void RQQtChartView::glide()
{
    const double seconds = std::max(0.001, m_glideClock.restart() / 1000.0);
    const QRectF before = m_visible;
    panBy(m_velocity * seconds);
    m_velocity *= kFriction;
    if (QLineF(QPointF(), m_velocity).length() < 5 || before == m_visible)
        m_glide->stop();
}

void RQQtChartView::doubleTap(const QPointF &at)
{
    if (m_kind == RQChartEngine::Kind::Pie)
        return;
    zoomBy(1.4, 1.4, at);
}

void RQQtChartView::panBy(const QPointF &pixels)
{
    const QRectF plot = chart()->plotArea();
    if (plot.width() <= 0 || plot.height() <= 0)
        return;
    // The content follows the finger: a drag to the right shows what lies further left.
    const double dx = -pixels.x() / plot.width() * m_visible.width();
    const double dy = pixels.y() / plot.height() * m_visible.height();
    setVisibleRange(m_visible.translated(dx, dy));
}

void RQQtChartView::zoomBy(double factorX, double factorY, const QPointF &at)
{
    const QRectF plot = chart()->plotArea();
    if (plot.width() <= 0 || plot.height() <= 0 || factorX <= 0 || factorY <= 0)
        return;
    const double relX = std::clamp((at.x() - plot.left()) / plot.width(), 0.0, 1.0);
    const double relY = std::clamp((plot.bottom() - at.y()) / plot.height(), 0.0, 1.0);
    const double w = m_visible.width() / factorX;
    const double h = m_visible.height() / factorY;
    // The value under the point stays under it.
    setVisibleRange(QRectF(m_visible.left() + relX * (m_visible.width() - w), m_visible.top() + relY * (m_visible.height() - h), w, h));
}

void RQQtChartView::tapBars(const QPointF &at)
{
    if (!m_barTapped || m_series.isEmpty())
        return;
    const QRectF plot = chart()->plotArea();
    const QPointF scenePoint = mapToScene(at.toPoint());
    const QPointF value = chart()->mapToValue(scenePoint, m_series.first());
    const int position = int(std::lround(value.x()));
    const int n = int(m_plot.categories.size());
    if (!plot.contains(scenePoint) || position < 0 || position >= n || std::abs(value.x() - position) > 0.5) {
        m_barTapped(-1, -1);
        return;
    }
    // Of the bars at the position, the one whose top lies nearest the finger.
    int best = -1;
    double nearest = 0;
    for (qsizetype g = 0; g < m_plot.series.size(); ++g) {
        const double v = twoDecimals(m_plot.series.at(g).values.value(position));
        const double distance = std::abs(chart()->mapToPosition(QPointF(position, v), m_series.first()).y() - scenePoint.y());
        if (best < 0 || distance < nearest) {
            best = int(g);
            nearest = distance;
        }
    }
    m_barTapped(best, position);
}

// Pie ----------------------------------------------------------------------------------------

void RQQtChartView::setPie(const RQChartEngine::Pie &pie, const RQChartEngine::Fonts &fonts)
{
    m_animation->stop();
    m_pieData = pie;
    m_highlighted = -1;
    m_pie->clear();
    m_ring->clear();
    m_pie->setName(pie.label);
    for (const RQChartEngine::Slice &item : pie.slices) {
        QPieSlice *slice = m_pie->append(item.label, item.value);
        slice->setColor(item.color);
        // The white edge leaves two points between the slices.
        slice->setBorderColor(Qt::white);
        slice->setBorderWidth(2);
        slice->setLabelVisible(item.labelVisible);
        slice->setLabelFont(fonts.values);
        slice->setLabelColor(pie.valueColor);
        slice->setLabelPosition(QPieSlice::LabelInsideHorizontal);
    }
    if (pie.hole > 0 && pie.transparentCircle > pie.hole) {
        QPieSlice *ring = m_ring->append(QString(), 1);
        ring->setBorderColor(Qt::transparent);
        ring->setBorderWidth(0);
        ring->setLabelVisible(false);
    }
    updatePieSize();
    startAnimation(pie.animationMs, pie.easing);
}

double RQQtChartView::pieRadius() const
{
    const QRectF plot = chart()->plotArea();
    return std::max(0.0, std::min(plot.width(), plot.height()) / 2 - kSelectionShift);
}

QPointF RQQtChartView::pieCentre() const
{
    return chart()->plotArea().center();
}

void RQQtChartView::updatePieSize()
{
    if (!m_pie)
        return;
    const QRectF plot = chart()->plotArea();
    const double side = std::min(plot.width(), plot.height());
    if (side <= 0)
        return;
    // The pie leaves room round it for a slice lifted out.
    const double size = std::max(0.0, (side - 2 * kSelectionShift) / side);
    m_pie->setPieSize(size);
    m_pie->setHoleSize(size * m_pieData.hole);
    m_ring->setPieSize(size * m_pieData.transparentCircle);
    m_ring->setHoleSize(size * m_pieData.hole);
    const double radius = pieRadius();
    for (QPieSlice *slice : m_pie->slices())
        slice->setExplodeDistanceFactor(radius > 0 ? kSelectionShift / radius : 0);
}

void RQQtChartView::applyPieAngles()
{
    if (!m_pie)
        return;
    // The first slice starts at three o'clock, turned by the finger; the slices sweep round
    // from there as they grow in.
    const double start = 90 + m_rotation;
    m_pie->setPieStartAngle(start);
    m_pie->setPieEndAngle(start + 360 * m_phase);
    m_ring->setPieStartAngle(start);
    m_ring->setPieEndAngle(start + 360);
    if (QPieSlice *ring = m_ring->slices().value(0)) {
        QColor veil(255, 255, 255, int(kRingAlpha * std::clamp(m_phase, 0.0, 1.0)));
        ring->setColor(veil);
    }
}

double RQQtChartView::angleAt(const QPointF &at) const
{
    const QPointF d = mapToScene(at.toPoint()) - pieCentre();
    // Degrees clockwise from twelve o'clock.
    double angle = std::atan2(d.x(), -d.y()) * 180 / M_PI;
    return angle < 0 ? angle + 360 : angle;
}

void RQQtChartView::tapPie(const QPointF &at)
{
    const QPointF d = mapToScene(at.toPoint()) - pieCentre();
    const double distance = std::hypot(d.x(), d.y());
    const double radius = pieRadius() * 1.0;
    int hit = -1;
    double total = 0;
    for (QPieSlice *slice : m_pie->slices())
        total += std::max(0.0, slice->value());
    if (distance <= radius && distance >= radius * m_pieData.hole && total > 0) {
        double angle = angleAt(at) - (90 + m_rotation);
        angle = std::fmod(angle, 360.0);
        if (angle < 0)
            angle += 360;
        double from = 0;
        for (int i = 0; i < m_pie->count(); ++i) {
            const double span = std::max(0.0, m_pie->slices().at(i)->value()) / total * 360;
            if (angle >= from && angle < from + span) {
                hit = i;
                break;
            }
            from += span;
        }
    }
    // A second tap on the lifted slice, or a tap beside the slices, puts it back.
    m_highlighted = hit == m_highlighted ? -1 : hit;
    for (int i = 0; i < m_pie->count(); ++i)
        m_pie->slices().at(i)->setExploded(i == m_highlighted);
}

#include "moc_RQQtChartView.cpp"
