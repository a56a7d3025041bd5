#include "desks/DemoTrainDesk.h"
#include "RQTrainQueryResultModel.h"
#include "ResponseData.h"

#include <QJsonDocument>
#include <benchmark/benchmark.h>

namespace {

// A train list reply of 300 trains, as the demo back end writes one (its timetables of
// several city pairs over a few days put together).
QByteArray trainReply300()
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
                if (from == to)
                    continue;
                for (const QJsonValue &train : DemoTrainDesk::trainsBetween(from, to, QDate(2027, 1, 10).addDays(day))) {
                    if (trains.size() < 300)
                        trains.append(train);
                }
            }
        }
    }
    const QJsonObject envelope{{QStringLiteral("data"), trains}, {QStringLiteral("total"), trains.size()}};
    return QJsonDocument(envelope).toJson(QJsonDocument::Compact);
}

const QByteArray &trainListReply()
{
    static const QByteArray bytes = trainReply300();
    return bytes;
}

void BM_TrainReplyBareParse(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(trainListReply()));
}
BENCHMARK(BM_TrainReplyBareParse)->Unit(benchmark::kMillisecond);

void BM_TrainReplyMapped(benchmark::State &state)
{
    for (auto _ : state) {
        ResponseData response;
        response.rspData = QJsonDocument::fromJson(trainListReply()).object();
        const RQTrainEntityList list = BaseEntityList::dataWithResponseData<RQTrainEntityList>(response);
        benchmark::DoNotOptimize(list.dataList.size());
    }
}
BENCHMARK(BM_TrainReplyMapped)->Unit(benchmark::kMillisecond);

RQTrainQueryResultModel mappedModel()
{
    ResponseData response;
    response.rspData = QJsonDocument::fromJson(trainListReply()).object();
    RQTrainQueryResultModel model;
    model.entityList = BaseEntityList::dataWithResponseData<RQTrainEntityList>(response);
    return model;
}

// One tap of the sort button: the rows rebuilt from the reply in the other order.
void BM_TrainResultSortTap(benchmark::State &state)
{
    RQTrainQueryResultModel model = mappedModel();
    for (auto _ : state) {
        model.toggleOrder();
        benchmark::DoNotOptimize(model.displayList.size());
    }
}
BENCHMARK(BM_TrainResultSortTap)->Unit(benchmark::kMillisecond);

// A confirm of the filter (two seat kinds and a station) with both toggles on.
void BM_TrainResultFilterTap(benchmark::State &state)
{
    RQTrainQueryResultModel model = mappedModel();
    RQTrainsFilter filter;
    filter.buildGroupsWithTrains(model.entityList->dataList);
    filter.updateSlectedDataWithRow(2);
    filter.updateSlectedDataWithRow(5);
    filter.leftIndexPath = 1;
    filter.updateSlectedDataWithRow(1);
    model.isAllTicket = false;
    model.isAllType = false;
    for (auto _ : state) {
        model.predicate = filter.predicate();
        model.rebuild();
        benchmark::DoNotOptimize(model.displayList.size());
    }
}
BENCHMARK(BM_TrainResultFilterTap)->Unit(benchmark::kMillisecond);

} // namespace
