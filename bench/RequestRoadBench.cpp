#include "DemoBackend.h"
#include "RQHTTPManager.h"
#include "RequestCommomData.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <benchmark/benchmark.h>

namespace {

// One post through the request road to the in-process demo back end and back, waiting on the
// event loop as a screen would.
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
    for (auto _ : state) {
        QEventLoop loop;
        bool done = false;
        RQHTTPManager::postURL(QStringLiteral("queryAppVersionApp"), {{"apptype", "1"}, {"loginname", ""}}, &context,
                               [&](bool, const ResponseData &, const RQError &) {
                                   done = true;
                                   loop.quit();
                               });
        if (!done)
            loop.exec();
    }
}

} // namespace

BENCHMARK(BM_RequestRoadRoundTrip)->Unit(benchmark::kMillisecond)->UseRealTime();
