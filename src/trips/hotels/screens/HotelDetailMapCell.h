#pragma once

#include "BaseTableViewCell.h"
#include "SingleHotel.h"

// The address row (type 1: the address, "地图") and the telephone row (type 0: the telephone,
// "详情") of the hotel detail; a long address wraps and the row grows with it.
class HotelDetailMapCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    enum Type : quint64 { TelephoneType = 0, AddressType = 1 };

    explicit HotelDetailMapCell(quint64 type, QWidget *parent = nullptr);

    quint64 type() const { return m_type; }
    QLabel *nameLabel() const { return m_nameLabel; }
    QLabel *titleLabel() const { return m_titleLabel; }
    QLabel *contentLabel() const { return m_contentLabel; }
    void setDataSource(const SingleHotel &hotel);
    // The title's height at its width plus 20 and the second line's height (none), at least 44.
    double cellHeight(double rowWidth) const;

protected:
    void layoutSubviews() override;
    void paintEvent(QPaintEvent *event) override;

private:
    double titleWidth(double rowWidth) const { return rowWidth - 110; }

    quint64 m_type = AddressType;
    QLabel *m_nameLabel = nullptr;
    QLabel *m_titleLabel = nullptr;
    QLabel *m_contentLabel = nullptr;
    double m_contentLabelHeight = 0;
};
