#pragma once

class RQBaseButton;
class RQInvoiceVettingCell;

// What a row of the approval list tells its page: show all detail lines, select the row.
class RQInvoiceVettingCellDelegate
{
public:
    virtual ~RQInvoiceVettingCellDelegate() = default;
    virtual void cellDidPressShowAllButton(RQInvoiceVettingCell *cell, RQBaseButton *button) = 0;
    virtual void cellDidPressSelectedButton(RQInvoiceVettingCell *cell, RQBaseButton *button) = 0;
};
