#pragma once

#include "DemoDesk.h"

#include <QDate>
#include <QJsonArray>
#include <QList>
#include <QStringList>

class DemoBillLedger;

// The report actions: budget execution and composition over three years of budgets by
// department and subject, the personal budget, the approval-time ranking, loans and debts, the
// options of the report filters and the drill-down bill lists. Actual amounts and approvals come
// from the shared ledger of bills (so a bill filed or approved in the demo moves the reports) on
// top of a steady history. Each report action needs its right in the signed-in user's record;
// the user is the session's, whatever the post names.
class DemoReportDesk : public DemoDesk
{
public:
    bool handles(const QString &action) const override;
    QJsonObject answer(const DemoDeskCall &call) override;

    // Today of the figures; tests pin it, the default is the system date.
    static void setToday(const QDate &today);
    static QDate today();

    struct Department {
        QString id;
        QString name;
    };
    static QList<Department> departments();
    // The budget of a department and subject for a month (1 … 12) of a year.
    static double budgetOf(int deptIndex, int subjectIndex, int year, int month);
    // The steady history of actual spending before this month (the ledger adds the rest).
    static double historyOf(int deptIndex, int subjectIndex, int year, int month);

private:
    QJsonObject budgetRate(const DemoDeskCall &call) const;
    QJsonObject budgetComprise(const DemoDeskCall &call, bool detail) const;
    QJsonObject budgetPerson(const DemoDeskCall &call) const;
    QJsonObject approvalAgeing(const DemoDeskCall &call) const;
    QJsonObject personalLoans(const DemoDeskCall &call) const;
    QJsonObject employeeDebts(const DemoDeskCall &call) const;
    QJsonObject billDetails(const DemoDeskCall &call) const;
    QJsonObject options(const DemoDeskCall &call) const;
};
