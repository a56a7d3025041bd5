#pragma once

#include "RQOrderRowCell.h"
#include "RQOrderCarEntity.h"

class QLabel;

// A row of my car orders: the order's status, drop-off address, pickup time and car class, the
// tag of a trip booked for or by another person, and a mark on a failed order that may be sent
// again.
class RQMyCarCell : public RQOrderRowCell
{
    Q_OBJECT
public:
    explicit RQMyCarCell(QWidget *parent = nullptr);

    static constexpr double kRowHeight = 65;
    static constexpr double kDelegatedRowHeight = 85;
    static double heightWithOrder(const RQOrderCarEntity &order);
    // The pickup time as "yyyy-MM-dd HH:mm", empty when the order has none that reads.
    static QString pickupText(const CarEntity &car);

    void setEntity(const RQOrderCarEntity &order);

    QLabel *fromAddrLabel() const { return m_fromAddrLabel; }
    QLabel *dateTimeLabel() const { return m_dateTimeLabel; }
    QLabel *carLabel() const { return m_carLabel; }
    QLabel *tryLabel() const { return m_tryLabel; }

protected:
    void layoutSubviews() override;

private:
    QLabel *m_fromAddrLabel = nullptr;
    QLabel *m_dateTimeLabel = nullptr;
    QLabel *m_carLabel = nullptr;
    QLabel *m_tryLabel = nullptr;
};
