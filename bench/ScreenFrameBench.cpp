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

void timeOpenAndScroll(benchmark::State &state, const std::function<BaseTableViewController *()> &open, int firstOffset, int step)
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
    state.counters["first_frame_ms"] = firstFrame.empty() ? 0.0 : firstFrame[firstFrame.size() / 2];
    state.counters["p99_scroll_frame_ms"] = frames.empty() ? 0.0 : frames[frames.size() * 99 / 100];
    state.counters["slowest_scroll_frame_ms"] = frames.empty() ? 0.0 : frames.back();
    state.counters["scroll_frames"] = double(frames.size());
}
