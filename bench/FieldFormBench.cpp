/*
 * Times the whole handling of a saved reimbursement form, from reply bytes to the body for saving
 * or submitting, next to a plain parse of the same bytes. The reply is generated once; each timed
 * round parses it, loads a new bill, autofills amounts, validates and builds the body.
 */
#include "desks/DemoFieldFormDesk.h"
#include "ParseRatioBench.h"
#include "RQBillEntity.h"
#include "RQBillFormEntity.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <benchmark/benchmark.h>

namespace {

// The demo daily reimbursement form, saved with `rows` detail lines, as the server sends it.
QByteArray fieldFormBenchReply(int rows)
{
    QJsonObject form = DemoFieldFormDesk::formOf(QStringLiteral("BI005"));
    QJsonArray details;
    for (int i = 1; i <= rows; ++i) {
        details.append(QJsonObject{{QStringLiteral("detail_no"), QString::number(i)},
                                   {QStringLiteral("detail_costType"), QStringLiteral("12@差旅费")},
                                   {QStringLiteral("detail_invoicetype"), QStringLiteral("P@增值税普通发票")},
                                   {QStringLiteral("detail_taxRate"), QStringLiteral("6")},
                                   {QStringLiteral("detail_originalCurrencySum"), QString::number(100 + i) + QStringLiteral(".50")},
                                   {QStringLiteral("detail_taxpricetotal"), QString::number(100 + i) + QStringLiteral(".50")}});
    }
    // Payment and main are single rows holding 1.00, while 200 detail lines add up to 40200.00, so
    // the stored amounts don't already agree with the details.
    form.insert(QStringLiteral("data"),
                QJsonObject{{QStringLiteral("detail"), details},
                            {QStringLiteral("payment"), QJsonArray{QJsonObject{{QStringLiteral("payment_getName"), QStringLiteral("E1@演示员工")},
                                                                               {QStringLiteral("payment_originalCurrencySum"), QStringLiteral("1.00")}}}},
                            {QStringLiteral("main"), QJsonArray{QJsonObject{{QStringLiteral("main_originalCurrencySum"), QStringLiteral("1.00")}}}}});
    form.insert(QStringLiteral("billStatus"), QJsonObject{{QStringLiteral("billStatus"), 0}, {QStringLiteral("nodeId"), QStringLiteral("start")}});
    // The form is wrapped under rspData, the key the timed step unwraps; the two must change
    // together, or the bill would be loaded from an undefined value.
    return QJsonDocument(QJsonObject{{QStringLiteral("rspData"), form}}).toJson(QJsonDocument::Compact);
}

// Loading a 200-line reimbursement into the bill, validating it and building its body, against
// parsing its reply alone.
void BM_FieldFormBillLoadValidateAndBody(benchmark::State &state)
{
    const QByteArray reply = fieldFormBenchReply(int(state.range(0)));
    timeAgainstParse(state, reply, "load_validate_body_ms", [&reply] {
        // A new bill per round keeps amounts filled in by one round from reaching the next.
        RQBillEntity bill;
        bill.dataType = RQBillEntity::DataTypeList;
        bill.setBillFormEntity(RQBillFormEntity::formWithJson(QJsonDocument::fromJson(reply).object().value(QLatin1String("rspData"))));
        // Autofill comes before validation and the body, so both work on the bill as autofill
        // leaves it.
        bill.autofillAmountWithAreaType(RQAreaCommonInfo::AreaTypeDetail);
        // The message is kept only so that the compiler can't drop the validation; the body is
        // built whatever it says.
        const QString message = bill.errorMessage();
        const QVariantMap body = bill.saveOrSubmitReceiptData();
        benchmark::DoNotOptimize(message);
        benchmark::DoNotOptimize(body);
    });
}

} // namespace

// Twenty fixed iterations with 200 detail lines, the same load as the bill model benchmark.
BENCHMARK(BM_FieldFormBillLoadValidateAndBody)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(20);
