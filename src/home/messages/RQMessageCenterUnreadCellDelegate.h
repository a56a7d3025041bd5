#pragma once

#include <QtGlobal>

class RQMessageCenterUnreadCell;

// Told after an approval action from a message's bar succeeded: 0 return, 1 agree, 2 reject.
class RQMessageCenterUnreadCellDelegate
{
public:
    virtual ~RQMessageCenterUnreadCellDelegate() = default;
    virtual void messageCenterUnreadCellDidSelectType(RQMessageCenterUnreadCell *cell, quint64 type) {}
};
