#pragma once

#include "BaseEntityList.h"
#include "PassengerCheckEntity.h"

class PassengerCheckEntityList : public EntityList<PassengerCheckEntity>
{
    Q_GADGET
    TVX_RECORD(PassengerCheckEntityList)
};
