#pragma once

#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QPointer>
#include <QWidget>

class ZqSwipeLockNodeView;
class ZqSwipeLockViewDelegate;

// The square 3 x 3 grid a gesture pattern is drawn on. Nodes are numbered 0-8 row by row; the
// pattern is the touched nodes' digits in touch order. A line follows the finger between nodes
// (never inside a node's circle); when the finger lifts the delegate answers how to show it.
class ZqSwipeLockView : public QWidget
{
    Q_OBJECT
public:
    enum ViewState : quint64 { StateNormal = 0, StateWarning = 1, StateLeftAsDrawn = 2 };

    explicit ZqSwipeLockView(QWidget *parent = nullptr);

    ZqSwipeLockViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(ZqSwipeLockViewDelegate *delegate) { m_delegate = delegate; }
    bool showLine() const { return m_showLine; }
    void setShowLine(bool show) { m_showLine = show; }
    quint64 viewState() const { return m_viewState; }
    void setViewState(quint64 state);
    quint64 colCount() const { return m_colCount; }

    QColor nodeColor() const { return m_nodeColor; }
    void setNodeColor(const QColor &color);
    QColor nodeSelectedColor() const { return m_nodeSelectedColor; }
    void setNodeSelectedColor(const QColor &color);
    QColor nodeWarningColor() const { return m_nodeWarningColor; }
    // The colour the line is stroked in now.
    QColor lineColor() const { return m_lineColor; }

    const QList<ZqSwipeLockNodeView *> &nodeArray() const { return m_nodeArray; }
    QList<ZqSwipeLockNodeView *> selectedNodeArray() const;
    const QList<QPointF> &pointArray() const { return m_pointArray; }
    QPainterPath polygonalLinePath() const { return m_polygonalLinePath; }
    // The node at a point of the grid, or -1.
    int indexForNodeAtPoint(const QPointF &point) const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    // A swipe cut short (the window loses the pointer, the grid is hidden, the touch is
    // cancelled) ends as if the finger had lifted.
    bool event(QEvent *event) override;

private:
    void initliazer();
    void layoutNodes();
    void touchMoveAtPoint(const QPointF &point);
    bool addSelectedNode(ZqSwipeLockNodeView *node);
    void addLineToNode(ZqSwipeLockNodeView *node);
    void moveLineWithFingerPosition(const QPointF &point);
    void removeLastFingerPosition();
    void rebuildPath();
    void endFingerTouch();
    void cleanNodes();
    void cleanNodesIfNeeded();
    void makeNodesToWarning();
    QPointF centreOf(const ZqSwipeLockNodeView *node) const;

    QList<ZqSwipeLockNodeView *> m_nodeArray;
    QList<QPointer<ZqSwipeLockNodeView>> m_selectedNodeArray;
    QPainterPath m_polygonalLinePath;
    QList<QPointF> m_pointArray;
    quint64 m_viewState = StateNormal;
    quint64 m_colCount = 3;
    ZqSwipeLockViewDelegate *m_delegate = nullptr;
    QColor m_nodeColor;
    QColor m_nodeSelectedColor;
    QColor m_nodeWarningColor;
    QColor m_lineColor;
    bool m_showLine = true;
    bool m_touching = false;
    int m_warningTimer = 0;
};
