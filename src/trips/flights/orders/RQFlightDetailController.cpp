#include "RQFlightDetailController.h"

#include "BaseImageView.h"
#include "RQScreen.h"
#include "RQTicketHeadTableView.h"

RQFlightDetailController::RQFlightDetailController(QWidget *parent) : BaseTableViewController(parent)
{
    setObjectName(QStringLiteral("flightDetailScreen"));
}

void RQFlightDetailController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    setTitle(QStringLiteral("详情"));
    const int width = int(RQScreen::mainScreenBounds().width());
    m_head = new RQTicketHeadTableView();
    m_head->resize(width, RQTicketHeadTableView::kRowHeight * int(m_dataSource.stopOverFlights().size()));
    m_head->setDataSource(m_dataSource);
    tableView()->setTableHeaderView(m_head);
    auto *footer = new QWidget();
    footer->resize(width, 1);
    auto *line = new BaseImageView(footer);
    line->setObjectName(QStringLiteral("flightDetailLine"));
    line->setGeometry(15, 0, width - 30, 1);
    line->setImageName(QStringLiteral("line"));
    tableView()->setTableFooterView(footer);
}

int RQFlightDetailController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return 0;
}

#include "moc_RQFlightDetailController.cpp"
