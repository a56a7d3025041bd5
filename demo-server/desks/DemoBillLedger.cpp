/*
 * Keeps the bills in one in-memory list and derives from each bill's status and workflow object
 * who has to act on it. Bills enter through store, either directly or from a fixture through seed,
 * and are then looked up by id or by login. The lookups hand out pointers into the list, so edits
 * made through them change the stored bill itself. The workflow helpers change only the bill they
 * are given, and the task state is worked out from the status on each call rather than stored.
 */
#include "DemoBillLedger.h"

#include <QDate>
#include <QDateTime>

QString DemoBillLedger::store(Bill bill)
{
    // A known id replaces the whole stored bill, so the caller must pass every field it wants
    // kept. An empty id skips the lookup and leads to a new entry.
    if (Bill *existing = bill.mainId.isEmpty() ? nullptr : find(bill.mainId)) {
        *existing = std::move(bill);
        return existing->mainId;
    }
    ++m_counter;
    // With the counter at 7 the id becomes DM100007 and the bill number ends in 0007, after the
    // kind prefix and the current day. Values the caller supplied are kept, but the counter still
    // advances.
    if (bill.mainId.isEmpty())
        bill.mainId = QStringLiteral("DM%1").arg(100000 + m_counter);
    if (bill.billNo.isEmpty())
        bill.billNo = QStringLiteral("%1%2%3").arg(numberPrefixOf(bill), QDate::currentDate().toString(QStringLiteral("yyyyMMdd")))
                          .arg(m_counter, 4, 10, QLatin1Char('0'));
    // Appending may move the list's elements, so pointers obtained earlier from find or billsOf
    // must not be used after a new bill is stored.
    m_bills.append(std::move(bill));
    return m_bills.last().mainId;
}

DemoBillLedger::Bill *DemoBillLedger::find(const QString &mainId)
{
    for (Bill &bill : m_bills) {
        if (bill.mainId == mainId)
            return &bill;
    }
    return nullptr;
}

const DemoBillLedger::Bill *DemoBillLedger::find(const QString &mainId) const
{
    return const_cast<DemoBillLedger *>(this)->find(mainId);
}

bool DemoBillLedger::remove(const QString &mainId)
{
    for (qsizetype i = 0; i < m_bills.size(); ++i) {
        if (m_bills.at(i).mainId == mainId) {
            m_bills.removeAt(i);
            return true;
        }
    }
    return false;
}

// Matches logins without regard to case. Unlike sameLogin, an empty login here matches bills whose
// login is empty.
QList<DemoBillLedger::Bill *> DemoBillLedger::billsOf(const QString &loginName)
{
    QList<Bill *> found;
    for (Bill &bill : m_bills) {
        if (bill.loginName.compare(loginName, Qt::CaseInsensitive) == 0)
            found.append(&bill);
    }
    return found;
}

void DemoBillLedger::seed(const QJsonObject &fixture)
{
    if (m_seeded)
        return;
    // Later calls do nothing, so bills removed or changed since the first seeding are not
    // restored.
    m_seeded = true;
    for (const char *group : {"todo", "done", "mine"}) {
        for (const QJsonValue &value : fixture.value(QLatin1String(group)).toArray()) {
            const QJsonObject entry = value.toObject();
            const QString mainId = entry.value(QLatin1String("mainId")).toString();
            if (find(mainId))
                continue;
            Bill bill;
            bill.mainId = mainId;
            bill.billNo = entry.value(QLatin1String("billNo")).toString();
            bill.billInfoId = entry.value(QLatin1String("billInfoId")).toString();
            bill.loginName = entry.value(QLatin1String("loginName")).toString();
            bill.corpId = entry.value(QLatin1String("corpId")).toString();
            bill.status = entry.value(QLatin1String("status")).toString();
            bill.data = entry.value(QLatin1String("data")).toObject();
            bill.workflow = entry.value(QLatin1String("workflow")).toObject();
            store(bill);
        }
    }
}

QString DemoBillLedger::approverOf(const Bill &bill)
{
    const QString named = bill.workflow.value(QLatin1String("approver")).toString();
    // A bill whose workflow names no approver waits for the default one.
    return named.isEmpty() ? DefaultApprover : named;
}

bool DemoBillLedger::sameLogin(const QString &a, const QString &b)
{
    // An empty first login matches nothing, so two missing logins don't count as the same person.
    return !a.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0;
}

bool DemoBillLedger::isAwaiting(const Bill &bill, const QString &loginName)
{
    return bill.status == QLatin1String("approving") && sameLogin(approverOf(bill), loginName);
}

QJsonObject DemoBillLedger::stepOf(const QString &name, const QString &assignee, const QString &status, const QString &showType,
                                   const QString &comment, const QString &created, const QString &completed)
{
    return {{QStringLiteral("name"), name},       {QStringLiteral("assignee"), assignee},
            {QStringLiteral("status"), status},   {QStringLiteral("showType"), showType},
            {QStringLiteral("commenta"), comment}, {QStringLiteral("createtime"), created},
            {QStringLiteral("completetime"), completed}, {QStringLiteral("imgUrl"), QString()}};
}

void DemoBillLedger::addStep(Bill &bill, const QJsonObject &step)
{
    QJsonArray steps = bill.workflow.value(QLatin1String("history")).toArray();
    steps.append(step);
    // The array read above is a copy, so it has to be put back for the new step to stick.
    bill.workflow.insert(QStringLiteral("history"), steps);
}

bool DemoBillLedger::handledBy(const Bill &bill, const QString &loginName)
{
    for (const QJsonValue &login : bill.workflow.value(QLatin1String("handledBy")).toArray()) {
        if (sameLogin(login.toString(), loginName))
            return true;
    }
    return false;
}

// Records who handled the bill and when, then moves it to the new status. It adds no history step;
// that is left to addStep.
void DemoBillLedger::finishTask(Bill &bill, const QString &loginName, const QString &newStatus)
{
    QJsonArray handled = bill.workflow.value(QLatin1String("handledBy")).toArray();
    // Each login is listed once, whatever its case.
    if (!handledBy(bill, loginName))
        handled.append(loginName.toLower());
    bill.workflow.insert(QStringLiteral("handledBy"), handled);
    bill.workflow.insert(QStringLiteral("completeTime"), QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    bill.status = newStatus;
}

QString DemoBillLedger::numberPrefixOf(const Bill &bill)
{
    // The bill kind: the type code a field-list bill keeps, else the template it was filled on.
    const QJsonValue code = bill.data.value(QLatin1String("billType"));
    // The code may arrive as a number or as text; a missing or unreadable one becomes 0, which
    // matches no kind below.
    const int type = code.isDouble() ? code.toInt() : code.toString().toInt();
    const QString templateId = bill.billInfoId;
    // The checks run in order and either the code or the template is enough, so type 4 on template
    // SQ001 still gets SQ.
    if (type == 1 || type == 9 || type == 13 || templateId == QLatin1String("SQ001") || templateId == QLatin1String("BI001")
        || templateId == QLatin1String("BI002") || templateId.startsWith(QLatin1String("BT-1")))
        return QStringLiteral("SQ");
    if (type == 4 || templateId == QLatin1String("JK001") || templateId == QLatin1String("BI008")
        || templateId.startsWith(QLatin1String("BT-4")))
        return QStringLiteral("JK");
    if (type == 5 || templateId.startsWith(QLatin1String("BT-5")))
        return QStringLiteral("HK");
    return QStringLiteral("BX");
}

DemoBillLedger::TaskState DemoBillLedger::taskStateOf(const Bill &bill)
{
    TaskState state;
    const QString &status = bill.status;
    if (status == QLatin1String("approving")) {
        state = {1, QStringLiteral("active"), QString(), QStringLiteral("N2"), QStringLiteral("财务经理审批"), Turn::Approver};
    } else if (status == QLatin1String("returned")) {
        state = {1, QStringLiteral("back"), QStringLiteral("back"), QStringLiteral("start"), QStringLiteral("填写单据"), Turn::Applicant};
    } else if (status == QLatin1String("withdrawn")) {
        state = {1, QStringLiteral("cancel"), QStringLiteral("bycancel"), QStringLiteral("start"), QStringLiteral("填写单据"),
                 Turn::Applicant};
    } else if (status == QLatin1String("approved") || status == QLatin1String("finished")) {
        state = {2, QStringLiteral("complete"), QString(), QStringLiteral("end"), QStringLiteral("结束"), Turn::Nobody};
    } else if (status == QLatin1String("terminated")) {
        state = {3, QStringLiteral("complete"), QString(), QStringLiteral("end"), QStringLiteral("结束"), Turn::Nobody};
    }
    // A status without a branch above returns the default-constructed state.
    return state;
}

bool DemoBillLedger::isOpenForChanges(const Bill &bill)
{
    return taskStateOf(bill).turn == Turn::Applicant;
}
