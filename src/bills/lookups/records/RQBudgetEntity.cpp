#include "RQBudgetEntity.h"

#include "RQHTTPManager.h"
#include "RQMoney.h"

TVX_REGISTER_RECORD(RQBudgetEntity)

void RQBudgetEntity::queryBudgetWithBillNumber(const QString &billNumber, const QString &date, const QObject *context,
                                               BudgetBlock block)
{
    QVariantMap parameters;
    if (!billNumber.isNull())
        parameters.insert(QStringLiteral("billmaininfo"), billNumber);
    if (!date.isNull())
        parameters.insert(QStringLiteral("date"), date);
    RQHTTPManager::postURL(QStringLiteral("queryBudgetApp"), parameters, context,
                           [block](bool success, const ResponseData &response, const RQError &error) {
                               if (!block)
                                   return;
                               std::optional<RQBudgetEntity> budget;
                               if (success)
                                   budget = BaseEntity::dataWithResponseData<RQBudgetEntity>(response);
                               block(success && budget.has_value(), budget, error);
                           });
}

QString RQBudgetEntity::figureText(const QString &figure)
{
    const std::optional<RQMoney> money = RQMoney::fromText(figure);
    return money ? money->toText() : QStringLiteral("0.00");
}

#include "moc_RQBudgetEntity.cpp"
