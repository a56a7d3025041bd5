#include "RQBillStatus.h"

TVX_REGISTER_RECORD(RQBillStatus)

void RQBillStatus::normalise()
{
    if (!isApprovoving() && nodeIdIsEqualToStart())
        billStatus = 0;
}

bool RQBillStatus::canSave() const
{
    if (!isCreater())
        return false;
    if (billStatus == 0)
        return true;
    if (billStatus == 1)
        return isApprover() && billFlowType == 2 && nodeIdIsEqualToStart();
    return false;
}

#include "moc_RQBillStatus.cpp"
