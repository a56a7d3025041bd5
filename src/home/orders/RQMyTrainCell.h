#pragma once

#include "RQOrderRowCell.h"
#include "RQOrderTrainEntity.h"

class QLabel;

// A row of my train orders: departure and arrival times and stations, the train number and day,
// the ticket's status and, for a trip booked for or by another person, its tag.
class RQMyTrainCell : public RQOrderRowCell
{
    Q_OBJECT
public:
    explicit RQMyTrainCell(QWidget *parent = nullptr);

    static constexpr double kRowHeight = 75;
    static constexpr double kDelegatedRowHeight = 95;
    static double heightWithOrder(const RQOrderTrainEntity &order);

    void setEntity(const RQOrderTrainEntity &order);

    QLabel *fromTimeLabel() const { return m_fromTimeLabel; }
    QLabel *fromStationLabel() const { return m_fromStationLabel; }
    QLabel *endTimeLabel() const { return m_endTimeLabel; }
    QLabel *endStationLabel() const { return m_endStationLabel; }
    QLabel *trainNoLabel() const { return m_trainNoLabel; }
    QLabel *dateLabel() const { return m_dateLabel; }

protected:
    void layoutSubviews() override;

private:
    QLabel *m_fromTimeLabel = nullptr;
    QLabel *m_fromStationLabel = nullptr;
    QLabel *m_endTimeLabel = nullptr;
    QLabel *m_endStationLabel = nullptr;
    QLabel *m_trainNoLabel = nullptr;
    QLabel *m_dateLabel = nullptr;
};
