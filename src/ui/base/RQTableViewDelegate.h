#pragma once

#include "RQIndexPath.h"

class BaseTableViewCell;
class QWidget;
class RQTableView;

// How a list lays its rows out and what a tap on a row does.
class RQTableViewDelegate
{
public:
    virtual ~RQTableViewDelegate() = default;
    virtual double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) { return 44; }
    virtual double tableViewHeightForHeaderInSection(RQTableView *tableView, int section) { return 0; }
    virtual double tableViewHeightForFooterInSection(RQTableView *tableView, int section) { return 0; }
    // A new view for the section's header or footer (the list takes it), or null.
    virtual QWidget *tableViewViewForHeaderInSection(RQTableView *tableView, int section) { return nullptr; }
    virtual QWidget *tableViewViewForFooterInSection(RQTableView *tableView, int section) { return nullptr; }
    virtual void tableViewWillDisplayCell(RQTableView *tableView, BaseTableViewCell *cell, const RQIndexPath &indexPath) {}
    virtual void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) {}
};
