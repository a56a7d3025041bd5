#include "DemoBackend.h"
#include "RQReceiptEntity.h"
#include "RQReceiptViewController.h"
#include "RQTableView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonArray>
#include <QPainter>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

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
    std::vector<double> firstFrame;
    std::vector<double> frames;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        auto *screen = new RQReceiptViewController();
        screen->resize(375, 667);
        screen->applyReceipt(receipt);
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
            // What the event loop does between frames: rows that left are freed.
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

BENCHMARK(BM_BillScreenOpenAndScroll)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(5);
