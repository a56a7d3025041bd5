#pragma once

#include "BaseView.h"
#include "FlightsEntity.h"

#include <QList>
#include <QPointer>

class RQTicketHeadCell;

// The head of a cabin list: one row of 130 points per segment of the flight, with the layover
// between segments.
class RQTicketHeadTableView : public BaseView
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 130;

    explicit RQTicketHeadTableView(QWidget *parent = nullptr);

    const FlightsEntity &dataSource() const { return m_dataSource; }
    void setDataSource(const FlightsEntity &flight);
    QList<RQTicketHeadCell *> cells() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    FlightsEntity m_dataSource;
    QList<QPointer<RQTicketHeadCell>> m_cells;
};
