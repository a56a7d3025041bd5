#pragma once

#include "DemoBillLedger.h"
#include "DemoDesk.h"

#include <QJsonArray>

// The field-list bill forms of the demo back end: the forms of an application, a daily
// reimbursement, a loan, a repayment and a travel reimbursement; saving and submitting them into
// the shared ledger (a repeated record id answers the same bill); red reversal, the open-loan
// check and the reimbursement data of the caller's approved trip plans.
class DemoFieldFormDesk : public DemoDesk
{
public:
    bool handles(const QString &action) const override;
    QJsonObject answer(const DemoDeskCall &call) override;

    // The form of a bill type id ("FF001" …); empty for another id.
    static QJsonObject formOf(const QString &billId);
    // What a list entry tells of a bill filed on a field list (applicant, department, memo,
    // amount, and its lines by expense), so that a template shows the bill filled in.
    static QJsonObject summaryOf(const DemoBillLedger::Bill &bill);
    // The bill's own rows (lines with their taxes and invoices, payees with their accounts,
    // write-offs, sharing) put on the template areas given, replacing what `data` holds for
    // those areas; areas the template lacks are left out.
    static QJsonObject withOwnRows(const DemoBillLedger::Bill &bill, const QJsonArray &templateAreas, QJsonObject data);

private:
    QJsonObject newForm(const DemoDeskCall &call);
    QJsonObject savedForm(const DemoDeskCall &call);
    QJsonObject save(const DemoDeskCall &call, bool submit);
    QJsonObject redRush(const DemoDeskCall &call);
    QJsonObject existsLoan(const DemoDeskCall &call);
    QJsonObject checkReimbursement(const DemoDeskCall &call);
};
