#pragma once

#include <QPointF>
#include <QWidget>

class QGraphicsOpacityEffect;

// A small view floating over a screen that the user drags anywhere in its parent; let go, it
// glides to the nearer side edge (by where its left edge lies) within the parent's top and
// bottom, 5 points from every edge, and two seconds later rests at alpha 0.7 until touched
// again. A tap calls pressFloatingView.
class BaseFloatingView : public QWidget
{
    Q_OBJECT
public:
    static constexpr double kEdgeMargin = 5;
    static constexpr int kRelocationMs = 200;

    explicit BaseFloatingView(QWidget *parent = nullptr);
    explicit BaseFloatingView(const QRect &frame, QWidget *parent = nullptr);

    bool needAlphaChanged = true;
    bool floatingViewMoving = false;
    double alphaValue = 0.7;
    double alphaChangedSeconds = 2.0;

    double alpha() const;
    virtual void setAlpha(double alpha);
    // Sets the alpha unless the view keeps its own (needAlphaChanged off).
    void updateViewAplha(double alpha);
    // The frame a release leads to.
    QRect relocatedFrame() const;
    // Glides to the nearer side edge, then schedules the resting fade.
    void relocationFloatingView();
    // A tap on the view; nothing here.
    virtual void pressFloatingView();

protected:
    virtual void initilazier();
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QGraphicsOpacityEffect *m_opacity = nullptr;
    QPointF m_lastGlobal;
    QPointF m_pressGlobal;
    bool m_dragged = false;
    quint64 m_glide = 0;
};
