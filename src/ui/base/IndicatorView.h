#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

class BaseImageView;
class QVariantAnimation;

// The application's loading indicator: the logo inside a circle that turns while something
// loads; while a list is pulled, an arc that grows with the pull instead.
class IndicatorView : public QWidget
{
    Q_OBJECT
public:
    explicit IndicatorView(QWidget *parent = nullptr);
    ~IndicatorView() override;

    // 55 × 55 with the logo "loadingLogo" inside the circle "loadingCircle".
    static IndicatorView *defaultIndicatorView(QWidget *parent = nullptr);

    BaseImageView *logoImageView();
    BaseImageView *circleImageView();

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return m_isAnimating; }
    // Whether the circle is turning right now (the rotation can drop while hidden).
    bool isRotating() const;

    void updateWithPercent(double percent);
    double percent() const { return m_percent; }
    bool isEnableCirclePercent() const { return m_enableCirclePercent; }
    void setEnableCirclePercent(bool enable);

    QColor circleColor() const { return m_circleColor; }
    void setCircleColor(const QColor &color);

    bool hidesWhenStop() const { return m_hidesWhenStop; }
    void setHidesWhenStop(bool hides) { m_hidesWhenStop = hides; }

    // The arc the view draws now, in whole degrees clockwise from 3 o'clock: start, end and the
    // clockwise sweep from start to end. False when no arc is drawn.
    bool progressArc(int *startDegrees, int *endDegrees, int *sweepDegrees = nullptr) const;

protected:
    void initliazer();
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    void layoutImages();
    void applicationStateChanged(Qt::ApplicationState state);

    QPointer<BaseImageView> m_logoImageView;
    QPointer<BaseImageView> m_circleImageView;
    QVariantAnimation *m_rotation = nullptr;
    bool m_isAnimating = false;
    double m_percent = 0;
    bool m_enableCirclePercent = false;
    QColor m_circleColor;
    bool m_hidesWhenStop = false;
};
