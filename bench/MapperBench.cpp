#include "BenchRecords.h"
#include "ParseRatioBench.h"
#include "ResponseData.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

QByteArray largeReply(int rows)
{
    QJsonArray data;
    for (int i = 0; i < rows; ++i) {
        data.append(QJsonObject{
            {"id", QString::number(100000 + i)},
            {"billnumber", QStringLiteral("BX%1").arg(i, 8, 10, QLatin1Char('0'))},
            {"billname", QStringLiteral("差旅费报销单")},
            {"empname", QStringLiteral("张三")},
            {"deptname", QStringLiteral("财务部")},
            {"createtime", "2026-12-13 09:30:00"},
            {"amount", 1234.5 + i},
            {"billtype", "3"},
            {"urgent", i % 2 == 0},
            {"city", QJsonObject{{"id", "310100"}, {"name", QStringLiteral("上海")}, {"code", "SHA"}}},
        });
    }
    const QJsonObject envelope{{"msgType", "S"}, {"rspCode", "0000"},
                               {"rspData", QJsonObject{{"total", rows}, {"data", data}}}};
    return QJsonDocument(envelope).toJson(QJsonDocument::Compact);
}

// Parsing alone: what any reply costs before it becomes records.
void BM_ParseReplyOnly(benchmark::State &state)
{
    const QByteArray bytes = largeReply(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QJsonDocument document = QJsonDocument::fromJson(bytes);
        benchmark::DoNotOptimize(document);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// A reply's bytes to a list of records, the road every list screen's reply takes: the envelope
// (checked and classified, its payload kept as text), then the page's total and rows through the
// one mapper, read where they lie, timed against the bare parse of the same bytes in the same
// iteration. Goal: 1.5 times the parse.
void BM_ParseAndMapReply(benchmark::State &state)
{
    const QByteArray bytes = largeReply(static_cast<int>(state.range(0)));
    timeAgainstParse(
        state, bytes, "parse_and_map_ms",
        [&bytes] {
            const ResponseData reply = ResponseData::dataWithResponseBody(bytes);
            BenchBillEntityList list = BaseEntityList::dataWithResponseData<BenchBillEntityList>(reply);
            benchmark::DoNotOptimize(list);
        },
        1.5);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The texts and numbers of one row, in the order its keys come.
struct CopiedRow
{
    QString texts[12];
    double numbers[4] = {};
};

void copyRow(const QJsonObject &object, CopiedRow &row, int &text, int &number)
{
    for (auto entry = object.constBegin(); entry != object.constEnd(); ++entry) {
        const QJsonValueConstRef value = *entry;
        switch (value.type()) {
        case QJsonValue::String: row.texts[text++ % 12] = value.toString(); break;
        case QJsonValue::Double:
        case QJsonValue::Bool: row.numbers[number++ % 4] = value.toDouble(); break;
        case QJsonValue::Object: copyRow(value.toObject(), row, text, number); break;
        default: break;
        }
    }
}

// What mapping a parsed reply cannot go below: the bare parse, then each row's texts and numbers
// copied in key order into a plain struct, no key searched and no field written by its property.
// The road above reads the reply's text where it lies instead of parsing it first, and so goes
// below this floor.
void BM_ParseAndCopyTexts(benchmark::State &state)
{
    const QByteArray bytes = largeReply(static_cast<int>(state.range(0)));
    timeAgainstParse(state, bytes, "parse_and_copy_ms", [&bytes] {
        const QJsonObject reply = QJsonDocument::fromJson(bytes).object();
        const QJsonArray rows =
            reply.value(QLatin1String("rspData")).toObject().value(QLatin1String("data")).toArray();
        std::vector<CopiedRow> copied(std::size_t(rows.size()));
        std::size_t at = 0;
        for (const QJsonValue &row : rows) {
            int text = 0;
            int number = 0;
            copyRow(row.toObject(), copied[at++], text, number);
        }
        benchmark::DoNotOptimize(copied);
    });
}

// The mapping alone, on a reply read once beforehand (its envelope checked, its payload kept as
// the reply's text).
void BM_MapParsedReply(benchmark::State &state)
{
    const ResponseData reply = ResponseData::dataWithResponseBody(largeReply(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        BenchBillEntityList list = BaseEntityList::dataWithResponseData<BenchBillEntityList>(reply);
        benchmark::DoNotOptimize(list);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(BM_ParseReplyOnly)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseAndMapReply)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseAndCopyTexts)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapParsedReply)->Arg(5000)->Unit(benchmark::kMillisecond);
