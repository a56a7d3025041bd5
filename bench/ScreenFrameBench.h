#pragma once

#include <benchmark/benchmark.h>
#include <functional>

class BaseTableViewController;

// Times opening a screen (open makes, sizes and shows it) up to its first painted frame, then
// each frame of scrolling its table from firstOffset on by step; the screen is deleted after.
// Reports the median first frame and the p99 and slowest scroll frames.
void timeOpenAndScroll(benchmark::State &state, const std::function<BaseTableViewController *()> &open, int firstOffset, int step);
