#pragma once

class RQAreaTableViewCell;

// The screen's side of an area row: the row's buttons and a change of the row's height.
class RQAreaTableViewCellDelegate
{
public:
    virtual ~RQAreaTableViewCellDelegate() = default;
    virtual void addTableViewCell(RQAreaTableViewCell *cell) = 0;
    virtual void deleteTableViewCell(RQAreaTableViewCell *cell) = 0;
    virtual void shareTableViewCell(RQAreaTableViewCell *cell) = 0;
    virtual void reverTableViewCell(RQAreaTableViewCell *cell) = 0;
    virtual void reloadTableViewCell(RQAreaTableViewCell *cell) = 0;
};
