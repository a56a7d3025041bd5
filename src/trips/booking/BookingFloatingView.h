#pragma once

#include <QWidget>

class BaseImageView;

// The small square window floating over a booking screen: dragged with the mouse, it comes to
// rest against the left or the right edge of its parent; a tap (a press and release without a
// move) reports pressed(). Its lowest resting place lies a little above the floor its screen
// gives it (the bottom of the lists, above any bar under them); it first rests there, in a strip
// the lists keep free, so that it covers nothing until it is moved.
class BookingFloatingView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRelocationMs = 200;

    explicit BookingFloatingView(QWidget *parent = nullptr);

    // The side of the window for a screen of width W: W/8.
    static int sideForWidth(int width);
    // The lowest resting top for a screen of width W over a floor at that height: 0.15 W above it.
    static int lowestTop(int width, int floor);
    // The floor of a screen of that size without a bar under its lists: the screen's height
    // below the 64-point status and navigation bars.
    static int screenFloor(const QSize &screen);
    // The first place: the lowest resting place on the left edge.
    static QPoint initialOrigin(const QSize &screen, int floor);
    // Where a window let go at that frame comes to rest on a screen of that size and floor.
    static QPoint restingOrigin(const QRect &frame, const QSize &screen, int floor);
    static QPoint restingOrigin(const QRect &frame, const QSize &screen);

    // The bottom of the free part of the parent (in its coordinates). A window resting at the
    // lowest place, or not moved yet, keeps to it when it changes.
    int floor() const { return m_floor; }
    void setFloor(int floor);
    // Whether it rests at its lowest place, over the strip the lists keep free.
    bool isRestingLowest() const;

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
    int m_floor = 0;
    bool m_placedByUser = false;
    QPointF m_lastGlobal;
    bool m_moving = false;
    bool m_moved = false;
};
