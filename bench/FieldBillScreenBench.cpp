/*
 * Measures opening and scrolling the screen of a saved bill with many detail lines. The form is
 * put together once from the demo desk's BI005 form, and the timing helper receives a factory that
 * creates a screen, gives it that form and shows it.
 */
#include "DemoBackend.h"
#include "RQBillFormEntity.h"
#include "RQBillReimbursementViewController.h"
#include "ScreenFrameBench.h"
#include "desks/DemoFieldFormDesk.h"

#include <QJsonArray>

namespace {

// A saved "日常报销单" with `rows` detail lines, as the server hands its form to a listed bill.
RQBillFormEntity fieldBillBenchForm(int rows)
{
    QJsonObject form = DemoFieldFormDesk::formOf(QStringLiteral("BI005"));
    QJsonArray details;
    for (int i = 1; i <= rows; ++i) {
        details.append(QJsonObject{{QStringLiteral("detail_costType"), QStringLiteral("12@差旅费")},
                                   {QStringLiteral("detail_originalCurrencySum"), QString::number(100 + i) + QStringLiteral(".00")},
                                   {QStringLiteral("detail_remark"), QStringLiteral("第%1笔").arg(i)},
                                   {QStringLiteral("detail_no"), QString::number(i)}});
    }
    // Replaces whatever data the demo form carried, leaving the detail area as the only one
    // filled.
    form.insert(QStringLiteral("data"), QJsonObject{{QStringLiteral("detail"), details}});
    form.insert(QStringLiteral("billStatus"), QJsonObject{{QStringLiteral("billStatus"), 0}, {QStringLiteral("status"), QStringLiteral("start")}});
    return RQBillFormEntity::formWithJson(form);
}

// Opening a listed bill of 200 detail lines up to its first painted frame, then frames of
// scrolling it.
void BM_FieldBillScreenOpenAndScroll(benchmark::State &state)
{
    // Built before the timing helper is called and captured by reference, so the factory doesn't
    // spend time on making rows.
    const RQBillFormEntity form = fieldBillBenchForm(int(state.range(0)));
    timeOpenAndScroll(
        state,
        [&form] {
            RQBillReimbursementViewController *screen =
                RQBillReimbursementViewController::initWithInvoiceEntity(QStringLiteral("BI005"), QStringLiteral("BX-BENCH"), QString());
            // Size and form are set before show, so the first painted frame is laid out at phone
            // size with its rows present, not as an empty screen filled later.
            screen->resize(375, 667);
            screen->applyListedForm(form);
            screen->show();
            screen->loadViewIfNeeded();
            return screen;
        },
        97, 97 * 8, {.firstFrameMs = 20, .scrollFrameMs = 16});
}

} // namespace

BENCHMARK(BM_FieldBillScreenOpenAndScroll)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(5);
