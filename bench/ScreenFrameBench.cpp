#include "ScreenFrameBench.h"

#include "BaseTableViewController.h"
#include "RQTableView.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <vector>

void timeOpenAndScroll(benchmark::State &state, const std::function<BaseTableViewController *()> &open, int firstOffset, int step,
                       ScreenFrameGoals goals)
{
    std::vector<double> firstFrame;
    std::vector<double> frames;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        BaseTableViewController *screen = open();
        QImage frame(screen->size(), QImage::Format_ARGB32_Premultiplied);
        {
            QPainter painter(&frame);
            screen->render(&painter);
        }
        QCoreApplication::sendPostedEvents();
        firstFrame.push_back(double(timer.nsecsElapsed()) / 1e6);
        RQTableView *table = screen->tableView();
        const int end = std::max(0, table->contentHeight() - table->viewport()->height());
        for (int offset = firstOffset; offset < end; offset += step) {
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
    const double first = firstFrame.empty() ? 0.0 : firstFrame[firstFrame.size() / 2];
    const double slowest = frames.empty() ? 0.0 : frames.back();
    state.counters["first_frame_ms"] = first;
    state.counters["first_frame_max_ms"] = firstFrame.empty() ? 0.0 : firstFrame.back();
    state.counters["first_frame_goal_ms"] = goals.firstFrameMs;
    state.counters["p99_scroll_frame_ms"] = frames.empty() ? 0.0 : frames[frames.size() * 99 / 100];
    state.counters["slowest_scroll_frame_ms"] = slowest;
    state.counters["scroll_frames"] = double(frames.size());
    bool within = first <= goals.firstFrameMs;
    if (goals.scrollFrameMs > 0) {
        state.counters["scroll_frame_goal_ms"] = goals.scrollFrameMs;
        within = within && slowest <= goals.scrollFrameMs;
    }
    state.counters["within_goal"] = within ? 1.0 : 0.0;
}
