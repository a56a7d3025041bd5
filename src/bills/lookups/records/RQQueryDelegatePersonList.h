#pragma once

#include "BaseEntityList.h"
#include "RQQueryDelegatePerson.h"

// A page of the persons the user may act for.
class RQQueryDelegatePersonList : public EntityList<RQQueryDelegatePerson>
{
    Q_GADGET
    TVX_RECORD(RQQueryDelegatePersonList)
public:
    // The user's own entry first, then the persons of the list.
    void insertDefaultDelegatePerson();
};
