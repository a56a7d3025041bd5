// Where a ledger bill stands in its workflow at each step of its life, and the number a new
// bill gets by its kind.
#include "desks/DemoBillLedger.h"

#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

using Turn = DemoBillLedger::Turn;

// taskStateOf and isOpenForChanges are static and get a bill with nothing but its status set, so
// the table shows what the status alone decides.
TEST(DemoBillLedger, EachStepOfABillsLifeHasItsOwnStateNodeAndTurn)
{
    // billStatus 1 covers approving, returned and withdrawn, which flowStatus and flag tell apart.
    // "complete" covers three ends, of which terminated differs by billStatus 3. In each row the
    // bill is open exactly when the turn is the applicant's.
    const struct {
        const char *status;
        int billStatus;
        const char *flowStatus;
        const char *flag;
        const char *nodeId;
        Turn turn;
        bool open;
    } rows[] = {
        {"draft", 0, "start", "", "start", Turn::Applicant, true},
        {"approving", 1, "active", "", "N2", Turn::Approver, false},
        {"returned", 1, "back", "back", "start", Turn::Applicant, true},
        {"withdrawn", 1, "cancel", "bycancel", "start", Turn::Applicant, true},
        {"approved", 2, "complete", "", "end", Turn::Nobody, false},
        {"finished", 2, "complete", "", "end", Turn::Nobody, false},
        {"terminated", 3, "complete", "", "end", Turn::Nobody, false},
    };
    for (const auto &row : rows) {
        DemoBillLedger::Bill bill;
        bill.status = QString::fromLatin1(row.status);
        const DemoBillLedger::TaskState state = DemoBillLedger::taskStateOf(bill);
        EXPECT_EQ(state.billStatus, row.billStatus) << row.status;
        EXPECT_EQ(state.status, QLatin1String(row.flowStatus)) << row.status;
        EXPECT_EQ(state.flag, QLatin1String(row.flag)) << row.status;
        EXPECT_EQ(state.nodeId, QLatin1String(row.nodeId)) << row.status;
        EXPECT_EQ(state.turn, row.turn) << row.status;
        EXPECT_EQ(DemoBillLedger::isOpenForChanges(bill), row.open) << row.status;
    }
}

TEST(DemoBillLedger, ANewBillIsNumberedByItsKind)
{
    // An empty billType stands for a bill without that entry. BI005 with type 3 and BI006 with
    // type 10 both expect BX, so several kinds share a prefix.
    const struct {
        const char *templateId;
        const char *billType;
        const char *prefix;
    } rows[] = {
        {"SQ001", "", "SQ"},  // the template application (出差申请单)
        {"BI001", "1", "SQ"}, {"BI002", "", "SQ"}, {"JK001", "", "JK"}, {"BI008", "4", "JK"},
        {"BI009", "5", "HK"}, {"BX001", "", "BX"}, {"BI005", "3", "BX"}, {"BI006", "10", "BX"},
    };
    DemoBillLedger ledger;
    for (const auto &row : rows) {
        DemoBillLedger::Bill bill;
        bill.billInfoId = QString::fromLatin1(row.templateId);
        // Tests the first character: for "" it is the terminating zero, and the key is left out
        // instead of being stored with an empty value.
        if (*row.billType)
            bill.data.insert(QStringLiteral("billType"), QString::fromLatin1(row.billType));
        // The number is given to the bill held by the ledger, so it is read back through the
        // returned id and not from the local bill.
        const QString mainId = ledger.store(bill);
        EXPECT_TRUE(ledger.find(mainId)->billNo.startsWith(QLatin1String(row.prefix)))
            << row.templateId << " " << ledger.find(mainId)->billNo.toStdString();
    }
}

} // namespace
