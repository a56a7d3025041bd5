/*
 * Measures how long a chart takes to redraw after its granularity changes, for the bar and the
 * line controller through one shared template. Three years of made-up figures are loaded once and
 * warm-up frames are drawn; then each iteration switches the mode, reloads and renders the window
 * into an image. Wall and processor time are kept per frame and reported as counters, since the
 * tail matters here more than the mean.
 */
#include "BarChartViewController.h"
#include "ExecutiveInformation.h"
#include "LineCharViewController.h"

#include <QElapsedTimer>
#include <QImage>
#include <QJsonArray>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <vector>

namespace {

// Processor time of the calling thread alone: waiting and work done on other threads don't count,
// so a frame delayed by a busy machine shows in the wall time but not here.
double chartThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Three years of budget execution with every month and quarter filled.
ExecutiveInformation threeYears()
{
    QJsonArray years;
    const int thisYear = int(ExecutiveInformation::thisYear());
    for (int year = thisYear - 2; year <= thisYear; ++year) {
        QJsonObject row{{QStringLiteral("YEARNAME"), QString::number(year)}};
        const char letters[] = {'A', 'B', 'C', 'D', 'E'};
        for (int l = 0; l < 5; ++l) {
            // Keys run from AM1 to EM12, and the value depends on letter, month and year, so the
            // points differ: AM1 for 2024 is 10000 + 731 + 2024 = 12755.
            for (int m = 1; m <= 12; ++m)
                row.insert(QStringLiteral("%1M%2").arg(QLatin1Char(letters[l])).arg(m), 10000.0 * (l + 1) + 731 * m + year);
            for (int q = 1; q <= 4; ++q)
                row.insert(QStringLiteral("%1Q%2").arg(QLatin1Char(letters[l])).arg(q), 30000.0 * (l + 1) + 2193 * q + year);
        }
        years.append(row);
    }
    return ExecutiveInformation::fromJson(QJsonObject{{QStringLiteral("arrData"), years}});
}

// One frame of the execution analysis after a tap on "月度", "季度" or "年度": the chart redraws
// its three year groups in the new granularity and the window is painted.
template<class Chart>
void switchGranularity(benchmark::State &state, bool bars)
{
    QWidget window;
    window.resize(375, 430);
    // Allocated with new because the window, as parent, deletes it when the function returns.
    auto *chart = new Chart();
    chart->setParent(&window);
    chart->setGeometry(window.rect());
    chart->setYearsToShow(3);
    chart->setShowActualAmount(bars);
    window.show();
    chart->loadViewIfNeeded();
    chart->setInformation(threeYears());
    QImage frame(window.size(), QImage::Format_ARGB32_Premultiplied);
    // Neighbours in this cycle differ, also across the wrap, so each frame really changes the
    // granularity. Fifteen warm-up frames draw each mode five times and end on mode 1, so the
    // first timed frame, mode 0, is a switch as well.
    const qint64 modes[] = {0, 2, 1};
    // The first frames load fonts and lay out each granularity once; a user sees them once.
    for (int warm = 0; warm < 15; ++warm) {
        chart->setMode(modes[warm % 3]);
        chart->reloadData();
        QPainter painter(&frame);
        window.render(&painter);
    }
    int step = 0;
    std::vector<double> wall;
    std::vector<double> cpu;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const double cpuStart = chartThreadCpuMs();
        chart->setMode(modes[step++ % 3]);
        chart->reloadData();
        QPainter painter(&frame);
        window.render(&painter);
        // Ended by hand so that finishing the painting falls inside both measurements.
        painter.end();
        cpu.push_back(chartThreadCpuMs() - cpuStart);
        wall.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(wall.begin(), wall.end());
    std::sort(cpu.begin(), cpu.end());
    // Needs the sorted samples. With 200 frames this picks index 198; with 100 or fewer it is the
    // last index, the same as the slowest frame.
    state.counters["p99_frame_ms"] = wall.empty() ? 0.0 : wall[wall.size() * 99 / 100];
    state.counters["slowest_frame_ms"] = wall.empty() ? 0.0 : wall.back();
    state.counters["slowest_frame_cpu_ms"] = cpu.empty() ? 0.0 : cpu.back();
}

void BM_ExecutionBarsSwitchGranularity(benchmark::State &state)
{
    switchGranularity<BarChartViewController>(state, true);
}

void BM_ExecutionLinesSwitchGranularity(benchmark::State &state)
{
    switchGranularity<LineCharViewController>(state, false);
}

} // namespace

BENCHMARK(BM_ExecutionBarsSwitchGranularity)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExecutionLinesSwitchGranularity)->Unit(benchmark::kMillisecond);
