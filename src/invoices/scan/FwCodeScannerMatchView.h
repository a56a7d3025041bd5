#pragma once

#include <QColor>
#include <QPointF>
#include <QString>
#include <QWidget>
#include <array>

class QPainterPath;
class QVariantAnimation;

// The scanner's alternative display: while searching, a box outline pulses between a square and
// a wide flat box in the middle; a match moves it in 0.3 s onto the code's corners, where it turns
// to the match colour and flashes.
class FwCodeScannerMatchView : public QWidget
{
    Q_OBJECT
public:
    // The running animation's name, as the outline's layer would key it.
    static inline const QString kAnimateScanning = QStringLiteral("animateScanning");
    static inline const QString kAnimateMatch = QStringLiteral("animateMatch");
    static inline const QString kAnimateFlash = QStringLiteral("animateFlash");

    // Corners in the order top left, top right, bottom left, bottom right.
    using Corners = std::array<QPointF, 4>;

    explicit FwCodeScannerMatchView(const QRect &frame, QWidget *parent = nullptr);

    void reset();
    void setFoundMatchWithTopLeftPoint(const QPointF &topLeft, const QPointF &topRight, const QPointF &bottomLeft,
                                       const QPointF &bottomRight);

    QColor matchFoundColor() const { return m_matchFoundColor; }
    void setMatchFoundColor(const QColor &color) { m_matchFoundColor = color; }
    QColor scanningColor() const { return m_scanningColor; }
    void setScanningColor(const QColor &color) { m_scanningColor = color; }
    double minMatchBoxHeight() const { return m_minMatchBoxHeight; }
    void setMinMatchBoxHeight(double height) { m_minMatchBoxHeight = height; }

    // What is shown now: the outline's corners (stretched), its colour, the animation running.
    Corners shownCorners() const { return m_shown; }
    QColor strokeColor() const { return m_strokeColor; }
    QString runningAnimation() const { return m_running; }
    bool isSet() const { return m_set; }
    // The two outlines the search pulse runs between (stretched corners).
    Corners scanningFromCorners() const;
    Corners scanningToCorners() const;

    // Moves P and Q apart along their line until they are minHeight apart (same midpoint);
    // points already that far apart, or equal, stay.
    static void extraPolatePoint(QPointF &p, QPointF &q, double minHeight);
    // The closed outline through the corners (left and right edges stretched first) and its four
    // inward ticks.
    static QPainterPath createPath(const Corners &corners, double minHeight);
    static Corners stretched(const Corners &corners, double minHeight);
    static QPointF halfWayPointFromPoint(const QPointF &a, const QPointF &b) { return (a + b) / 2; }
    static double distanceBetweenPoint(const QPointF &a, const QPointF &b);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void startScanningAnimating();
    void removeAllAnimations();
    void animationDidStop();
    Corners insetCorners(double insetX, double insetY) const;

    QColor m_matchFoundColor = Qt::green;
    QColor m_scanningColor = Qt::white;
    QColor m_strokeColor = Qt::white;
    double m_minMatchBoxHeight = 10;
    bool m_set = false;
    Corners m_shown{};
    QString m_running;
    QVariantAnimation *m_animation = nullptr;
};
