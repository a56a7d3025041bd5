#pragma once

#include "BaseTableViewCell.h"
#include "SingleHotel.h"

class QLabel;

// One hotel of the list (and of the detail's nearby hotels): photo, name, star, business area
// or distance, the booked-before tag and the lowest price.
class HotelListCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    static constexpr double kHeight = 92;
    explicit HotelListCell(QWidget *parent = nullptr);

    // 4 nothing, 0 from the user, 1 and 3 from the destination, 2 from the current hotel.
    void setType(qint64 type) { m_type = type; }
    void setDataSource(const SingleHotel &hotel, bool needChangeFont);
    // "¥ 399.00起", empty without a price.
    static QString priceText(const SingleHotel &hotel);
    static QString distanceText(const SingleHotel &hotel, qint64 type);

    QLabel *hotelnameLabel() const { return m_name; }
    QLabel *amountLabel() const { return m_amount; }
    QLabel *hoteladdrLabel() const { return m_address; }
    QLabel *distanceLabel() const { return m_distance; }
    QLabel *tagLabel() const { return m_tag; }
    QLabel *rankNameLabel() const { return m_rank; }
    QLabel *thumbimageView() const { return m_thumb; }
    QLabel *wifiIImageView() const { return m_wifi; }

protected:
    void layoutSubviews() override;

private:
    qint64 m_type = 4;
    QLabel *m_thumb = nullptr;
    QLabel *m_name = nullptr;
    QLabel *m_rank = nullptr;
    QLabel *m_wifi = nullptr;
    QLabel *m_address = nullptr;
    QLabel *m_distance = nullptr;
    QLabel *m_amount = nullptr;
    QLabel *m_tag = nullptr;
};
