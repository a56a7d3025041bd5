#pragma once

#include <QJsonArray>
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
    void reset() { m_bills.clear(); m_counter = 0; m_seeded = false; }

    // The colleagues' bills of the workflow fixture ("todo", "done" and "mine" entries), filed
    // once after a start or reset by whichever desk is asked first, so that every desk knows them.
    void seed(const QJsonObject &fixture);

    // Every bill in approval waits at the finance manager's node; its approver is this login
    // unless the bill's workflow names another.
    static inline const QString DefaultApprover = QStringLiteral("manager");
    static QString approverOf(const Bill &bill);
    static bool sameLogin(const QString &a, const QString &b);
    // The login may act on the bill's waiting task.
    static bool isAwaiting(const Bill &bill, const QString &loginName);
    // Where a bill stands in its workflow, as the server's task record names it: state code
    // (0 not sent, 1 in approval or sent back to its start, 2 approved or finished, 3 ended),
    // flow status, refusal flag, node and whose turn it is.
    enum class Turn { Applicant, Approver, Nobody };
    struct TaskState {
        int billStatus = 0;
        QString status = QStringLiteral("start");
        QString flag;
        QString nodeId = QStringLiteral("start");
        QString nodeName = QStringLiteral("填写单据");
        Turn turn = Turn::Applicant;
    };
    static TaskState taskStateOf(const Bill &bill);
    // The applicant may still change the bill: a draft, or a bill returned or withdrawn.
    static bool isOpenForChanges(const Bill &bill);
    // The first letters of a new bill's number by its kind: "SQ" applications, "JK" loans,
    // "HK" repayments, "BX" the rest.
    static QString numberPrefixOf(const Bill &bill);
    // A step of the bill's history, as the approval history lists it.
    static QJsonObject stepOf(const QString &name, const QString &assignee, const QString &status, const QString &showType,
                              const QString &comment, const QString &created, const QString &completed);
    static void addStep(Bill &bill, const QJsonObject &step);
    // The approver handled the bill: it leaves the to-do list for the approver's done list.
    static void finishTask(Bill &bill, const QString &loginName, const QString &newStatus);
    static bool handledBy(const Bill &bill, const QString &loginName);

private:
    QList<Bill> m_bills;
    int m_counter = 0;
    bool m_seeded = false;
};
