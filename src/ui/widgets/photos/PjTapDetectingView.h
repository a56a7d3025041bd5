#pragma once

#include <QPointF>
#include <QWidget>

class PjTapDetectingViewDelegate;

// The black backdrop of a photo page: reports single, double and triple taps to its delegate.
// The page hands it the lifts of the touches that ended on it.
class PjTapDetectingView : public QWidget
{
    Q_OBJECT
public:
    explicit PjTapDetectingView(QWidget *parent = nullptr);

    PjTapDetectingViewDelegate *tapDelegate() const { return m_tapDelegate; }
    void setTapDelegate(PjTapDetectingViewDelegate *delegate) { m_tapDelegate = delegate; }

    // A touch lifted at the place (view coordinates) after tapCount taps: 1, 2 and 3 are
    // reported, other counts are not.
    void touchesEnded(int tapCount, const QPointF &location);
    void handleSingleTap(const QPointF &touch);
    void handleDoubleTap(const QPointF &touch);
    void handleTripleTap(const QPointF &touch);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PjTapDetectingViewDelegate *m_tapDelegate = nullptr;
};
