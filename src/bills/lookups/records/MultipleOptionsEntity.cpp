#include "MultipleOptionsEntity.h"

TVX_REGISTER_RECORD(MultipleOptionsEntity)

MultipleOptionsEntity MultipleOptionsEntity::dataWithName(const QString &name, const QString &id)
{
    MultipleOptionsEntity option;
    option.name = name;
    option.ID = id;
    return option;
}

#include "moc_MultipleOptionsEntity.cpp"
