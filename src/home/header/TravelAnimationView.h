#pragma once

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QWidget>

class QLabel;
class QVariantAnimation;
class RQLayoutButton;
class TravelAnimationViewDelegate;

// A drawer that slides in from the bottom: a narrow handle over four buttons that start a
// flight, hotel, car or train booking. Dragged or tapped open and closed; a pressed button is
// reported and the drawer closes. The host decides what a button opens.
class TravelAnimationView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHandleHeight = 22;
    static constexpr int kPanelHeight = 80;

    explicit TravelAnimationView(const QRect &frame, QWidget *parent = nullptr);

    TravelAnimationViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(TravelAnimationViewDelegate *delegate) { m_delegate = delegate; }
    // Closed at the y it was made with; open at screen height − 64 − its height − 49.
    double originY() const { return m_originY; }
    double minY() const { return m_minY; }
    QLabel *handleView() const { return m_handle; }
    QList<RQLayoutButton *> buttons() const { return m_buttons; }

    // 1, 2, 4, 8 for the indexes 0 to 3 (the booking kinds), 16 beyond.
    static qint64 tagAtIndex(int index);
    // "飞机", "酒店", "汽车", "火车票" (also every index beyond 3).
    static QString nameAtIndex(int index);

    // Springs to the closed (YES) or the open place.
    void doEndAnimationToOriginLocation(bool toOrigin);
    // Closes the drawer unless it is closed.
    void reset();
    // Moves the drawer below the content area, out of sight.
    void hiddenView();
    void topViewTap();
    void buttonPressed(RQLayoutButton *button);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The pan, from the drawer or from a press on one of its buttons; panMove answers whether
    // the drawer follows the finger, panEnd whether the press was a drag.
    void panBegin(const QPoint &global, bool onHandle);
    bool panMove(const QPoint &global);
    bool panEnd();
    void animateTo(double y, double seconds, bool spring);
    void endPan();

    TravelAnimationViewDelegate *m_delegate = nullptr;
    double m_originY = 0;
    double m_minY = 0;
    QLabel *m_handle = nullptr;
    QLabel *m_panel = nullptr;
    QList<RQLayoutButton *> m_buttons;
    QPointer<QVariantAnimation> m_animation;

    // The pan: where it started in the holder, and the finger's last place.
    bool m_panning = false;
    bool m_moved = false;
    bool m_pressedHandle = false;
    QPoint m_lastGlobal;
    QPoint m_pressGlobal;
    double m_startY = 0;
};
