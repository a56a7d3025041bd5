/*
 * Starts a back end inside the process, points the gateway settings at its port, then sends one
 * post at a time and averages the wall time over all of them.
 */
#include "DemoBackend.h"
#include "RQHTTPManager.h"
#include "RequestCommomData.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <benchmark/benchmark.h>

namespace {

// One post through the request road to the in-process demo back end and back, waiting on the
// event loop as a screen would. Goal: 1 ms a round trip on loopback.
void BM_RequestRoadRoundTrip(benchmark::State &state)
{
    DemoBackend backend;
    if (!backend.listen(0)) {
        state.SkipWithError("demo back end did not start");
        return;
    }
    const QString port = QString::number(backend.port());
    RequestCommomData::saveAndUpdateGatewayIP(QStringLiteral("127.0.0.1"), port, QStringLiteral("127.0.0.1"), port);
    QObject context;
    constexpr double goalMs = 1.0;
    qint64 failures = 0;
    QElapsedTimer timer;
    timer.start();
    for (auto _ : state) {
        QEventLoop loop;
        // The callback may run before postURL returns. Its quit() would then hit a loop not yet
        // running and be lost, and exec() would wait for a reply already handled; this flag skips
        // exec() in that case.
        bool done = false;
        RQHTTPManager::postURL(QStringLiteral("queryAppVersionApp"), {{"apptype", "1"}, {"loginname", ""}}, &context,
                               [&](bool success, const ResponseData &, const RQError &) {
                                   failures += success ? 0 : 1;
                                   done = true;
                                   loop.quit();
                               });
        if (!done)
            loop.exec();
    }
    if (failures > 0) {
        state.SkipWithError("a request failed: the figure would not be a round trip's");
        return;
    }
    const double ms = state.iterations() ? double(timer.nsecsElapsed()) / 1e6 / double(state.iterations()) : 0;
    state.counters["ms"] = ms;
    state.counters["goal_ms"] = goalMs;
    state.counters["within_goal"] = ms > 0 && ms <= goalMs ? 1 : 0;
}

} // namespace

// Waiting in the event loop uses little processor time, so wall time has to decide how many
// iterations run and what is reported.
BENCHMARK(BM_RequestRoadRoundTrip)->Unit(benchmark::kMillisecond)->UseRealTime();
