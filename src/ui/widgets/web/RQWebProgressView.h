#pragma once

#include <QColor>
#include <QWidget>

// The thin bar of a page's load progress (0 … 1), in the theme blue on a clear track.
class RQWebProgressView : public QWidget
{
    Q_OBJECT
public:
    explicit RQWebProgressView(QWidget *parent = nullptr);

    double progress() const { return m_progress; }
    // Moves the bar; animated, it glides there in 0.2 s.
    void setProgress(double progress, bool animated = false);
    QColor progressTintColor() const { return m_tint; }
    void setProgressTintColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_progress = 0;
    double m_shown = 0;
    QColor m_tint;
    quint64 m_animation = 0;
};
