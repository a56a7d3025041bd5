#include "RQRouteMapView.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <vector>

namespace {

double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// A page of hotel price tags spread over central Beijing, as a list reply puts them.
QList<RQMapPointAnnotation> hotelTags(int first, int count)
{
    QList<RQMapPointAnnotation> tags;
    for (int i = first; i < first + count; ++i) {
        RQMapPointAnnotation tag;
        // A fixed scatter: the same tags on every run.
        tag.coordinate = RQGeoCoordinate(39.80 + double((i * 37) % 101) / 101.0 * 0.25, 116.20 + double((i * 53) % 97) / 97.0 * 0.40);
        tag.tagText = QStringLiteral("¥ %1起").arg(199 + (i * 7) % 800);
        tag.bubbleLines = {QStringLiteral("演示酒店%1").arg(i), QStringLiteral("舒适型"), QStringLiteral("朝阳区建国路%1号").arg(i)};
        tags.append(tag);
    }
    return tags;
}

void report(benchmark::State &state, std::vector<double> wall, std::vector<double> cpu)
{
    std::sort(wall.begin(), wall.end());
    std::sort(cpu.begin(), cpu.end());
    auto p99 = [](const std::vector<double> &times) { return times.empty() ? 0.0 : times[times.size() * 99 / 100]; };
    state.counters["p99_frame_ms"] = p99(wall);
    state.counters["slowest_frame_ms"] = wall.empty() ? 0.0 : wall.back();
    state.counters["slowest_frame_cpu_ms"] = cpu.empty() ? 0.0 : cpu.back();
}

// One frame of the hotel map with 300 price tags and an open bubble while a finger pans and
// zooms it: the view moves, then the whole map is painted. No tag picture is drawn again.
void BM_HotelMapPanZoomFrame(benchmark::State &state)
{
    RQRouteMapView view;
    view.resize(375, 560);
    view.show();
    view.addPointAnnotations(hotelTags(0, int(state.range(0))));
    view.showAllPointAnnotations();
    view.selectPointAnnotation(0);
    QImage frame(view.size(), QImage::Format_ARGB32_Premultiplied);
    for (int warm = 0; warm < 20; ++warm) {
        QPainter painter(&frame);
        view.render(&painter);
    }
    const quint64 picturesBefore = view.pictureRenderCount();
    const double baseZoom = view.zoomLevel();
    std::vector<double> wall;
    std::vector<double> cpu;
    int step = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const double cpuStart = threadCpuMs();
        // A drag of 12 points a frame, turning round every 40 frames, and a zoom of a
        // quarter level every tenth frame between the fitted level and two levels closer.
        const int leg = (step / 40) % 4;
        view.panBy(QPointF(leg == 0 ? 12 : leg == 2 ? -12 : 0, leg == 1 ? 12 : leg == 3 ? -12 : 0));
        if (step % 10 == 0)
            view.setZoomLevel(baseZoom + double((step / 10) % 9) * 0.25);
        QPainter painter(&frame);
        view.render(&painter);
        painter.end();
        cpu.push_back(threadCpuMs() - cpuStart);
        wall.push_back(double(timer.nsecsElapsed()) / 1e6);
        ++step;
    }
    report(state, wall, cpu);
    state.counters["tag_pictures_drawn_while_moving"] = double(view.pictureRenderCount() - picturesBefore);
}
BENCHMARK(BM_HotelMapPanZoomFrame)->Arg(300)->Unit(benchmark::kMillisecond);

// A new page of 15 hotels arrives on a map of 285: its tags are added and the map painted. Only
// the new page's tag pictures are drawn; the others' are kept.
void BM_HotelMapAddPage(benchmark::State &state)
{
    const QList<RQMapPointAnnotation> shown = hotelTags(0, 285);
    const QList<RQMapPointAnnotation> page = hotelTags(285, 15);
    RQRouteMapView view;
    view.resize(375, 560);
    view.show();
    QImage frame(view.size(), QImage::Format_ARGB32_Premultiplied);
    std::vector<double> wall;
    std::vector<double> cpu;
    quint64 drawnForPages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        view.removePointAnnotations();
        view.addPointAnnotations(shown);
        view.showAllPointAnnotations();
        const quint64 before = view.pictureRenderCount();
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        const double cpuStart = threadCpuMs();
        view.addPointAnnotations(page);
        QPainter painter(&frame);
        view.render(&painter);
        painter.end();
        cpu.push_back(threadCpuMs() - cpuStart);
        wall.push_back(double(timer.nsecsElapsed()) / 1e6);
        drawnForPages = view.pictureRenderCount() - before;
    }
    report(state, wall, cpu);
    state.counters["tag_pictures_drawn_per_page"] = double(drawnForPages);
}
BENCHMARK(BM_HotelMapAddPage)->Unit(benchmark::kMillisecond);

} // namespace
