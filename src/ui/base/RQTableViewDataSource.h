#pragma once

#include "RQIndexPath.h"

class BaseTableViewCell;
class RQTableView;

// What a list shows: its sections, rows and the row widgets.
class RQTableViewDataSource
{
public:
    virtual ~RQTableViewDataSource() = default;
    virtual int numberOfSectionsInTableView(RQTableView *tableView) { return 1; }
    virtual int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) = 0;
    // A row widget (new, or dequeued from the list); null leaves the row empty.
    virtual BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) = 0;
};
