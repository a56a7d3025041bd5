#pragma once

#include "DemoBillLedger.h"
#include "DemoDesk.h"

#include <QHash>
#include <QJsonArray>
#include <QList>

// The demo back end's approval lists, workflow actions and delegation over the ledger's bills.
//
// Every bill in approval waits at the finance manager's node, whose approver is the demo
// approver "manager" unless the bill's workflow names another login. Agreeing, returning and
// refusing move the ledger's bill on and add a step to its history, so the to-do list, the done
// list, my bills and the history all follow. At the first request after a start or reset the
// desk files the bills of "approvals/workflow-bills.json" into the ledger: forty colleagues'
// bills, a colleague's trip plan (kept with the trip plans) and two of the demo employee's bills
// wait for the approver, so the to-do list starts at 43.
class DemoWorkflowDesk : public DemoDesk
{
public:
    static inline const QString BillsFixture = QStringLiteral("approvals/workflow-bills.json");
    static inline const QString ApproverLogin = QStringLiteral("manager");
    // The kind of a bill ("billType") as the lists name it: its own, else the kind of the
    // template it was filed on ("BILLTYPE"), else a reimbursement.
    static QString kindOf(const DemoBillLedger::Bill &bill);

    bool handles(const QString &action) const override;
    QJsonObject answer(const DemoDeskCall &call) override;
    void reset() override;

private:
    void seed(const DemoDeskCall &call);
    QJsonObject lists(const DemoDeskCall &call);
    QJsonObject mainPage(const DemoDeskCall &call);
    // The departments of the bills the user approves or approved: the approval filter's choices.
    QJsonObject taskDepartments(const DemoDeskCall &call);
    QJsonObject move(const DemoDeskCall &call);
    QJsonObject history(const DemoDeskCall &call);
    QJsonObject signers(const DemoDeskCall &call);
    QJsonObject copies(const DemoDeskCall &call);
    QJsonObject delegation(const DemoDeskCall &call);

    bool m_seeded = false;
    QJsonObject m_fixture;
    QHash<QString, QList<QJsonObject>> m_copyTasks;   // by lower-case login name
    QHash<QString, QList<QJsonObject>> m_delegations; // by lower-case login name
    int m_counter = 0;
};
