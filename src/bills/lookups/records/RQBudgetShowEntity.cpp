#include "RQBudgetShowEntity.h"

#include "RQBudgetEntity.h"

TVX_REGISTER_RECORD(RQBudgetShowEntity)

namespace {
bool budgetShowFlag(const QString &flag)
{
    return flag == QLatin1String("000");
}
} // namespace

RQBudgetShowEntity RQBudgetShowEntity::dataWithBudgetEntity(const RQBudgetEntity &budget)
{
    RQBudgetShowEntity show;
    if (!budgetShowFlag(budget.budgetShow))
        return show;
    show.isBudgetShow = true;
    show.isBudgetTotal = budgetShowFlag(budget.budgetTotal);
    show.isBudgetBalance = budgetShowFlag(budget.budgetBalance);
    show.isBudgetActual = budgetShowFlag(budget.budgetActual);
    show.isBudgetOccupy = budgetShowFlag(budget.budgetOccupy);
    return show;
}

double RQBudgetShowEntity::cellHeight() const
{
    if (!isBudgetShow)
        return 0;
    double height = 29;
    for (const bool shown : {isBudgetTotal, isBudgetBalance, isBudgetActual, isBudgetOccupy}) {
        if (shown)
            height += 44;
    }
    return height;
}

#include "moc_RQBudgetShowEntity.cpp"
