#pragma once

#include "RQFlightData.h"

#include <QImage>
#include <QWidget>

class RQFlightTicketConfirmCell;
class RQFlightTicketConfirmOtherHeadView;

// The head of the flight confirmation: one view per leg (with the go and back badges of a round
// trip, or circled numbers of a multi-leg journey), then the price line.
class RQFlightComfirmInfoHeaderView : public QWidget
{
    Q_OBJECT
public:
    explicit RQFlightComfirmInfoHeaderView(QWidget *parent = nullptr);

    // Lays the head out again for the state.
    void setDataSource(const RQFlightData &data);
    static QImage imageWithNumberIndex(quint64 number);

    QList<RQFlightTicketConfirmCell *> legViews() const;
    RQFlightTicketConfirmOtherHeadView *priceView() const;
};
