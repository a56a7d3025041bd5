#pragma once

#include "BaseEntity.h"

// One figure row of a budget card: its title and the figure as shown.
class RQBudgetChildEntity : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString number MEMBER number)
    TVX_RECORD(RQBudgetChildEntity)
public:
    QString title;
    QString number;

    static RQBudgetChildEntity dataWithTitle(const QString &title, const QString &number);
};
