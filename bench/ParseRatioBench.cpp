#include "ParseRatioBench.h"

#include <QElapsedTimer>
#include <QJsonDocument>

void timeAgainstParse(benchmark::State &state, const QByteArray &reply, const char *workCounter, const std::function<void()> &work)
{
    qint64 parseNs = 0;
    qint64 workNs = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const QJsonDocument parsed = QJsonDocument::fromJson(reply);
        benchmark::DoNotOptimize(parsed);
        parseNs += timer.nsecsElapsed();

        timer.restart();
        work();
        workNs += timer.nsecsElapsed();
    }
    state.counters["parse_ms"] = double(parseNs) / 1e6 / double(state.iterations());
    state.counters[workCounter] = double(workNs) / 1e6 / double(state.iterations());
    state.counters["ratio_to_parse"] = parseNs > 0 ? double(workNs) / double(parseNs) : 0;
}
