#include "RQColumnRightInfo.h"

TVX_REGISTER_RECORD(RQColumnRightInfo)

bool RQColumnRightInfo::isEditEqual000() const
{
    if (isBack)
        return isBackEditEqual000() && isHaveEditCompetence;
    return RQAreaRightInfo::isEditEqual000();
}

void RQColumnRightInfo::changeIsNotNullWithIsNeedFill(bool needFill)
{
    isNotNull = needFill ? QStringLiteral("000") : QStringLiteral("001");
}

#include "moc_RQColumnRightInfo.cpp"
