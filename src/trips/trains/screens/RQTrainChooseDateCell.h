#pragma once

#include "BaseTableViewCell.h"
#include "RQDate.h"

#include <QPointer>

#include <QLabel>

// The day row of the train search: the day and its word ("今天", "明天", "后天" in orange, else
// the weekday in black).
class RQTrainChooseDateCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit RQTrainChooseDateCell(QWidget *parent = nullptr);

    QLabel *dateLabel() const { return m_dateLabel; }
    QLabel *weekLabel() const { return m_weekLabel; }
    void setDate(const RQDate &date, const RQDate &deviceNow);

protected:
    void layoutSubviews() override;

private:
    QPointer<QLabel> m_titleLabel;
    QPointer<QLabel> m_dateLabel;
    QPointer<QLabel> m_weekLabel;
};
