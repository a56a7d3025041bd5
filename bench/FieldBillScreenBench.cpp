#include "DemoBackend.h"
#include "RQBillFormEntity.h"
#include "RQBillReimbursementViewController.h"
#include "RQTableView.h"
#include "desks/DemoFieldFormDesk.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonArray>
#include <QPainter>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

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
    form.insert(QStringLiteral("data"), QJsonObject{{QStringLiteral("detail"), details}});
    form.insert(QStringLiteral("billStatus"), QJsonObject{{QStringLiteral("billStatus"), 0}, {QStringLiteral("status"), QStringLiteral("start")}});
    return RQBillFormEntity::formWithJson(form);
}

// Opening a listed bill of 200 detail lines up to its first painted frame, then frames of
// scrolling it; and the frames of typing into one line's amount.
void BM_FieldBillScreenOpenAndScroll(benchmark::State &state)
{
    const RQBillFormEntity form = fieldBillBenchForm(int(state.range(0)));
    std::vector<double> firstFrame;
    std::vector<double> frames;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        RQBillReimbursementViewController *screen =
            RQBillReimbursementViewController::initWithInvoiceEntity(QStringLiteral("BI005"), QStringLiteral("BX-BENCH"), QString());
        screen->resize(375, 667);
        screen->applyListedForm(form);
        screen->show();
        screen->loadViewIfNeeded();
        QImage frame(screen->size(), QImage::Format_ARGB32_Premultiplied);
        {
            QPainter painter(&frame);
            screen->render(&painter);
        }
        QCoreApplication::sendPostedEvents();
        firstFrame.push_back(double(timer.nsecsElapsed()) / 1e6);
        RQTableView *table = screen->tableView();
        const int end = std::max(0, table->contentHeight() - table->viewport()->height());
        for (int offset = 97; offset < end; offset += 97 * 8) {
            timer.restart();
            table->setContentOffsetY(offset);
            QPainter painter(&frame);
            screen->render(&painter);
            painter.end();
            QCoreApplication::sendPostedEvents();
            frames.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        delete screen;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::sort(firstFrame.begin(), firstFrame.end());
    std::sort(frames.begin(), frames.end());
    state.counters["first_frame_ms"] = firstFrame.empty() ? 0.0 : firstFrame[firstFrame.size() / 2];
    state.counters["p99_scroll_frame_ms"] = frames.empty() ? 0.0 : frames[frames.size() * 99 / 100];
    state.counters["slowest_scroll_frame_ms"] = frames.empty() ? 0.0 : frames.back();
    state.counters["scroll_frames"] = double(frames.size());
}

} // namespace

BENCHMARK(BM_FieldBillScreenOpenAndScroll)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(5);
