// Benchmarks need an application object: the request road, the demo back end and the launch
// run on its event loop, offscreen, in a throwaway profile so no real settings are touched.
#include "RQPhoneStyle.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir profile(QDir::tempPath() + QStringLiteral("/torvex-bench-XXXXXX"));
    const QByteArray home = profile.path().toUtf8();
    qputenv("HOME", home);
    qputenv("XDG_CONFIG_HOME", home + "/config");
    qputenv("XDG_DATA_HOME", home + "/data");
    qputenv("XDG_CACHE_HOME", home + "/cache");
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Torvex"));
    QCoreApplication::setApplicationName(QStringLiteral("TorvexBench"));
    // Screens are measured in the application's own style: its thin scroll indicators, not the
    // platform's scroll bars.
    RQPhoneStyle::install();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
