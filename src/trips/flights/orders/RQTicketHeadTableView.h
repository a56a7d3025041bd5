#pragma once

#include "BaseView.h"
#include "FlightsEntity.h"

class QLabel;

// The legs of one flight, one row of 130 points each: airline and flight number with the
// aircraft, take-off and landing times with their airports and days, and the duration between.
class RQTicketHeadTableView : public BaseView
{
    Q_OBJECT
public:
    static constexpr int kLegHeight = 130;

    explicit RQTicketHeadTableView(QWidget *parent = nullptr);

    const FlightsEntity &dataSource() const { return m_dataSource; }
    // Rebuilds the rows; the view becomes as high as its legs.
    void setDataSource(const FlightsEntity &flight);
    qsizetype legCount() const { return m_legs.size(); }
    // The widgets of a leg's row, in leg order.
    QList<QWidget *> legViews() const { return m_legs; }

private:
    QWidget *legView(const FlightsEntity &leg, int index);

    FlightsEntity m_dataSource;
    QList<QWidget *> m_legs;
};
