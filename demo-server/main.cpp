// torvex-demo-server: the demo back end as a program of its own, for the run command and for
// trying the application by hand.
#include "DemoBackend.h"
#include "DemoBackendConfig.h"

#include <QCoreApplication>
#include <cstdio>
#include <malloc.h>

int main(int argc, char **argv)
{
    // Uploads are read into buffers of megabytes: kept out of the heap, each one goes back to the
    // system when its request ends. glibc would otherwise raise its threshold after the first one
    // freed and serve the later ones from the heap, which then keeps whatever they left scattered.
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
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
