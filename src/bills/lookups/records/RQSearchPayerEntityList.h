#pragma once

#include "BaseEntityList.h"
#include "RQSearchPayerEntity.h"

// A page of payees of one tab of the template bill's payee lookup.
class RQSearchPayerEntityList : public EntityList<RQSearchPayerEntity>
{
    Q_GADGET
    TVX_RECORD(RQSearchPayerEntityList)
};
