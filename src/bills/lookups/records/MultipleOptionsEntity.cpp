#include "MultipleOptionsEntity.h"

TVX_REGISTER_RECORD(MultipleOptionsEntity)

MultipleOptionsEntity MultipleOptionsEntity::dataWithName(const QString &name, const QString &id)
{
    MultipleOptionsEntity option;
    option.name = name;
    option.ID = id;
    return option;
}

std::optional<MultipleOptionsEntity> MultipleOptionsEntity::dataWithArray(const std::optional<QStringList> &array)
{
    if (!array)
        return std::nullopt;
    return dataWithName(array->value(0), array->isEmpty() ? QString() : array->last());
}

#include "moc_MultipleOptionsEntity.cpp"
