#pragma once

#include "BaseEntityList.h"
#include "ResponseData.h"
#include "UserCorpEntity.h"

#include <optional>

class UserCorpEntityList : public EntityList<UserCorpEntity>
{
    Q_GADGET
    TVX_RECORD(UserCorpEntityList)
public:
    // The corporations of a login reply, from rspData "corpInfo" in reply order; none when
    // rspData is no object. The total count stays 0.
    static std::optional<UserCorpEntityList> dataWithResponseData(const ResponseData &response);
};
