#pragma once

#include "BaseEntity.h"
#include "RQBudgetDetailEntity.h"

#include <QList>
#include <QObject>
#include <functional>
#include <optional>

// The budget position of a bill ("queryBudgetApp"): which figures to show and the lines of the
// month, quarter and year.
class RQBudgetEntity : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString budgetShow MEMBER budgetShow)
    Q_PROPERTY(QString budgetTotal MEMBER budgetTotal)
    Q_PROPERTY(QString budgetBalance MEMBER budgetBalance)
    Q_PROPERTY(QString budgetActual MEMBER budgetActual)
    Q_PROPERTY(QString budgetOccupy MEMBER budgetOccupy)
    Q_PROPERTY(QList<RQBudgetDetailEntity> Y MEMBER Y)
    Q_PROPERTY(QList<RQBudgetDetailEntity> S MEMBER S)
    Q_PROPERTY(QList<RQBudgetDetailEntity> M MEMBER M)
    TVX_RECORD(RQBudgetEntity)
public:
    QString budgetShow, budgetTotal, budgetBalance, budgetActual, budgetOccupy;
    QList<RQBudgetDetailEntity> Y, S, M;

    using BudgetBlock = std::function<void(bool success, const std::optional<RQBudgetEntity> &budget, const RQError &error)>;
    // "billmaininfo" and "date" go only when given.
    static void queryBudgetWithBillNumber(const QString &billNumber, const QString &date, const QObject *context,
                                          BudgetBlock block);
    // A figure with two places, no grouping; "0.00" when it is missing or no number.
    static QString figureText(const QString &figure);
};
