#pragma once

#include <QWidget>

class BaseImageView;

// The small square window floating over a booking screen: dragged with the mouse, it comes to
// rest against the left or the right edge of its parent, never above its top and never lower
// than a fixed place near its bottom; a tap (a press and release without a move) reports
// pressed(). Its places are measured on the main screen's size (W wide, H high).
class BookingFloatingView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRelocationMs = 200;
    // What a phone's keyboard with its bar covers at the bottom of the window.
    static constexpr int kPhoneKeyboardCover = 216 + 44;

    explicit BookingFloatingView(QWidget *parent = nullptr);

    // The side of the window for a screen of width W: W/8.
    static int sideForWidth(int width);
    // The lowest resting top on a screen of that size: H − 0.15·W − 64.
    static int lowestTop(const QSize &screen);
    // The first place: x 0, y = 2H/3 − W/8 − 64/3.
    static QPoint initialOrigin(const QSize &screen);
    // Where a window let go at that frame comes to rest on a screen of that size.
    static QPoint restingOrigin(const QRect &frame, const QSize &screen);

    // Moves to the resting place (animated unless animations are off).
    void relocationFloatingView();
    static void setAnimationsEnabled(bool enabled);

    // Shown as asked, except while a keyboard covers its place (as a phone's keyboard would).
    void setVisible(bool visible) override;
    bool isCoveredByKeyboard() const { return m_coveredByKeyboard; }

signals:
    void pressed();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    bool event(QEvent *event) override;

private:
    void keyboardChanged(double coveredHeight);
    void applyVisibility();
    bool liesUnderKeyboard() const;

    BaseImageView *m_imageView = nullptr;
    QPointF m_lastGlobal;
    bool m_moving = false;
    bool m_moved = false;
    bool m_wantsVisible = true;
    bool m_coveredByKeyboard = false;
    double m_keyboardHeight = 0;
};
