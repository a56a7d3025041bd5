#pragma once

#include "BaseEntityList.h"
#include "RQCheckResult.h"

// The rows of a travel-standard check reply: its "data" array, or rspData itself when that is an
// array (BaseEntityList::dataWithResponseData<RQCheckResultList>).
class RQCheckResultList : public EntityList<RQCheckResult>
{
    Q_GADGET
    TVX_RECORD(RQCheckResultList)
};
