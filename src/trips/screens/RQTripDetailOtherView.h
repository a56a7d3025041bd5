#pragma once

#include "RQMoneyLabel.h"
#include "RQTripDetailBaseView.h"

#include <QLabel>
#include <QPointer>


// An "other" node: its day and amount, the amount struck through when the node is cancelled; no
// action.
class RQTripDetailOtherView : public RQTripDetailBaseView
{
    Q_OBJECT
public:
    explicit RQTripDetailOtherView(QWidget *parent = nullptr);

    QLabel *dateLabel() const { return m_dateLabel; }
    RQMoneyLabel *totalPriceLabel() const { return m_totalPriceLabel; }

protected:
    void addRowsOnLabelView() override;

private:
    QPointer<QLabel> m_dateLabel;
    QPointer<RQMoneyLabel> m_totalPriceLabel;
};
