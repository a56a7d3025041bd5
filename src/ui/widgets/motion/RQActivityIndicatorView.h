#pragma once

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

    QSize sizeHint() const override { return QSize(20, 20); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QTimer m_timer;
    int m_step = 0;
};
