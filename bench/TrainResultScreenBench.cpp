#include "desks/DemoTrainDesk.h"
#include "RQTableView.h"
#include "RQTrainQueryResultViewController.h"
#include "RQTrainsFilterView.h"
#include "ResponseData.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonDocument>
#include <QPainter>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

// The trains of a few demo city pairs over several days, 300 of them, as one reply.
RQTrainEntityList trains300()
{
    auto city = [](const char *name, const char *code, double lat, double lon, const char *station) {
        return QJsonObject{{QStringLiteral("city"), QString::fromUtf8(name)},
                           {QStringLiteral("citycode"), QString::fromLatin1(code)},
                           {QStringLiteral("lat"), lat},
                           {QStringLiteral("lon"), lon},
                           {QStringLiteral("stations"), QJsonArray{QJsonObject{{QStringLiteral("name"), QString::fromUtf8(station)},
                                                                               {QStringLiteral("code"), QString::fromLatin1(code)}}}}};
    };
    const QList<QJsonObject> cities = {city("北京", "BJP", 39.9, 116.4, "北京南"), city("上海", "SHH", 31.23, 121.47, "上海虹桥"),
                                       city("南京", "NJH", 32.06, 118.8, "南京南"), city("杭州", "HZH", 30.27, 120.16, "杭州东"),
                                       city("武汉", "WHN", 30.59, 114.31, "武汉")};
    QJsonArray trains;
    for (int day = 0; trains.size() < 300; ++day) {
        for (const QJsonObject &from : cities) {
            for (const QJsonObject &to : cities) {
                for (const QJsonValue &train : from == to ? QJsonArray() : DemoTrainDesk::trainsBetween(from, to, QDate(2027, 1, 10).addDays(day))) {
                    if (trains.size() < 300)
                        trains.append(train);
                }
            }
        }
    }
    ResponseData response;
    response.rspData = QJsonObject{{QStringLiteral("data"), trains}, {QStringLiteral("total"), trains.size()}};
    return BaseEntityList::dataWithResponseData<RQTrainEntityList>(response);
}

void paintFrame(QWidget *screen, QImage &frame)
{
    QPainter painter(&frame);
    screen->render(&painter);
    painter.end();
    QCoreApplication::sendPostedEvents();
}

// The result list of a 300-train reply on screen: each sort tap and each filter confirm, from
// the tap to the repainted frame (the reply is mapped once, before).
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
    screen->showReply(list);
    QImage frame(screen->size(), QImage::Format_ARGB32_Premultiplied);
    paintFrame(screen, frame);
    RQTrainsFilterView *panel = screen->siftBtnClick();
    panel->didClickCanceButton();
    std::vector<double> sortFrames;
    std::vector<double> filterFrames;
    bool chosen = false;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        screen->recommendBtnClick();
        paintFrame(screen, frame);
        sortFrames.push_back(double(timer.nsecsElapsed()) / 1e6);


        // Two seat kinds and the first station, or no choice: every confirm changes the rows.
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
        timer.restart();
        panel->didClickConfirmButton();
        paintFrame(screen, frame);
        filterFrames.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    delete screen;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::sort(sortFrames.begin(), sortFrames.end());
    std::sort(filterFrames.begin(), filterFrames.end());
    state.counters["trains"] = double(list.dataList.size());
    state.counters["sort_tap_median_ms"] = sortFrames.empty() ? 0.0 : sortFrames[sortFrames.size() / 2];
    state.counters["sort_tap_slowest_ms"] = sortFrames.empty() ? 0.0 : sortFrames.back();
    state.counters["filter_tap_median_ms"] = filterFrames.empty() ? 0.0 : filterFrames[filterFrames.size() / 2];
    state.counters["filter_tap_slowest_ms"] = filterFrames.empty() ? 0.0 : filterFrames.back();
}
BENCHMARK(BM_TrainResultScreenTaps)->Unit(benchmark::kMillisecond)->Iterations(40);

} // namespace
