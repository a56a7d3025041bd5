/*
 * Declares a reusable row that keeps a copy of the order it shows. An order goes in through
 * setEntity, which fills the labels and lays them out again; the accessors hand out the labels
 * themselves, so a change made through one lasts until the next order overwrites it.
 */
#pragma once

#include "RQOrderRowCell.h"
#include "RQOrderFlightEntity.h"

class QLabel;

// One flight order: airline and flight, status, take-off and landing with their days and
// cities, the traveller, the duration of an international flight, the delegation tag and the
// customer-service mark.
class RQMyFlightCell : public RQOrderRowCell
{
    Q_OBJECT
public:
    explicit RQMyFlightCell(QWidget *parent = nullptr);

    // The reference follows the cell: after the next setEntity it shows the new order.
    const RQOrderFlightEntity &entity() const { return m_entity; }
    void setEntity(const RQOrderFlightEntity &order);

    QLabel *tipsImgView() const { return m_tipsImgView; }
    QLabel *airLineImageView() const { return m_airLineImageView; }
    QLabel *airLineDescLabel() const { return m_airLineDescLabel; }
    QLabel *startDateLabel() const { return m_startDateLabel; }
    QLabel *endDateLabel() const { return m_endDateLabel; }
    QLabel *takeoffTimeLabel() const { return m_takeoffTimeLabel; }
    QLabel *landingTimeLabel() const { return m_landingTimeLabel; }
    QLabel *fromCityLabel() const { return m_fromCityLabel; }
    QLabel *toCityLabel() const { return m_toCityLabel; }
    QLabel *passengerLabel() const { return m_passengerLabel; }
    QLabel *timeCostLabel() const { return m_timeCostLabel; }

protected:
    // Depends on the tag's visibility as well as on the width, so a change of size is not its only
    // cause.
    void layoutSubviews() override;

private:
    // A copy, so the cell does not depend on the list, which is cleared when the first page is
    // loaded again.
    RQOrderFlightEntity m_entity;
    QLabel *m_tipsImgView = nullptr;
    // Hairline along the bottom edge of the row.
    QWidget *m_divLine = nullptr;
    QLabel *m_airLineImageView = nullptr;
    QLabel *m_airLineDescLabel = nullptr;
    QLabel *m_startDateLabel = nullptr;
    QLabel *m_endDateLabel = nullptr;
    QLabel *m_takeoffTimeLabel = nullptr;
    QLabel *m_landingTimeLabel = nullptr;
    QLabel *m_fromCityLabel = nullptr;
    QLabel *m_toCityLabel = nullptr;
    QLabel *m_passengerLabel = nullptr;
    // Blank unless the flight counts as an international one.
    QLabel *m_timeCostLabel = nullptr;
};
