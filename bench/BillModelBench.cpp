/*
 * Times the way from a bill reply's bytes to its submit body, next to a plain parse of the same
 * bytes. The reply is built once from a demo fixture and serialised before timing; the timed step
 * then parses it, fills a fresh manager and asks that for the body.
 */
#include "DemoBackend.h"
#include "ParseRatioBench.h"
#include "RQReceiptEntity.h"
#include "RQReceiptManager.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <benchmark/benchmark.h>

namespace {

// The reply of a travel bill with `rows` detail lines, as the server sends it.
QByteArray billBenchReply(int rows)
{
    QJsonObject reply = DemoBackend::defaultFixture(QStringLiteral("bills/travel-reimbursement.json"));
    QJsonArray details;
    QJsonArray shares;
    // Counting from 1 makes detail_no match the row's position. The sums stay consistent: row 1
    // has 101 before tax, 6.00 tax and 107 in total.
    for (int i = 1; i <= rows; ++i) {
        details.append(QJsonObject{
            {QStringLiteral("detail_no"), QString::number(i)},
            {QStringLiteral("detail_expenseType"), QJsonObject{{QStringLiteral("LABEL"), QStringLiteral("住宿费")}, {QStringLiteral("VALUE"), QStringLiteral("HOTEL")}}},
            {QStringLiteral("detail_dimAccount"), QJsonObject{{QStringLiteral("LABEL"), QStringLiteral("财务部")}, {QStringLiteral("VALUE"), QStringLiteral("D1001")}}},
            {QStringLiteral("detail_startDate"), QStringLiteral("2024-03-14")},
            {QStringLiteral("detail_city"), QStringLiteral("上海")},
            {QStringLiteral("detail_notaxmoney"), QString::number(100 + i)},
            {QStringLiteral("detail_taxmoney"), QStringLiteral("6.00")},
            {QStringLiteral("detail_originalCurrencySum"), QString::number(106 + i)},
            {QStringLiteral("voice"), QJsonObject{{QStringLiteral("detail_invoicecode"), QStringLiteral("310018002111")},
                                                  {QStringLiteral("detail_invoicenum"), QStringLiteral("12345678")}}},
        });
        if (i % 10 == 0)
            shares.append(QJsonObject{{QStringLiteral("share_connNo"), QJsonObject{{QStringLiteral("LABEL"), QString::number(i)}}},
                                      {QStringLiteral("share_originalCurrency"), QString::number(106 + i)}});
    }
    // insert replaces a DATA value the fixture may already have, so only the generated rows
    // remain.
    reply.insert(QStringLiteral("DATA"), QJsonObject{{QStringLiteral("detail"), details}, {QStringLiteral("share"), shares}});
    return QJsonDocument(reply).toJson(QJsonDocument::Compact);
}

// Building the model of a 200-line bill and its submit body, against parsing its reply alone.
void BM_BillModelAndSubmitBody(benchmark::State &state)
{
    const QByteArray reply = billBenchReply(int(state.range(0)));
    timeAgainstParse(state, reply, "model_and_body_ms", [&reply] {
        // The manager is created inside the timed step, so no state carries over between rounds.
        // The parse is part of the step too, so the measured time includes it.
        RQReceiptManager manager;
        manager.setReceiptEntity(RQReceiptEntity::fromReplyData(QJsonDocument::fromJson(reply).object()));
        const QVariantMap body = manager.submitParameter();
        benchmark::DoNotOptimize(body);
    });
}

} // namespace

// Arg(200) is what state.range(0) returns, the number of detail lines.
BENCHMARK(BM_BillModelAndSubmitBody)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(20);
