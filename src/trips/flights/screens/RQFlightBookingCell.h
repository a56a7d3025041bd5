#pragma once

#include "BaseTableViewCell.h"
#include "RQDate.h"

#include <QPointer>

// A row of the flight search form: an icon, a grey title, the value and, for a day, its hint
// ("今天", "明天", "后天" or the weekday).
class RQFlightBookingCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit RQFlightBookingCell(QWidget *parent = nullptr);

    QLabel *leftImageView() const { return m_leftImageView; }
    QLabel *leftLabel() const { return m_leftLabel; }
    QLabel *rightLabel() const { return m_rightLabel; }
    QLabel *weekLabel() const { return m_weekLabel; }
    void setDate(const RQDate &date);
    // The row's icon, by image name ("travel_date_icon", "travel_berth_icon").
    void setIconName(const QString &name);
    // The multi-leg form keeps a leg number column: the title moves to 40 instead of 25.
    void setIsExistIndex(bool exists);

protected:
    void layoutSubviews() override;

private:
    QPointer<QLabel> m_leftImageView;
    QPointer<QLabel> m_leftLabel;
    QPointer<QLabel> m_rightLabel;
    QPointer<QLabel> m_weekLabel;
    int m_leftX = 25;
};
