#pragma once

#include <QWidget>

class BaseTripEntity;
class RQTripReasonLabelView;

// The reasons recorded on a node, one row each: a flight's refund reason, then the
// supplementary, delay and over-standard reasons. With none it is hidden and 0 high.
class RQTripReasonView : public QWidget
{
    Q_OBJECT
public:
    explicit RQTripReasonView(QWidget *parent = nullptr);

    double reasonViewGap() const { return m_reasonViewGap; }
    void setReasonViewGap(double gap) { m_reasonViewGap = gap; }
    // Rebuilds the rows from the node; keeps the view's origin and width.
    void setDataSource(const BaseTripEntity &node);
    QList<RQTripReasonLabelView *> rows() const;

private:
    void initializer();

    double m_reasonViewGap = 5;
};
