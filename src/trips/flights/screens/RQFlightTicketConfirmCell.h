#pragma once

#include "BaseTableViewCell.h"
#include "FlightsEntity.h"

#include <QPointer>

// One leg of a confirmation's head: the leg badge, day, times, cities and airports, the flight
// line and the duration with its transfer.
class RQFlightTicketConfirmCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    static constexpr int kHeight = 120;

    explicit RQFlightTicketConfirmCell(QWidget *parent = nullptr);

    void setDataSource(const FlightsEntity &flight);

    QLabel *logoImageView() const { return m_logoImageView; }
    QLabel *dateLabel() const { return m_dateLabel; }
    QLabel *beginTimeLabel() const { return m_beginTimeLabel; }
    QLabel *endTimeLabel() const { return m_endTimeLabel; }
    QLabel *beginDateLabel() const { return m_beginDateLabel; }
    QLabel *endDateLabel() const { return m_endDateLabel; }
    QLabel *beginStationLabel() const { return m_beginStationLabel; }
    QLabel *endStationLabel() const { return m_endStationLabel; }
    QLabel *detailLabel() const { return m_detailLabel; }
    QLabel *dayCostLabel() const { return m_dayCostLabel; }
    QLabel *dayCostAndTransferLabel() const { return m_dayCostAndTransferLabel; }

protected:
    void layoutSubviews() override;

private:
    QPointer<QLabel> m_logoImageView;
    QPointer<QLabel> m_dateLabel;
    QPointer<QLabel> m_beginTimeLabel;
    QPointer<QLabel> m_endTimeLabel;
    QPointer<QLabel> m_beginDateLabel;
    QPointer<QLabel> m_endDateLabel;
    QPointer<QLabel> m_beginStationLabel;
    QPointer<QLabel> m_endStationLabel;
    QPointer<QLabel> m_detailLabel;
    QPointer<QLabel> m_dayCostLabel;
    QPointer<QLabel> m_dayCostAndTransferLabel;
};
