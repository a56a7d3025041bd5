#include "RQPwdGroupedTableController.h"

#include "RQColor.h"
#include "RQIndexPath.h"
#include "RQTableView.h"

RQPwdGroupedTableController::RQPwdGroupedTableController(QWidget *parent) : BaseTableViewController(1, parent)
{
}

void RQPwdGroupedTableController::viewDidLoad()
{
    // Grouped whatever style the screen was made with.
    setTableViewStyle(1);
    BaseTableViewController::viewDidLoad();
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, RQColor::weakWeakColor());
    setPalette(palette);
    tableView()->setBackgroundColor(RQColor::weakWeakColor());
}

BaseTableViewCell *RQPwdGroupedTableController::cellAt(int section, int row)
{
    return tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(row, section));
}

double RQPwdGroupedTableController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &)
{
    return 44;
}

double RQPwdGroupedTableController::tableViewHeightForHeaderInSection(RQTableView *, int)
{
    return 15;
}

QWidget *RQPwdGroupedTableController::tableViewViewForHeaderInSection(RQTableView *, int)
{
    return sectionGapView(width() > 0 ? width() : 375, 15);
}

#include "moc_RQPwdGroupedTableController.cpp"
