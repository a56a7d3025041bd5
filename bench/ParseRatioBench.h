#pragma once

#include <QByteArray>
#include <benchmark/benchmark.h>
#include <functional>

// Times work on a reply against parsing the reply alone, each iteration; reports both per
// iteration ("parse_ms" and workCounter) and their ratio ("ratio_to_parse"). With a goal above
// 0 the ratio is printed beside it ("goal_ratio", and "within_goal" 1 or 0).
void timeAgainstParse(benchmark::State &state, const QByteArray &reply, const char *workCounter, const std::function<void()> &work,
                      double goalRatio = 0);
