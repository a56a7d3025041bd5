/*
 * Measures a list screen from opening to the end of its scroll. Every iteration opens a new
 * screen, paints it once as the first frame, then moves the table step by step and paints the
 * whole screen at each offset. Wall time and thread processor time are collected per frame across
 * all iterations and become counters only after the loop. The goals are judged on wall time alone.
 */
#include "ScreenFrameBench.h"

#include "BaseTableViewController.h"
#include "RQTableView.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <ctime>
#include <vector>

namespace {

// Processor time of the calling thread: what a frame cost, whatever else the machine ran.
double screenFrameThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Takes its own copy, so sorting leaves the caller's order alone. With 200 values and percent 99
// the index is 198, the second largest; percent must stay below 100, or the index passes the end.
double screenFramePercentile(std::vector<double> values, int percent)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() * size_t(percent) / 100];
}

} // namespace

// The screen that open returns is deleted here after its scroll, so each call must hand over a new
// one. The step must be above 0 for the scroll to reach its end.
void timeOpenAndScroll(benchmark::State &state, const std::function<BaseTableViewController *()> &open, int firstOffset, int step,
                       ScreenFrameGoals goals)
{
    std::vector<double> firstFrame;
    std::vector<double> frames;
    std::vector<double> firstFrameCpu;
    std::vector<double> framesCpu;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        double cpu = screenFrameThreadCpuMs();
        BaseTableViewController *screen = open();
        QImage frame(screen->size(), QImage::Format_ARGB32_Premultiplied);
        {
            QPainter painter(&frame);
            screen->render(&painter);
        }
        QCoreApplication::sendPostedEvents();
        firstFrame.push_back(double(timer.nsecsElapsed()) / 1e6);
        firstFrameCpu.push_back(screenFrameThreadCpuMs() - cpu);
        RQTableView *table = screen->tableView();
        const int end = std::max(0, table->contentHeight() - table->viewport()->height());
        // The end itself is left out: 2000 points of content in a 600-point viewport give an end
        // of 1400, so steps of 100 from 0 paint 14 frames, the last at 1300. A list that fits its
        // viewport adds no frames.
        for (int offset = firstOffset; offset < end; offset += step) {
            timer.restart();
            cpu = screenFrameThreadCpuMs();
            table->setContentOffsetY(offset);
            QPainter painter(&frame);
            screen->render(&painter);
            painter.end();
            // What the event loop does between frames: rows that left are freed.
            QCoreApplication::sendPostedEvents();
            frames.push_back(double(timer.nsecsElapsed()) / 1e6);
            framesCpu.push_back(screenFrameThreadCpuMs() - cpu);
        }
        delete screen;
        // Asks for deferred deletions by type, so that objects the screen left to deleteLater are
        // gone before the next one opens.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::sort(firstFrame.begin(), firstFrame.end());
    std::sort(frames.begin(), frames.end());
    // The median of the sorted times, so one slow opening does not decide the goal: 30, 32 and 90
    // ms give 32, and the 90 shows only as the maximum.
    const double first = firstFrame.empty() ? 0.0 : firstFrame[firstFrame.size() / 2];
    const double slowest = frames.empty() ? 0.0 : frames.back();
    state.counters["first_frame_ms"] = first;
    state.counters["first_frame_max_ms"] = firstFrame.empty() ? 0.0 : firstFrame.back();
    state.counters["first_frame_goal_ms"] = goals.firstFrameMs;
    state.counters["p99_scroll_frame_ms"] = frames.empty() ? 0.0 : frames[frames.size() * 99 / 100];
    state.counters["slowest_scroll_frame_ms"] = slowest;
    state.counters["scroll_frames"] = double(frames.size());
    bool within = first <= goals.firstFrameMs;
    // A scroll goal of 0 leaves scrolling out of the verdict; otherwise a single frame over the
    // goal, in any iteration, fails it.
    if (goals.scrollFrameMs > 0) {
        state.counters["scroll_frame_goal_ms"] = goals.scrollFrameMs;
        within = within && slowest <= goals.scrollFrameMs;
    }
    state.counters["within_goal"] = within ? 1.0 : 0.0;
    // The same frames in processor time of the GUI thread: on a busy machine the wall-clock
    // figures above include the time other processes held the processor.
    state.counters["first_frame_cpu_ms"] = screenFramePercentile(firstFrameCpu, 50);
    state.counters["p99_scroll_frame_cpu_ms"] = screenFramePercentile(framesCpu, 99);
    state.counters["slowest_scroll_frame_cpu_ms"] = framesCpu.empty() ? 0.0 : *std::max_element(framesCpu.begin(), framesCpu.end());
}
