#pragma once

#include "RQOrderRowCell.h"
#include "RQOrderHotelEntity.h"

class QLabel;

// A row of my hotel orders: the hotel, the city, the stay length and the check-in day, with the
// tag of a trip booked for or by another person.
class RQMyHotelCell : public RQOrderRowCell
{
    Q_OBJECT
public:
    explicit RQMyHotelCell(QWidget *parent = nullptr);

    static constexpr double kRowHeight = 55;
    static constexpr double kDelegatedRowHeight = 75;
    static double heightWithOrder(const RQOrderHotelEntity &order);

    void setEntity(const RQOrderHotelEntity &order);

    QLabel *hotelNameLabel() const { return m_hotelName; }
    QLabel *cityNameLabel() const { return m_cityName; }
    QLabel *dayNumLabel() const { return m_dayNum; }
    QLabel *dateLabel() const { return m_date; }

protected:
    void layoutSubviews() override;

private:
    bool m_tagged = false;
    QLabel *m_hotelName = nullptr;
    QLabel *m_cityName = nullptr;
    QLabel *m_dayNum = nullptr;
    QLabel *m_date = nullptr;
};
