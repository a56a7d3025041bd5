#include "RQBudgetChildEntity.h"

TVX_REGISTER_RECORD(RQBudgetChildEntity)

RQBudgetChildEntity RQBudgetChildEntity::dataWithTitle(const QString &title, const QString &number)
{
    RQBudgetChildEntity child;
    child.title = title;
    child.number = number;
    return child;
}

#include "moc_RQBudgetChildEntity.cpp"
