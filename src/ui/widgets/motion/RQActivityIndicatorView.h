#pragma once

#include <QColor>
#include <QTimer>
#include <QWidget>

// The small grey spinner of a search field: twelve rays that turn while a search runs, hidden
// while stopped.
class RQActivityIndicatorView : public QWidget
{
    Q_OBJECT
public:
    explicit RQActivityIndicatorView(QWidget *parent = nullptr);

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return m_timer.isActive(); }
    // The rays' colour: grey unless set (white shows on a dark page).
    QColor color() const { return m_color; }
    void setColor(const QColor &color);

    QSize sizeHint() const override { return QSize(20, 20); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QTimer m_timer;
    int m_step = 0;
    QColor m_color = QColor(128, 128, 128);
};
