#pragma once

#include "BaseTableViewController.h"
#include "FlightsEntity.h"

class RQTicketHeadTableView;

// The legs of one flight node in detail ("详情"): the legs table as the list's header with a
// thin line under it; the list itself has no rows.
class RQFlightDetailController : public BaseTableViewController
{
    Q_OBJECT
public:
    explicit RQFlightDetailController(QWidget *parent = nullptr);

    const FlightsEntity &dataSource() const { return m_dataSource; }
    // Set before the screen is shown.
    void setDataSource(const FlightsEntity &flight) { m_dataSource = flight; }
    RQTicketHeadTableView *headTableView() const { return m_head; }

    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;

protected:
    void viewDidLoad() override;

private:
    FlightsEntity m_dataSource;
    RQTicketHeadTableView *m_head = nullptr;
};
