#pragma once

#include <QString>

class RQCommonCell;

// What a form row tells its screen.
class RQCommonCellDelegate
{
public:
    virtual ~RQCommonCellDelegate() = default;

    // Every change of the row's typed text, and the value a typed city row settles on.
    virtual void tableViewCellTextChanged(RQCommonCell *cell, const QString &text) {}
    // Declared for screens; the row never sends it.
    virtual void tableViewCellDidClickRightImageView() {}
};
