#pragma once

#include <benchmark/benchmark.h>
#include <functional>

class BaseTableViewController;

// What a screen must keep to: its first painted frame and every frame of scrolling it, in
// milliseconds (no scroll goal: 0).
struct ScreenFrameGoals
{
    double firstFrameMs = 0;
    double scrollFrameMs = 0;
};

// Times opening a screen (open makes, sizes and shows it) up to its first painted frame, then
// each frame of scrolling its table from firstOffset on by step; the screen is deleted after.
// Reports the median and slowest first frame and the p99 and slowest scroll frames, each beside
// its goal, and within_goal 1 when the median first frame and the slowest scroll frame keep to
// theirs.
void timeOpenAndScroll(benchmark::State &state, const std::function<BaseTableViewController *()> &open, int firstOffset, int step,
                       ScreenFrameGoals goals);
