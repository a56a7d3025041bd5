#pragma once

#include <QColor>
#include <QWidget>

// One node of the gesture grid: a ring, and a dot while selected or in warning.
class ZqSwipeLockNodeView : public QWidget
{
    Q_OBJECT
public:
    enum Status : quint64 { StatusNormal = 0, StatusWarning = 1, StatusSelected = 2 };

    explicit ZqSwipeLockNodeView(QWidget *parent = nullptr);

    quint64 nodeViewStatus() const { return m_status; }
    // Values above 2 are only stored: the node keeps the look it had.
    void setNodeViewStatus(quint64 status);
    qint64 tag() const { return m_tag; }
    void setTag(qint64 tag) { m_tag = tag; }

    void setNodeColor(const QColor &color);
    void setNodeSelectedColor(const QColor &color);
    void setNodeWarningColor(const QColor &color);
    QColor nodeColor() const { return m_nodeColor; }
    QColor nodeSelectedColor() const { return m_nodeSelectedColor; }
    QColor nodeWarningColor() const { return m_nodeWarningColor; }
    // What the node shows now: the ring's colour and width, and the dot's fill (clear: none).
    QColor ringColor() const;
    double ringWidth() const;
    QColor dotColor() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    quint64 m_status = StatusNormal;
    // The last status of 0-2, which the node shows.
    quint64 m_look = StatusNormal;
    qint64 m_tag = 0;
    QColor m_nodeColor;
    QColor m_nodeSelectedColor;
    QColor m_nodeWarningColor;
};
