#include "RQTrainQueryResultModel.h"
#include "ResponseData.h"
#include "TrainReplies.h"

#include <QJsonDocument>
#include <benchmark/benchmark.h>

namespace {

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
