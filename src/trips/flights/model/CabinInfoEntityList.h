#pragma once

#include "BaseEntityList.h"
#include "CabinInfoEntity.h"
#include "ResponseData.h"

// The flights of one search reply.
class CabinInfoEntityList : public EntityList<CabinInfoEntity>
{
    Q_GADGET
    TVX_RECORD(CabinInfoEntityList)
public:
    static CabinInfoEntityList dataWithResponseData(const ResponseData &response);
    static CabinInfoEntityList dataWithResponseDataTmp(const ResponseData &response) { return dataWithResponseData(response); }
};
