#include "RQItineraryEntity.h"

#include "UserInfo.h"

TVX_REGISTER_RECORD(RQItineraryEntity)

void RQItineraryEntity::setItineraryEntity(const ItineraryEntity &plan)
{
    ItineraryEntity copy(plan);
    if (const auto user = UserInfo::userInfo()) {
        if (copy.reqUser.isEmpty() || copy.reqUserId.isEmpty()) {
            copy.reqUser = user->name;
            copy.reqUserId = user->employeeId;
        }
        if (copy.deptid.isEmpty() || copy.deptname.isEmpty()) {
            copy.deptid = user->depatementId;
            copy.deptname = user->depatementName;
        }
    }
    m_itineraryEntity = copy;
}

#include "moc_RQItineraryEntity.cpp"
