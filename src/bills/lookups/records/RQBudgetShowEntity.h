#pragma once

#include "BaseEntity.h"

class RQBudgetEntity;

// Which budget figures a reply lets the cards show ("000" in the reply means yes).
class RQBudgetShowEntity : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(bool isBudgetShow MEMBER isBudgetShow)
    Q_PROPERTY(bool isBudgetTotal MEMBER isBudgetTotal)
    Q_PROPERTY(bool isBudgetBalance MEMBER isBudgetBalance)
    Q_PROPERTY(bool isBudgetActual MEMBER isBudgetActual)
    Q_PROPERTY(bool isBudgetOccupy MEMBER isBudgetOccupy)
    TVX_RECORD(RQBudgetShowEntity)
public:
    bool isBudgetShow = false;
    bool isBudgetTotal = false;
    bool isBudgetBalance = false;
    bool isBudgetActual = false;
    bool isBudgetOccupy = false;

    // The flags of a reply; the four figure flags count only while the figures are shown at all.
    static RQBudgetShowEntity dataWithBudgetEntity(const RQBudgetEntity &budget);
    // The height of one card: 29 plus 44 per figure shown; 0 when nothing is shown.
    double cellHeight() const;
};
