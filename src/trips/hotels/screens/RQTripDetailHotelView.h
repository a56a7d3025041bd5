#pragma once

#include "RQTripDetailBaseView.h"

class QLabel;

// The page body of a booked hotel stay in the node detail screen: dates and nights, guests, room,
// arrival time, the hotel's telephone (asks before dialling), address, reasons, failure reason
// and amount. Read-only.
class RQTripDetailHotelView : public RQTripDetailBaseView
{
    Q_OBJECT
public:
    explicit RQTripDetailHotelView(QWidget *parent = nullptr);

    void setDataSource(const BaseTripEntity &node) override;
    // Guest names joined by ", " (a nameless guest adds nothing but its separator).
    static QString guestNames(const QList<PassengerEntity> &guests);
    void pressCallButton();

    QLabel *beginDateLabel() const { return m_beginDate; }
    QLabel *endDateLabel() const { return m_endDate; }
    QLabel *stayDaysLabel() const { return m_stayDays; }
    QLabel *failReasonLabel() const { return m_failReason; }
    QLabel *totalPriceLabel() const { return m_totalPrice; }

protected:
    void addRowsOnLabelView() override;

private:
    QString m_telephone;
    QWidget *m_stay = nullptr;
    QLabel *m_beginDate = nullptr;
    QLabel *m_endDate = nullptr;
    QLabel *m_stayDays = nullptr;
    QLabel *m_failReason = nullptr;
    QLabel *m_totalPrice = nullptr;
};
