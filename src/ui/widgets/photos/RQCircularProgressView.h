#pragma once

#include <QColor>
#include <QWidget>

// The loading ring of photo pages and grid cells: a track circle and an arc for a progress
// from 0 to 1, the ring's thickness a share of its radius.
class RQCircularProgressView : public QWidget
{
    Q_OBJECT
public:
    explicit RQCircularProgressView(QWidget *parent = nullptr);

    double progress() const { return m_progress; }
    // Clamped to 0 … 1.
    void setProgress(double progress);
    double thicknessRatio() const { return m_thicknessRatio; }
    void setThicknessRatio(double ratio);
    bool roundedCorners() const { return m_roundedCorners; }
    void setRoundedCorners(bool rounded);
    QColor trackTintColor() const { return m_trackTintColor; }
    void setTrackTintColor(const QColor &color);
    QColor progressTintColor() const { return m_progressTintColor; }
    void setProgressTintColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_progress = 0;
    double m_thicknessRatio = 0.3;
    bool m_roundedCorners = true;
    QColor m_trackTintColor = QColor(255, 255, 255, 77);
    QColor m_progressTintColor = Qt::white;
};
