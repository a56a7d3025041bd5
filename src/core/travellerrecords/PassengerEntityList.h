#pragma once

#include "BaseEntityList.h"
#include "PassengerEntity.h"

class PassengerEntityList : public EntityList<PassengerEntity>
{
    Q_GADGET
    TVX_RECORD(PassengerEntityList)
};
