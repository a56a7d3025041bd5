#pragma once

#include "BaseEntityList.h"
#include "RQRelationPayPlanEntity.h"

// Every pay plan of a contract.
class RQRelationPayPlanEntityList : public EntityList<RQRelationPayPlanEntity>
{
    Q_GADGET
    TVX_RECORD(RQRelationPayPlanEntityList)
};
