#pragma once

#include "BaseTableViewCell.h"
#include "FlightsEntity.h"

#include <QPointer>

// One segment of a flight at the head of its cabin list: times, airports, airline and plane.
class RQTicketHeadCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit RQTicketHeadCell(QWidget *parent = nullptr);

    const FlightsEntity &entity() const { return m_entity; }
    void setEntity(const FlightsEntity &segment);

    QWidget *topLine() const { return m_topLine; }
    QLabel *dateLabel() const { return m_dateLabel; }
    QLabel *takeoffTimeLabel() const { return m_takeoffTimeLabel; }
    QLabel *landingTimeLabel() const { return m_landingTimeLabel; }
    QLabel *landingTimeDifferentLabel() const { return m_landingTimeDifferentLabel; }
    QLabel *takeoffportLabel() const { return m_takeoffportLabel; }
    QLabel *landingportLabel() const { return m_landingportLabel; }
    QLabel *timeCostLabel() const { return m_timeCostLabel; }
    QLabel *airlineLabel() const { return m_airlineLabel; }
    QLabel *fightNumberLabel1() const { return m_fightNumberLabel1; }
    QLabel *actualRideLabel() const { return m_actualRideLabel; }
    QLabel *fightNumberLabel2() const { return m_fightNumberLabel2; }
    QLabel *flightTypeLabel() const { return m_flightTypeLabel; }

protected:
    void layoutSubviews() override;

private:
    FlightsEntity m_entity;
    QPointer<QWidget> m_topLine;
    QPointer<QLabel> m_dateLabel;
    QPointer<QLabel> m_takeoffTimeLabel;
    QPointer<QLabel> m_landingTimeLabel;
    QPointer<QLabel> m_landingTimeDifferentLabel;
    QPointer<QLabel> m_takeoffportLabel;
    QPointer<QLabel> m_landingportLabel;
    QPointer<QLabel> m_timeCostLabel;
    QPointer<QLabel> m_airlineLabel;
    QPointer<QLabel> m_fightNumberLabel1;
    QPointer<QLabel> m_actualRideLabel;
    QPointer<QLabel> m_fightNumberLabel2;
    QPointer<QLabel> m_flightTypeLabel;
};
