#include "ParseRatioBench.h"
#include "RQCityEntityList.h"
#include "RQCityListManager.h"
#include "RQPropertyList.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The hotel cities of the default list (every prefecture- and county-level division, about
// 3,300 rows) as a city-list file of their own, and the same rows as a JSON file.
struct CityBenchFiles
{
    QTemporaryDir dir;
    QString plist;
    QByteArray json;
    qsizetype rows = 0;

    CityBenchFiles()
    {
        const std::optional<RQCityEntityList> store = RQCityEntityList::dataFromFile(RQCityEntityList::URLOfBundleToCityList());
        QJsonArray cities;
        if (store) {
            for (const RQCityEntity &city : store->cityList(RQCityTypeHotel, RQCityStyleChinaIn))
                cities.append(city.storedDictionary());
        }
        rows = cities.size();
        const QJsonObject dictionary{{QStringLiteral("hotelInCityList"), cities},
                                     {RQCityEntityList::kCityListVersionKey,
                                      QJsonObject{{QStringLiteral("hotelInCityListVersion"), QStringLiteral("20261201")}}}};
        plist = dir.filePath(RQCityEntityList::kCityListFileName);
        QFile file(plist);
        if (file.open(QIODevice::WriteOnly))
            file.write(RQPropertyList::dataWithDictionary(dictionary));
        json = QJsonDocument(dictionary).toJson(QJsonDocument::Compact);
    }

    // Microseconds to read the JSON form into a bare QJsonDocument: the yardstick.
    double bareJsonMicroseconds() const
    {
        constexpr int rounds = 20;
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < rounds; ++i) {
            QJsonDocument document = QJsonDocument::fromJson(json);
            benchmark::DoNotOptimize(document);
        }
        return timer.nsecsElapsed() / 1000.0 / rounds;
    }
};

const CityBenchFiles &cityBenchFiles()
{
    static const CityBenchFiles files;
    return files;
}

// The same rows as JSON into a bare QJsonDocument.
void BM_CityListBareJson(benchmark::State &state)
{
    const CityBenchFiles &files = cityBenchFiles();
    for (auto _ : state) {
        QJsonDocument document = QJsonDocument::fromJson(files.json);
        benchmark::DoNotOptimize(document);
    }
    state.counters["rows"] = double(files.rows);
}

// Opening a picker on the list: the city-list file read, its cities enriched (first letters and
// search words) and grouped by letter, timed against a bare QJsonDocument read of the same rows as
// JSON in the same iteration. Goal: 1.3 times the bare read.
void BM_CityListLoad(benchmark::State &state)
{
    const CityBenchFiles &files = cityBenchFiles();
    timeAgainstParse(
        state, files.json, "load_ms",
        [&files] {
            std::optional<RQCityEntityList> store = RQCityEntityList::dataFromFile(files.plist);
            RQCityGroupList groups = RQCityListManager::cityGroupListWithCityEntityList(
                store->cityList(RQCityTypeHotel, RQCityStyleChinaIn));
            benchmark::DoNotOptimize(groups);
        },
        1.3);
    state.counters["rows"] = double(files.rows);
}

// One keystroke of a search on the same list: "s", "sh", … "shanghai" and 上, 上海, each the
// text the picker searches after that key. Goal: under 1 ms per keystroke.
void BM_CitySearchKeystroke(benchmark::State &state)
{
    const CityBenchFiles &files = cityBenchFiles();
    const double bare = files.bareJsonMicroseconds();
    std::optional<RQCityEntityList> store = RQCityEntityList::dataFromFile(files.plist);
    const RQCityGroupList groups =
        RQCityListManager::cityGroupListWithCityEntityList(store->cityList(RQCityTypeHotel, RQCityStyleChinaIn));
    const QStringList keystrokes{QStringLiteral("s"),      QStringLiteral("sh"),      QStringLiteral("sha"),
                                 QStringLiteral("shan"),   QStringLiteral("shang"),   QStringLiteral("shangh"),
                                 QStringLiteral("shangha"), QStringLiteral("shanghai"), QStringLiteral("上"),
                                 QStringLiteral("上海")};
    QElapsedTimer timer;
    qint64 spent = 0;
    qint64 searches = 0;
    for (auto _ : state) {
        timer.start();
        for (const QString &text : keystrokes) {
            std::optional<RQCityGroup> found = groups.searchCityGroupWithKeywords(text);
            benchmark::DoNotOptimize(found);
        }
        spent += timer.nsecsElapsed();
        searches += keystrokes.size();
    }
    const double perKeystroke = searches ? spent / 1000.0 / searches : 0;
    state.counters["us_per_keystroke"] = perKeystroke;
    state.counters["ratio_vs_bare_json"] = perKeystroke / bare;
}

} // namespace

BENCHMARK(BM_CityListBareJson)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CityListLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CitySearchKeystroke)->Unit(benchmark::kMillisecond);
