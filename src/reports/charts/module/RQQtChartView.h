#pragma once

#include "RQChartEngine.h"

#include <QChartView>
#include <QElapsedTimer>
#include <QPointer>
#include <functional>

class QAbstractSeries;
class QCategoryAxis;
class QGraphicsRectItem;
class QGraphicsSimpleTextItem;
class QPieSeries;
class QTimer;
class QVariantAnimation;

// A chart view of one kind. Bars and lines start from a fresh chart at every redraw, with their
// positions on a value axis so the view can show any part of them: a finger (or the mouse) drags
// them and they glide on, two fingers or the wheel zoom them, a double tap zooms in. A pie turns
// with the finger and lifts a tapped slice out. The values grow in over the plot's time.
class RQQtChartView : public QChartView
{
    Q_OBJECT
public:
    RQQtChartView(RQChartEngine::Kind kind, const RQChartEngine::Fonts &fonts, QWidget *parent);

    void setBars(const RQChartEngine::Plot &plot, const RQChartEngine::Fonts &fonts);
    void setLines(const RQChartEngine::Plot &plot, const RQChartEngine::Fonts &fonts);
    void setPie(const RQChartEngine::Pie &pie, const RQChartEngine::Fonts &fonts);
    void setBarTapHandler(std::function<void(int, int)> handler) { m_barTapped = std::move(handler); }
    void setViewportHandler(std::function<void()> handler) { m_viewportChanged = std::move(handler); }

    QRectF visibleRange() const { return m_visible; }
    double pieRotation() const { return m_rotation; }
    int highlightedSlice() const { return m_highlighted; }
    bool isAnimating() const;

protected:
    bool viewportEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct ValueLabel {
        QGraphicsSimpleTextItem *item;
        int position;
        double value;
    };
    struct BarItem {
        QGraphicsRectItem *item;
        int group;
        int position;
        double value;
    };

    // Bars and lines.
    void makeXYChart(const RQChartEngine::Plot &plot, const RQChartEngine::Fonts &fonts);
    QCategoryAxis *makeXAxis(Qt::Alignment edge, const RQChartEngine::Fonts &fonts);
    void fillSeries();
    void setVisibleRange(QRectF range);
    double fullTop() const;
    void relabelX();
    void relabelY(double top);
    // The bars and the figures over the values, where the values now lie.
    void placeDrawnItems();
    void startAnimation(int ms, const QEasingCurve &easing);
    void applyPhase();
    int revealedPositions() const;

    // Gestures, in the viewport's pixels.
    void press(const QPointF &at);
    void moveTo(const QPointF &at);
    void release(const QPointF &at);
    void doubleTap(const QPointF &at);
    void panBy(const QPointF &pixels);
    void zoomBy(double factorX, double factorY, const QPointF &at);
    void tapBars(const QPointF &at);
    void glide();

    // Pie.
    void applyPieAngles();
    void updatePieSize();
    QPointF pieCentre() const;
    double pieRadius() const;
    void tapPie(const QPointF &at);
    double angleAt(const QPointF &at) const;

    RQChartEngine::Kind m_kind;
    RQChartEngine::Fonts m_fonts;
    RQChartEngine::Plot m_plot;
    QList<QAbstractSeries *> m_series;
    QCategoryAxis *m_xBottom = nullptr;
    QCategoryAxis *m_xTop = nullptr;
    QCategoryAxis *m_y = nullptr;
    QList<ValueLabel> m_valueLabels;
    // Bars: drawn in the plot area, which clips them and their figures.
    QGraphicsRectItem *m_barClip = nullptr;
    QList<BarItem> m_bars;
    QRectF m_visible;
    // The left axis' top the range was last set against.
    double m_top = 0;
    double m_phase = 1;
    QVariantAnimation *m_animation = nullptr;
    std::function<void(int, int)> m_barTapped;
    std::function<void()> m_viewportChanged;

    // The finger: pressed, dragging (past the slop), the last place and its speed.
    bool m_pressed = false;
    bool m_dragging = false;
    QPointF m_pressAt;
    QPointF m_lastAt;
    QPointF m_velocity;
    QElapsedTimer m_moveClock;
    QTimer *m_glide = nullptr;
    QElapsedTimer m_glideClock;
    // Two fingers: their start spread, the range then and which axes they zoom.
    bool m_pinching = false;
    QPointF m_pinchSpread;
    QRectF m_pinchStart;
    int m_pinchAxes = 0;
    // The last tap of a touch, for the double tap.
    QElapsedTimer m_lastTapClock;
    QPointF m_lastTapAt;

    // Pie.
    QPieSeries *m_pie = nullptr;
    QPieSeries *m_ring = nullptr;
    RQChartEngine::Pie m_pieData;
    double m_rotation = 0;
    double m_pressAngle = 0;
    double m_rotationAtPress = 0;
    int m_highlighted = -1;
};
