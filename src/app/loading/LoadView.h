#pragma once

#include <QColor>
#include <QPointer>
#include <QTimer>
#include <QTimer>
#include <QWidget>

class QVariantAnimation;

// A ring that is drawn in as an arc and then spins while something loads. Stopping fades it
// out and leaves it empty and opaque, ready for the next start. Its steps and fades follow the
// overlays' duration scale, so tests run them at once.
class LoadView : public QWidget
{
    Q_OBJECT
public:
    // Drawing styles: 0 a stroked ring, 1 a filled arc; any other value draws nothing.
    enum Mode { ModeStroke = 0, ModeFill = 1 };

    static constexpr double kStepSeconds = 0.02;
    static constexpr double kStep = 0.03;
    // 330 degrees: a full arc leaves a 30 degree gap below the centre.
    static constexpr double kFullArc = 5.759586531581287;
    static constexpr double kStartAngle = 2.0943951023931953; // 120 degrees, lower left

    explicit LoadView(QWidget *parent = nullptr);
    LoadView(const QRect &frame, QWidget *parent = nullptr);
    ~LoadView() override;

    bool isAnimating() const { return m_isAnimating; }
    int mode() const { return m_mode; }
    void setMode(int mode);
    // Points; 0 draws 2.
    double lineWidth() const { return m_lineWidth; }
    void setLineWidth(double width);
    // Invalid draws white.
    QColor lineColor() const { return m_lineColor; }
    void setLineColor(const QColor &color);
    // 0 draws nothing, 1 the full arc.
    double anglePer() const { return m_anglePer; }
    void setAnglePer(double anglePer);
    // The timer of the arc phase while it runs.
    QTimer *timer() const { return m_timer; }

    void startAnimation();
    void stopAnimation();
    // One step of the arc phase.
    void drawPathAnimation();
    void startRotateAnimation();
    void stopRotateAnimation();
    // Whether the full arc is turning now, and by how many degrees.
    bool isRotating() const;
    double rotation() const { return m_rotation; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void removeAllAnimations();

    bool m_isAnimating = false;
    int m_mode = ModeStroke;
    double m_lineWidth = 0;
    QColor m_lineColor;
    double m_anglePer = 0;
    QPointer<QTimer> m_timer;
    QPointer<QVariantAnimation> m_rotationAnimation;
    double m_rotation = 0;
};
