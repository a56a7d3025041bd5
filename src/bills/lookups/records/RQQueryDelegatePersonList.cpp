/*
 * Puts the signed-in user in front of the loaded persons.
 */
#include "RQQueryDelegatePersonList.h"

TVX_REGISTER_RECORD(RQQueryDelegatePersonList)

void RQQueryDelegatePersonList::insertDefaultDelegatePerson()
{
    // Nothing checks for an entry already there: a second call adds a second one.
    dataList.prepend(RQQueryDelegatePerson::defaultDelegatePersonData());
}

#include "moc_RQQueryDelegatePersonList.cpp"
