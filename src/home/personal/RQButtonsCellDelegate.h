#pragma once

class RQButtonsCell;

// Hears the delete and add buttons of a document row.
class RQButtonsCellDelegate
{
public:
    virtual ~RQButtonsCellDelegate() = default;
    virtual void buttonsCellClickButtonIsDelete(RQButtonsCell *cell, bool isDelete) = 0;
};
