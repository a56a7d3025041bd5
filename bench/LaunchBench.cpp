#include "AppCompositionRoot.h"
#include "RQUserDefaults.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Waits for the first paint of one widget.
class FirstPaint : public QObject
{
public:
    bool painted = false;
    QWidget *window = nullptr;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->inherits("HomePageController")
            && static_cast<QWidget *>(watched)->window() == window)
            painted = true;
        return false;
    }
};

// From the application delegate's launch to the first painted home page, offscreen, on a
// profile that has seen the intro (the everyday launch).
void BM_LaunchToFirstPaintedHomePage(benchmark::State &state)
{
    QTemporaryDir runtime;
    AppCompositionRoot::install();
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    RQUserDefaults::setPrevioudShowIntroImageVersion(QStringLiteral("1.0.0"));
    RQUserDefaults::setPrevioudVersonNumber(QStringLiteral("1.0.0"));
    int launch = 0;
    for (auto _ : state) {
        FirstPaint watcher;
        qApp->installEventFilter(&watcher);
        QElapsedTimer timer;
        timer.start();
        AppDelegate::Options options;
        options.pushServerName = runtime.path() + QStringLiteral("/push-%1.sock").arg(++launch);
        auto delegate = std::make_unique<AppDelegate>(options);
        delegate->didFinishLaunchingWithOptions({});
        watcher.window = delegate->window();
        while (!watcher.painted && timer.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        qApp->removeEventFilter(&watcher);
        if (!watcher.painted) {
            state.SkipWithError("the home page was never painted");
            break;
        }
        state.PauseTiming();
        delegate.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_LaunchToFirstPaintedHomePage)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
