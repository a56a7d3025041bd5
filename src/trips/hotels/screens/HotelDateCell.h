#pragma once

#include "CommonTableViewCell.h"
#include "RQDate.h"

// The dates row of the hotel search form: "入住" over the check-in day, the check-out day, and
// "离店  共N晚".
class HotelDateCell : public CommonTableViewCell
{
    Q_OBJECT
public:
    // 16/75 of the screen's width.
    static double heightForScreenWidth(double screenWidth) { return screenWidth * 16.0 / 75.0; }

    explicit HotelDateCell(QWidget *parent = nullptr);

    QLabel *inHotelLabel() const { return m_inHotelLabel; }
    QLabel *outHotelLabel() const { return m_outHotelLabel; }
    QLabel *daysLabel() const { return m_daysLabel; }
    QLabel *dateLabel() const { return m_dateLabel; }
    void updateViewsWithInDate(const RQDate &inDate, const RQDate &outDate, qint64 numberOfDays);

protected:
    void layoutSubviews() override;

private:
    QLabel *m_inHotelLabel = nullptr;
    QLabel *m_outHotelLabel = nullptr;
    QLabel *m_daysLabel = nullptr;
    QLabel *m_dateLabel = nullptr;
};
