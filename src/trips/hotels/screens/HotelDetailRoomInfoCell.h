#pragma once

#include "BaseTableViewCell.h"
#include "Roomtypeinfo.h"

class QLabel;
class QPushButton;

// One room type of the hotel detail: photo, name, bed, the cheapest vendor's price and "预订".
class HotelDetailRoomInfoCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    static constexpr double kHeight = 92;
    explicit HotelDetailRoomInfoCell(QWidget *parent = nullptr);

    void setDataSource(const Roomtypeinfo &room);
    // "¥ " and the chosen vendor's lowest price; empty without one.
    static QString priceText(const Roomtypeinfo &room);

    // The room's first photo, "placeholder_Small" until it comes or when there is none.
    QLabel *roomImageView() const { return m_image; }
    QLabel *titleLabel() const { return m_title; }
    QLabel *contentLabel() const { return m_content; }
    QLabel *priceLabel() const { return m_price; }
    QPushButton *button() const { return m_button; }

signals:
    void bookingPressed();

protected:
    void layoutSubviews() override;

private:
    QLabel *m_image = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_content = nullptr;
    QLabel *m_minor = nullptr;
    QLabel *m_price = nullptr;
    QPushButton *m_button = nullptr;
};
