#include "MultipleOptionsViewEntity.h"

TVX_REGISTER_RECORD(MultipleOptionsViewEntity)

void MultipleOptionsViewEntity::clearData()
{
    IDs.clear();
    names.clear();
    selectedArray.clear();
}

#include "moc_MultipleOptionsViewEntity.cpp"
