#include "ZqSwipeLockView.h"

#include "RQSecurityClock.h"
#include "ZqSwipeLockNodeView.h"
#include "ZqSwipeLockViewDelegate.h"

#include <QMouseEvent>
#include <QPainter>

ZqSwipeLockView::ZqSwipeLockView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("lockView"));
    initliazer();
}

void ZqSwipeLockView::initliazer()
{
    m_nodeColor = QColor::fromRgbF(0.0, 2.0 / 3.0, 1.0, 1.0);
    m_nodeSelectedColor = m_nodeColor;
    m_nodeWarningColor = QColor(255, 59, 48); // the platform's red
    m_showLine = true;
    m_colCount = 3;
    for (quint64 i = 0; i < m_colCount * m_colCount; ++i) {
        auto *node = new ZqSwipeLockNodeView(this);
        node->setNodeColor(m_nodeColor);
        node->setNodeSelectedColor(m_nodeSelectedColor);
        node->setNodeWarningColor(m_nodeWarningColor);
        node->setTag(qint64(i));
        node->setObjectName(QStringLiteral("node%1").arg(i));
        m_nodeArray.append(node);
    }
    m_selectedNodeArray.clear();
    m_pointArray.clear();
    setViewState(StateNormal);
}

void ZqSwipeLockView::setNodeColor(const QColor &color)
{
    m_nodeColor = color;
    for (ZqSwipeLockNodeView *node : m_nodeArray)
        node->setNodeColor(color);
    if (m_viewState != StateWarning)
        m_lineColor = color;
    update();
}

void ZqSwipeLockView::setNodeSelectedColor(const QColor &color)
{
    m_nodeSelectedColor = color;
    for (ZqSwipeLockNodeView *node : m_nodeArray)
        node->setNodeSelectedColor(color);
}

QList<ZqSwipeLockNodeView *> ZqSwipeLockView::selectedNodeArray() const
{
    QList<ZqSwipeLockNodeView *> nodes;
    for (const QPointer<ZqSwipeLockNodeView> &node : m_selectedNodeArray) {
        if (node)
            nodes.append(node);
    }
    return nodes;
}

void ZqSwipeLockView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int side = qMin(width(), height());
    if (width() != side || height() != side)
        resize(side, side); // square, keeping the origin
    layoutNodes();
}

void ZqSwipeLockView::layoutNodes()
{
    const double side = qMin(width(), height());
    const double count = double(m_colCount);
    const double diameter = side / (count + (count - 1) * 0.5);
    for (int i = 0; i < m_nodeArray.size(); ++i) {
        const int column = i % int(m_colCount);
        const int row = i / int(m_colCount);
        const QRectF frame(1.5 * column * diameter, 1.5 * row * diameter, diameter, diameter);
        m_nodeArray.at(i)->setGeometry(frame.toRect());
        m_nodeArray.at(i)->setProperty("exactFrame", frame);
    }
}

QPointF ZqSwipeLockView::centreOf(const ZqSwipeLockNodeView *node) const
{
    return node->property("exactFrame").toRectF().center();
}

int ZqSwipeLockView::indexForNodeAtPoint(const QPointF &point) const
{
    for (int i = 0; i < m_nodeArray.size(); ++i) {
        const QRectF frame = m_nodeArray.at(i)->property("exactFrame").toRectF();
        if (frame.contains(point))
            return i;
    }
    return -1;
}

void ZqSwipeLockView::paintEvent(QPaintEvent *)
{
    if (m_polygonalLinePath.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The line shows only between the nodes, never inside a circle.
    QPainterPath mask;
    mask.setFillRule(Qt::OddEvenFill);
    mask.addRect(QRectF(rect()));
    for (const ZqSwipeLockNodeView *node : m_nodeArray)
        mask.addEllipse(node->property("exactFrame").toRectF());
    painter.setClipPath(mask);
    painter.setPen(QPen(m_lineColor, 2.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(m_polygonalLinePath);
}

void ZqSwipeLockView::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    m_touching = true;
    setViewState(StateNormal);
    touchMoveAtPoint(event->position());
}

void ZqSwipeLockView::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    if (m_touching)
        touchMoveAtPoint(event->position());
}

void ZqSwipeLockView::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    if (!m_touching || event->button() != Qt::LeftButton)
        return;
    m_touching = false;
    endFingerTouch();
}

bool ZqSwipeLockView::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    case QEvent::TouchCancel:
    case QEvent::WindowDeactivate:
    case QEvent::Hide:
        if (m_touching) {
            m_touching = false;
            endFingerTouch();
        }
        break;
    default:
        break;
    }
    return handled;
}

void ZqSwipeLockView::touchMoveAtPoint(const QPointF &point)
{
    const int index = indexForNodeAtPoint(point);
    if (index < 0) {
        moveLineWithFingerPosition(point);
        return;
    }
    if (!addSelectedNode(m_nodeArray.at(index)))
        moveLineWithFingerPosition(point);
}

bool ZqSwipeLockView::addSelectedNode(ZqSwipeLockNodeView *node)
{
    for (const QPointer<ZqSwipeLockNodeView> &selected : m_selectedNodeArray) {
        if (selected == node)
            return false;
    }
    node->setNodeViewStatus(ZqSwipeLockNodeView::StatusSelected);
    m_selectedNodeArray.append(node);
    addLineToNode(node);
    return true;
}

void ZqSwipeLockView::addLineToNode(ZqSwipeLockNodeView *node)
{
    if (!m_showLine)
        return;
    if (m_selectedNodeArray.size() == 1) {
        m_pointArray = {centreOf(node)};
        rebuildPath();
        return;
    }
    // Nodes selected before this one, each with its centre; one more point is the finger.
    if (m_pointArray.size() == m_selectedNodeArray.size())
        m_pointArray.removeLast();
    m_pointArray.append(centreOf(node));
    rebuildPath();
}

void ZqSwipeLockView::moveLineWithFingerPosition(const QPointF &point)
{
    if (m_pointArray.isEmpty())
        return;
    if (m_pointArray.size() > m_selectedNodeArray.size())
        m_pointArray.removeLast();
    m_pointArray.append(point);
    rebuildPath();
}

void ZqSwipeLockView::removeLastFingerPosition()
{
    if (m_pointArray.isEmpty())
        return;
    if (m_pointArray.size() > m_selectedNodeArray.size())
        m_pointArray.removeLast();
    rebuildPath();
}

void ZqSwipeLockView::rebuildPath()
{
    QPainterPath path;
    if (!m_pointArray.isEmpty()) {
        path.moveTo(m_pointArray.first());
        for (int i = 1; i < m_pointArray.size(); ++i)
            path.lineTo(m_pointArray.at(i));
    }
    m_polygonalLinePath = path;
    update();
}

void ZqSwipeLockView::endFingerTouch()
{
    removeLastFingerPosition();
    if (!m_delegate) {
        setViewState(StateLeftAsDrawn);
        return;
    }
    QString password;
    for (const QPointer<ZqSwipeLockNodeView> &node : m_selectedNodeArray) {
        if (node)
            password += QString::number(node->tag());
    }
    setViewState(m_delegate->swipeViewDidEndSwipeWithPassword(this, password));
}

void ZqSwipeLockView::setViewState(quint64 state)
{
    m_viewState = state;
    RQSecurityClock::stop(m_warningTimer);
    m_warningTimer = 0;
    if (state == StateNormal) {
        cleanNodes();
    } else if (state == StateWarning) {
        makeNodesToWarning();
        m_warningTimer = RQSecurityClock::startSingleShot(this, 1000, [this] { cleanNodesIfNeeded(); });
    }
}

void ZqSwipeLockView::cleanNodes()
{
    for (ZqSwipeLockNodeView *node : m_nodeArray)
        node->setNodeViewStatus(ZqSwipeLockNodeView::StatusNormal);
    m_selectedNodeArray.clear();
    m_pointArray.clear();
    m_polygonalLinePath = QPainterPath();
    m_lineColor = m_nodeColor;
    update();
}

void ZqSwipeLockView::cleanNodesIfNeeded()
{
    m_warningTimer = 0;
    if (m_viewState != StateNormal)
        cleanNodes();
}

void ZqSwipeLockView::makeNodesToWarning()
{
    for (const QPointer<ZqSwipeLockNodeView> &node : m_selectedNodeArray) {
        if (node)
            node->setNodeViewStatus(ZqSwipeLockNodeView::StatusWarning);
    }
    m_lineColor = m_nodeWarningColor;
    update();
}

#include "moc_ZqSwipeLockView.cpp"
