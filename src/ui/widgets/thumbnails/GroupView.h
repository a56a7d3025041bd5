#pragma once

#include <QList>
#include <QWidget>

class QLabel;

// n overlapping numbered circles laid round a regular polygon inside a 100 × 100 square; the
// last one is notched where the first overlaps it.
class GroupView : public QWidget
{
    Q_OBJECT
public:
    explicit GroupView(QWidget *parent = nullptr);

    void caculateWithN(int n);
    // The circles, in drawing order.
    QList<QLabel *> circles() const { return m_circles; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *imageViewWithIndex(int index, double radius, const QPointF &center, int totalCount);

    QList<QLabel *> m_circles;
};
