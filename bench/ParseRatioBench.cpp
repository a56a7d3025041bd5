/*
 * Times the bare parse and the caller's work back to back in every iteration and sums them apart,
 * so a slow spell of the machine tends to weigh on both sides of the ratio.
 */
#include "ParseRatioBench.h"

#include <QElapsedTimer>
#include <QJsonDocument>

void timeAgainstParse(benchmark::State &state, const QByteArray &reply, const char *workCounter, const std::function<void()> &work,
                      double goalRatio)
{
    qint64 parseNs = 0;
    qint64 workNs = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        {
            // Freed inside the timing, as the work frees what it made.
            const QJsonDocument parsed = QJsonDocument::fromJson(reply);
            benchmark::DoNotOptimize(parsed);
        }
        parseNs += timer.nsecsElapsed();

        timer.restart();
        work();
        workNs += timer.nsecsElapsed();
    }
    state.counters["parse_ms"] = double(parseNs) / 1e6 / double(state.iterations());
    state.counters[workCounter] = double(workNs) / 1e6 / double(state.iterations());
    // A ratio of the sums: 200 ms of parsing against 280 ms of work gives 1.4, within a goal of
    // 1.5. Zero stands for no parse time measured and fails the goal.
    const double ratio = parseNs > 0 ? double(workNs) / double(parseNs) : 0;
    state.counters["ratio_to_parse"] = ratio;
    if (goalRatio > 0) {
        state.counters["goal_ratio"] = goalRatio;
        state.counters["within_goal"] = ratio > 0 && ratio <= goalRatio ? 1 : 0;
    }
}
