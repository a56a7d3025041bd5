#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

// The bills the demo employees saved and submitted, shared by the desks that file them and the
// desks that move them through their workflow. A bill is kept as the JSON the filing desk
// builds; the ledger only numbers and finds them.
class DemoBillLedger
{
public:
    struct Bill {
        QString mainId;        // "main_id" handed back on save
        QString billNo;
        QString billInfoId;    // the template (bill type)
        QString loginName;     // the applicant
        QString corpId;
        QString status;        // "draft", "approving", "approved", "returned", "withdrawn", "finished"
        QJsonObject data;      // whatever the filing desk stores: form values, template, amounts
        QJsonObject workflow;  // whatever the workflow desk keeps: nodes, history, assignee
    };

    // Adds the bill with a fresh main id and bill number when it has none; returns its main id.
    QString store(Bill bill);
    Bill *find(const QString &mainId);
    const Bill *find(const QString &mainId) const;
    bool remove(const QString &mainId);
    QList<Bill> bills() const { return m_bills; }
    QList<Bill *> billsOf(const QString &loginName);
    void reset() { m_bills.clear(); m_counter = 0; }

private:
    QList<Bill> m_bills;
    int m_counter = 0;
};
