#pragma once

#include "BaseTableViewCell.h"
#include "RQOrderTrainEntity.h"

class QLabel;
class RQColorLabel;
class RQLabelLayoutView;

// A row of my train orders: departure and arrival times and stations, the train number and day,
// the ticket's status and, for a trip booked for or by another person, its tag.
class RQMyTrainCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit RQMyTrainCell(QWidget *parent = nullptr);

    static constexpr double kRowHeight = 75;
    static constexpr double kDelegatedRowHeight = 95;
    static double heightWithOrder(const RQOrderTrainEntity &order);
    // "委托" when someone else made the user's trip, "代办" when the user made it for someone else.
    static QString delegateTagWithOrder(const RQOrderTrainEntity &order);

    void setEntity(const RQOrderTrainEntity &order);

    QLabel *fromTimeLabel() const { return m_fromTimeLabel; }
    QLabel *fromStationLabel() const { return m_fromStationLabel; }
    QLabel *endTimeLabel() const { return m_endTimeLabel; }
    QLabel *endStationLabel() const { return m_endStationLabel; }
    QLabel *trainNoLabel() const { return m_trainNoLabel; }
    QLabel *dateLabel() const { return m_dateLabel; }
    RQLabelLayoutView *typeView() const { return m_typeView; }
    RQColorLabel *statusLabel() const { return m_statusLabel; }

protected:
    void layoutSubviews() override;

private:
    QLabel *m_fromTimeLabel = nullptr;
    QLabel *m_fromStationLabel = nullptr;
    QLabel *m_endTimeLabel = nullptr;
    QLabel *m_endStationLabel = nullptr;
    QLabel *m_trainNoLabel = nullptr;
    QLabel *m_dateLabel = nullptr;
    RQLabelLayoutView *m_typeView = nullptr;
    RQColorLabel *m_statusLabel = nullptr;
};
