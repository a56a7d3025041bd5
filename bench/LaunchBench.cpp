// A user's launch: from starting the application's process to its first painted home page,
// signed in, against the same bare Qt Widgets window drawing only the home page's texts (the
// floor of that first frame), started the same way, alternately in one run, and against the bare
// window drawing nothing. Each process runs with the display the benchmark was given
// (TVX_LAUNCH_QPA, default offscreen; "xcb" with DISPLAY set for a real X server or Xvfb).
// Memory is the resident set 5 s after the first frame, of the signed-in home page (its data
// shown by then) and of a start with a fresh profile; the city list, read just after the first
// frame, is timed apart.
#include "DemoBackend.h"
#include "DeviceManager.h"
#include "LoginVIPInf.h"
#include "RQUserDefaults.h"
#include "RequestCommomData.h"
#include "UserInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

struct LaunchRun
{
    double firstPaintMs = -1;
    double processorMs = -1; // processor time used until then
    double pageFaults = -1;  // page faults taken until then
    qint64 residentKiB = -1;
    double cityListMs = -1;    // reading the city list after the first frame
    double cityListKiB = -1;   // the resident memory it added
};

// Starts the program and waits, serving the demo back end meanwhile, for its "first-paint"
// line and, when asked, its "rss-kb" line. A profile folder given replaces the user's own.
LaunchRun runProcess(const QString &program, const QStringList &arguments, bool waitForMemory,
                     const QString &profile = QString())
{
    LaunchRun run;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), qEnvironmentVariable("TVX_LAUNCH_QPA", QStringLiteral("offscreen")));
    if (!profile.isEmpty()) {
        environment.insert(QStringLiteral("HOME"), profile);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), profile + QStringLiteral("/config"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), profile + QStringLiteral("/data"));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), profile + QStringLiteral("/cache"));
    }
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::SeparateChannels);

    QEventLoop loop;
    QElapsedTimer clock;
    QByteArray pending;
    QObject::connect(&process, &QProcess::readyReadStandardOutput, &loop, [&] {
        pending += process.readAllStandardOutput();
        int end;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QByteArray line = pending.left(end).trimmed();
            pending.remove(0, end + 1);
            if (line.startsWith("first-paint") && run.firstPaintMs < 0) {
                run.firstPaintMs = clock.nsecsElapsed() / 1e6;
                // "first-paint cpu-ms <ms> faults <count>"
                const QList<QByteArray> words = line.split(' ');
                for (qsizetype i = 0; i + 1 < words.size(); ++i) {
                    if (words.at(i) == "cpu-ms")
                        run.processorMs = words.at(i + 1).toDouble();
                    else if (words.at(i) == "faults")
                        run.pageFaults = words.at(i + 1).toDouble();
                }
                if (!waitForMemory)
                    loop.quit();
            } else if (line.startsWith("step city-list ")) {
                // "step city-list ms <ms> cpu-ms <ms> rss-kb <growth>"
                const QList<QByteArray> words = line.split(' ');
                for (qsizetype i = 0; i + 1 < words.size(); ++i) {
                    if (words.at(i) == "ms")
                        run.cityListMs = words.at(i + 1).toDouble();
                    else if (words.at(i) == "rss-kb")
                        run.cityListKiB = words.at(i + 1).toDouble();
                }
            } else if (line.startsWith("rss-kb ")) {
                run.residentKiB = line.mid(7).toLongLong();
                loop.quit();
            }
        }
    });
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    clock.start();
    process.start(program, arguments);
    loop.exec();
    if (process.state() != QProcess::NotRunning && !process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(2000);
    }
    return run;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The application's profile as a returning user leaves it: signed in to the demo back end,
// intro seen, the server settings pointing at the back end.
void prepareSignedInProfile(DemoBackend &backend)
{
    const QString host = QStringLiteral("http://127.0.0.1");
    const QString port = QString::number(backend.port());
    RequestCommomData::saveAndUpdateGatewayIP(host, port, host, port);
    const QString version = DeviceManager::share()->appVersion();
    RQUserDefaults::setPrevioudShowIntroImageVersion(version);
    RQUserDefaults::setPrevioudVersonNumber(version);
    UserInfo user;
    user.mapJsonDictionary(backend.signIn(QStringLiteral("demo")));
    LoginVIPInf credentials;
    credentials.username = QStringLiteral("demo");
    credentials.setPassword(QStringLiteral("demo123"));
    user.saveUserInfoAndLoginVIPInf(credentials);
}

void BM_UserLaunchBesideBareWindow(benchmark::State &state)
{
    // The child processes read the profile under the application's own name.
    const QString benchName = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("Torvex"));
    DemoBackend backend;
    if (!backend.listen(0)) {
        state.SkipWithError("the demo back end cannot listen");
        return;
    }
    prepareSignedInProfile(backend);

    // Another build of the application may be measured in its place (TVX_LAUNCH_APP).
    const QString application = qEnvironmentVariable("TVX_LAUNCH_APP", QStringLiteral(TVX_APP_EXECUTABLE));
    // Fifteen: the median of seven swung by a fifth between runs minutes apart on one machine.
    constexpr int kRuns = 15;
    // The goal: the first paint within 1.3 times the text floor's, the medians of the runs.
    constexpr double kGoalRatio = 1.3;
    constexpr double kResidentGoalMb = 60;
    std::vector<double> app;
    std::vector<double> bare;
    std::vector<double> homeTexts;
    std::vector<double> resident;
    std::vector<double> appProcessor;
    std::vector<double> bareProcessor;
    std::vector<double> appFaults;
    std::vector<double> bareFaults;
    std::vector<double> cityListMs;
    std::vector<double> cityListMb;
    std::vector<double> freshResident;
    for (auto _ : state) {
        for (int run = 0; run < kRuns; ++run) {
            const LaunchRun yardstick = runProcess(QStringLiteral(TVX_BARE_WINDOW_EXECUTABLE), {}, false);
            const LaunchRun textFloor =
                runProcess(QStringLiteral(TVX_BARE_WINDOW_EXECUTABLE), {QStringLiteral("--home-texts")}, false);
            const LaunchRun launch = runProcess(application, {QStringLiteral("--launch-probe")}, true);
            if (yardstick.firstPaintMs < 0 || textFloor.firstPaintMs < 0 || launch.firstPaintMs < 0) {
                state.SkipWithError("a process never painted its first frame");
                break;
            }
            bare.push_back(yardstick.firstPaintMs);
            homeTexts.push_back(textFloor.firstPaintMs);
            app.push_back(launch.firstPaintMs);
            bareProcessor.push_back(yardstick.processorMs);
            appProcessor.push_back(launch.processorMs);
            bareFaults.push_back(yardstick.pageFaults);
            appFaults.push_back(launch.pageFaults);
            if (launch.residentKiB > 0)
                resident.push_back(launch.residentKiB / 1024.0);
            if (launch.cityListMs >= 0) {
                cityListMs.push_back(launch.cityListMs);
                cityListMb.push_back(launch.cityListKiB / 1024.0);
            }
        }
        // A first start on a fresh profile (the intro pages over the home page): its memory 5 s on.
        for (int run = 0; run < 3; ++run) {
            QTemporaryDir profile(QDir::tempPath() + QStringLiteral("/torvex-launch-XXXXXX"));
            const LaunchRun fresh = runProcess(application, {QStringLiteral("--launch-probe")}, true, profile.path());
            if (fresh.residentKiB > 0)
                freshResident.push_back(fresh.residentKiB / 1024.0);
        }
        state.SetIterationTime(median(app) / 1000.0);
    }
    const double appMs = median(app);
    const double bareMs = median(bare);
    state.counters["app_ms"] = appMs;
    state.counters["bare_window_ms"] = bareMs;
    const double ratio = bareMs > 0 ? appMs / bareMs : -1;
    state.counters["ratio"] = ratio;
    // The goal's measure: the application against the text floor.
    const double homeTextsMs = median(homeTexts);
    const double floorRatio = homeTextsMs > 0 ? appMs / homeTextsMs : -1;
    state.counters["floor_ratio"] = floorRatio;
    std::vector<double> floorPairRatios;
    for (size_t i = 0; i < app.size() && i < homeTexts.size(); ++i) {
        if (homeTexts[i] > 0)
            floorPairRatios.push_back(app[i] / homeTexts[i]);
    }
    if (!floorPairRatios.empty()) {
        const auto [lowest, highest] = std::minmax_element(floorPairRatios.begin(), floorPairRatios.end());
        state.counters["floor_ratio_min"] = *lowest;
        state.counters["floor_ratio_max"] = *highest;
    }
    // Each launch against the bare window started just before it: the spread a busy machine gives.
    std::vector<double> pairRatios;
    for (size_t i = 0; i < app.size() && i < bare.size(); ++i) {
        if (bare[i] > 0)
            pairRatios.push_back(app[i] / bare[i]);
    }
    if (!pairRatios.empty()) {
        const auto [lowest, highest] = std::minmax_element(pairRatios.begin(), pairRatios.end());
        state.counters["ratio_min"] = *lowest;
        state.counters["ratio_max"] = *highest;
    }
    // The floor: the bare window drawing only the home page's texts, against the bare window.
    state.counters["home_texts_window_ms"] = homeTextsMs;
    state.counters["home_texts_ratio"] = bareMs > 0 ? homeTextsMs / bareMs : -1;
    state.counters["goal_ratio"] = kGoalRatio;
    const double homeResidentMb = median(resident);
    const double freshResidentMb = median(freshResident);
    state.counters["within_goal"] = floorRatio > 0 && floorRatio <= kGoalRatio && homeResidentMb > 0
                                            && homeResidentMb < kResidentGoalMb && freshResidentMb < kResidentGoalMb
                                        ? 1
                                        : 0;
    state.counters["home_rss_mb"] = homeResidentMb;
    state.counters["fresh_rss_mb"] = freshResidentMb;
    // The city list, read once the first frame is out.
    state.counters["city_list_ms"] = median(cityListMs);
    state.counters["city_list_rss_mb"] = median(cityListMb);
    // Processor time to the first frame: steadier than the wall clock on a busy machine.
    const double appCpu = median(appProcessor);
    const double bareCpu = median(bareProcessor);
    state.counters["app_cpu_ms"] = appCpu;
    state.counters["bare_window_cpu_ms"] = bareCpu;
    state.counters["cpu_ratio"] = bareCpu > 0 ? appCpu / bareCpu : -1;
    state.counters["home_rss_goal_mb"] = kResidentGoalMb;
    // Page faults to the first frame: what the processor time mostly pays for on a virtual machine.
    state.counters["app_faults"] = median(appFaults);
    state.counters["bare_window_faults"] = median(bareFaults);
    backend.close();
    QCoreApplication::setApplicationName(benchName);
}

} // namespace

BENCHMARK(BM_UserLaunchBesideBareWindow)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
