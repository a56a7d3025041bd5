#pragma once

#include "BaseTableViewCell.h"
#include "RQOrderBaseEntity.h"

class QLabel;
class RQColorLabel;

// A row of an order list: the trip's reason and dates, the plan's bill number and its state.
class RQOrderListCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit RQOrderListCell(QWidget *parent = nullptr);

    static constexpr double kRowHeight = 76;

    void setOrder(const RQOrderBaseEntity &order);
    QLabel *titleLabel() const { return m_titleLabel; }
    QLabel *dateLabel() const { return m_dateLabel; }
    QLabel *numberLabel() const { return m_numberLabel; }
    RQColorLabel *statusLabel() const { return m_statusLabel; }

protected:
    void layoutSubviews() override;

private:
    QLabel *m_titleLabel = nullptr;
    QLabel *m_dateLabel = nullptr;
    QLabel *m_numberLabel = nullptr;
    RQColorLabel *m_statusLabel = nullptr;
};
