#include "RQAlertAnimation.h"
#include "RQTableView.h"
#include "RQTrainQueryResultViewController.h"
#include "RQTrainsFilterView.h"
#include "ResponseData.h"
#include "TrainReplies.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonDocument>
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <ctime>
#include <string>
#include <benchmark/benchmark.h>

namespace {

// The trains of a few demo city pairs over several days, 300 of them, as one reply.
RQTrainEntityList trains300()
{
    ResponseData response;
    response.rspData = QJsonDocument::fromJson(trainListReply()).object();
    return BaseEntityList::dataWithResponseData<RQTrainEntityList>(response);
}

double guiThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The tap-to-frame times: wall clock and, apart from what other work on the machine takes, the
// processor time of the GUI thread.
struct TapFrames {
    std::vector<double> wall;
    std::vector<double> cpu;
    void report(benchmark::State &state, const std::string &name)
    {
        std::sort(wall.begin(), wall.end());
        std::sort(cpu.begin(), cpu.end());
        state.counters[name + "_median_ms"] = wall.empty() ? 0.0 : wall[wall.size() / 2];
        state.counters[name + "_slowest_ms"] = wall.empty() ? 0.0 : wall.back();
        state.counters[name + "_slowest_cpu_ms"] = cpu.empty() ? 0.0 : cpu.back();
    }
};

void paintFrame(QWidget *screen, QImage &frame)
{
    QPainter painter(&frame);
    screen->render(&painter);
    painter.end();
    QCoreApplication::sendPostedEvents();
}

// Lets a panel that was closed slide out of the window, as the event loop does between taps.
void letPanelLeave(RQTrainsFilterView *panel)
{
    QElapsedTimer waited;
    waited.start();
    while (panel->isVisible() && waited.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The result list of a 300-train reply on screen: each sort tap and each filter confirm, from
// the tap to the repainted frame (the reply is mapped once, before). Between the timed taps the
// user opens the filter panel and picks its options (that frame is painted, untimed), and the
// panel slides out after a confirm, as it does on screen.
void BM_TrainResultScreenTaps(benchmark::State &state)
{
    const RQTrainEntityList list = trains300();
    auto data = std::make_shared<RQTrainData>();
    data->fromCityEntity.name = QStringLiteral("北京");
    data->toCityEntity.name = QStringLiteral("上海");
    data->trainDate = RQDate::today();
    auto *screen = new RQTrainQueryResultViewController(data);
    screen->resize(375, 667);
    screen->show();
    screen->loadViewIfNeeded();
    // The screen asks for its trains as it opens: that answer (a refusal when no server listens)
    // is waited for, so that it does not land inside a measured tap.
    QElapsedTimer asked;
    asked.start();
    while (!screen->sortButton()->isEnabled() && asked.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    screen->showReply(list);
    QImage frame(screen->size(), QImage::Format_ARGB32_Premultiplied);
    paintFrame(screen, frame);
    // The slide is not what is measured: it is shortened so that the run stays short.
    const double slideScale = RQAlertAnimation::durationScale();
    RQAlertAnimation::setDurationScale(0.05);
    TapFrames sortFrames;
    TapFrames filterFrames;
    bool chosen = false;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        double cpu = guiThreadCpuMs();
        screen->recommendBtnClick();
        paintFrame(screen, frame);
        sortFrames.wall.push_back(double(timer.nsecsElapsed()) / 1e6);
        sortFrames.cpu.push_back(guiThreadCpuMs() - cpu);

        // Two seat kinds and the first station, or no choice: every confirm changes the rows.
        RQTrainsFilterView *panel = screen->siftBtnClick();
        if (chosen) {
            panel->didClickResetButton();
        } else {
            panel->selectLeftRow(0);
            panel->tapRightRow(2);
            panel->tapRightRow(5);
            panel->selectLeftRow(1);
            panel->tapRightRow(1);
        }
        chosen = !chosen;
        paintFrame(screen, frame);
        timer.restart();
        cpu = guiThreadCpuMs();
        panel->didClickConfirmButton();
        paintFrame(screen, frame);
        filterFrames.wall.push_back(double(timer.nsecsElapsed()) / 1e6);
        filterFrames.cpu.push_back(guiThreadCpuMs() - cpu);
        letPanelLeave(panel);
    }
    RQAlertAnimation::setDurationScale(slideScale);
    delete screen;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.counters["trains"] = double(list.dataList.size());
    sortFrames.report(state, "sort_tap");
    filterFrames.report(state, "filter_tap");
}
BENCHMARK(BM_TrainResultScreenTaps)->Unit(benchmark::kMillisecond)->Iterations(40);

} // namespace
