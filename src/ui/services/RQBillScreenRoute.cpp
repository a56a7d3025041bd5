#include "RQBillScreenRoute.h"

#include "RQScreenRegistry.h"

bool RQBillScreenRoute::isFieldListForm(const QString &formKind)
{
    return formKind.compare(kFieldListFormKind, Qt::CaseInsensitive) == 0;
}

RQBillScreenRoute RQBillScreenRoute::route(const QString &formKind, const QVariantMap &templateArguments,
                                           const QString &billNumber, const QString &typeId, const QString &billName,
                                           qint64 mode)
{
    // The field-list screen loads a listed bill by its number; without one it could only
    // start a new bill, so such a row stays with the template document.
    if (!isFieldListForm(formKind) || billNumber.isEmpty())
        return {RQScreenRegistry::kBill, templateArguments};
    QVariantMap arguments{{QStringLiteral("billNumber"), billNumber},
                          {QStringLiteral("billId"), typeId},
                          {QStringLiteral("mode"), mode}};
    if (!billName.isEmpty())
        arguments.insert(QStringLiteral("billName"), billName);
    return {RQScreenRegistry::kBillReimbursement, arguments};
}

RQBillScreenRoute RQBillScreenRoute::viewRoute(const QString &formKind, const QString &billId, const QString &billNo)
{
    return route(formKind,
                 {{QStringLiteral("billId"), billId},
                  {QStringLiteral("billNumber"), billNo},
                  {QStringLiteral("pageStatus"), QStringLiteral("billView")}},
                 billNo, billId, QString());
}

RQBillScreenRoute RQBillScreenRoute::newBillRoute(const QString &formKind, const QVariantMap &templateArguments,
                                                  const QString &billClassify, const QString &typeName)
{
    if (!isFieldListForm(formKind))
        return {RQScreenRegistry::kBill, templateArguments};
    return {RQScreenRegistry::kBillReimbursement,
            {{QStringLiteral("billType"), billClassify == QLatin1String("1") ? 1 : 2},
             {QStringLiteral("billTypeName"), typeName}}};
}
