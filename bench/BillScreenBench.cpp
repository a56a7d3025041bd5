#include "DemoBackend.h"
#include "RQReceiptEntity.h"
#include "RQReceiptViewController.h"
#include "ScreenFrameBench.h"

#include <QJsonArray>

namespace {

// A travel bill with `rows` detail lines as the template reply hands it to the screen.
RQReceiptEntity billScreenBenchReceipt(int rows)
{
    QJsonObject reply = DemoBackend::defaultFixture(QStringLiteral("bills/travel-reimbursement.json"));
    QJsonArray details;
    for (int i = 1; i <= rows; ++i) {
        details.append(QJsonObject{
            {QStringLiteral("detail_no"), QString::number(i)},
            {QStringLiteral("detail_expenseType"), QJsonObject{{QStringLiteral("LABEL"), QStringLiteral("住宿费")}, {QStringLiteral("VALUE"), QStringLiteral("HOTEL")}}},
            {QStringLiteral("detail_startDate"), QStringLiteral("2024-03-14")},
            {QStringLiteral("detail_city"), QStringLiteral("上海")},
            {QStringLiteral("detail_notaxmoney"), QString::number(100 + i)},
            {QStringLiteral("detail_originalCurrencySum"), QString::number(106 + i)},
        });
    }
    reply.insert(QStringLiteral("DATA"), QJsonObject{{QStringLiteral("detail"), details}});
    return RQReceiptEntity::fromReplyData(reply);
}

// Opening a bill of 200 detail lines up to its first painted frame, then frames of scrolling it.
void BM_BillScreenOpenAndScroll(benchmark::State &state)
{
    const RQReceiptEntity receipt = billScreenBenchReceipt(int(state.range(0)));
    timeOpenAndScroll(
        state,
        [&receipt] {
            auto *screen = new RQReceiptViewController();
            screen->resize(375, 667);
            screen->applyReceipt(receipt);
            screen->show();
            screen->loadViewIfNeeded();
            return screen;
        },
        97, 97 * 8, {.firstFrameMs = 20, .scrollFrameMs = 16});
}

} // namespace

BENCHMARK(BM_BillScreenOpenAndScroll)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(5);
