// torvex-demo-server: the demo back end as a program of its own, for the run command and for
// trying the application by hand.
#include "DemoBackend.h"
#include "DemoBackendConfig.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("torvex-demo-server"));

    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.contains(QLatin1String("--help")) || arguments.contains(QLatin1String("-h"))) {
        std::fputs(qPrintable(DemoBackendConfig::usage()), stdout);
        return 0;
    }
    DemoBackendConfig config;
    QString error;
    if (!config.parseArguments(arguments, &error)) {
        std::fprintf(stderr, "%s\n%s", qPrintable(error), qPrintable(DemoBackendConfig::usage()));
        return 2;
    }

    DemoBackend backend(config);
    if (!backend.listen(config.port)) {
        std::fprintf(stderr, "torvex-demo-server: %s\n", qPrintable(backend.errorString()));
        return 1;
    }
    std::printf("torvex-demo-server listening on %s (fixtures %s)\n", qPrintable(backend.baseUrl()),
                qPrintable(config.fixturesDir));
    std::fflush(stdout);
    return app.exec();
}
