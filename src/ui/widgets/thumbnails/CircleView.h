#pragma once

#include <QColor>
#include <QPainterPath>
#include <QWidget>

// A ring gauge: a light background circle (or arc) and an accent arc with rounded ends, the arc
// drawn from its start to its end by beginAnimation. Angles in radians, 0 pointing right and
// growing clockwise on screen.
class CircleView : public QWidget
{
    Q_OBJECT
public:
    explicit CircleView(QWidget *parent = nullptr);
    explicit CircleView(const QRect &frame, QWidget *parent = nullptr);

    double startRadian = 5 * M_PI / 8;
    double endRadian = 5 * M_PI / 8 + 2 * M_PI - M_PI / 4;
    double bgStartRadian = 0;
    double bgEndRadian = 0;
    bool clockwise = true;
    bool needWholeBackgroundCircle = true;
    QColor backgroundCircleColor;
    QColor circleColor;
    double circleWidth = 11;
    double animationDuration = 1.0;

    // Builds both arcs afresh and draws the accent arc from nothing.
    void beginAnimation();

    // What the last beginAnimation built: 2 (background and accent), or 0 before any.
    int layerCount() const { return m_built ? 2 : 0; }
    QPainterPath foregroundPath() const { return m_foreground; }
    QPainterPath backgroundPath() const { return m_background; }
    bool backgroundIsWholeCircle() const { return m_backgroundWhole; }
    // How much of the accent arc is drawn, 0 … 1.
    double strokeEnd() const { return m_strokeEnd; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void initialise();
    QPainterPath arcPath(double from, double to, double fraction) const;

    bool m_built = false;
    bool m_backgroundWhole = false;
    QPainterPath m_foreground;
    QPainterPath m_background;
    double m_arcStart = 0;
    double m_arcEnd = 0;
    double m_strokeEnd = 1;
    QColor m_foregroundColor;
    QColor m_backgroundColor;
    double m_lineWidth = 11;
    quint64 m_animation = 0;
};
