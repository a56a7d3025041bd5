#pragma once

#include <QWidget>

class BaseImageView;

// The small square window floating over a booking screen: dragged with the mouse, it comes to
// rest against the left or the right edge of its parent; a tap (a press and release without a
// move) reports pressed().
class BookingFloatingView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRelocationMs = 200;

    explicit BookingFloatingView(QWidget *parent = nullptr);

    // The side of the window for a screen of width W: W/8.
    static int sideForWidth(int width);
    // The first place: x 0, y = 2H/3 − W/8 − 64/3.
    static QPoint initialOrigin(const QSize &screen);
    // Where a window let go at that frame comes to rest on a screen of that size.
    static QPoint restingOrigin(const QRect &frame, const QSize &screen);

    // Moves to the resting place (animated unless animations are off).
    void relocationFloatingView();
    static void setAnimationsEnabled(bool enabled);

signals:
    void pressed();
    // Come to rest, shown or hidden: the lists under it keep room to scroll clear of it.
    void placeChanged();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    BaseImageView *m_imageView = nullptr;
    QPointF m_lastGlobal;
    bool m_moving = false;
    bool m_moved = false;
};
