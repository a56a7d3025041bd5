#include "LaunchProbe.h"

#include "RQNotificationCenter.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <sys/resource.h>

namespace {
// The memory is read this long after the first frame, as a user's start settles: the home data
// shown, the work left for after the first frame done.
constexpr int kSettleMs = 5000;
bool s_installed = false;
}

void LaunchProbe::install()
{
    s_installed = true;
    auto *probe = new LaunchProbe(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(probe);
    RQNotificationCenter::addObserver(probe, QString::fromLatin1(kHomeViewReloadNote), [probe](const RQNotification &) {
        if (!probe->m_painted || probe->m_homeDataShown)
            return;
        probe->m_homeDataShown = true;
        std::printf("home-data ms %.1f\n", probe->m_sincePaint.nsecsElapsed() / 1e6);
        std::fflush(stdout);
    });
}

void LaunchProbe::step(const char *name, const std::function<void()> &work)
{
    if (!s_installed) {
        work();
        return;
    }
    const qint64 residentBefore = residentKiB();
    const double processorBefore = processorMs();
    QElapsedTimer clock;
    clock.start();
    work();
    const double wallMs = clock.nsecsElapsed() / 1e6;
    std::printf("step %s ms %.1f cpu-ms %.1f rss-kb %lld\n", name, wallMs, processorMs() - processorBefore,
                static_cast<long long>(residentKiB() - residentBefore));
    std::fflush(stdout);
}

double LaunchProbe::processorMs()
{
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0)
        return -1;
    const auto ms = [](const timeval &time) { return time.tv_sec * 1000.0 + time.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

qint64 LaunchProbe::pageFaults()
{
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0)
        return -1;
    return qint64(usage.ru_minflt) + qint64(usage.ru_majflt);
}

qint64 LaunchProbe::residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).simplified().split(' ').value(0).toLongLong();
    }
    return -1;
}

QStringList LaunchProbe::mappedLibraries()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    QStringList names;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const int path = line.indexOf('/');
        if (path < 0)
            continue;
        const QString name = QFileInfo(QString::fromLocal8Bit(line.mid(path))).fileName();
        if (name.startsWith(QLatin1String("libQt6")) || name.startsWith(QLatin1String("libtorvex_")))
            names.append(name);
    }
    names.removeDuplicates();
    names.sort();
    return names;
}

QStringList LaunchProbe::threadNames()
{
    QStringList names;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly))
            names.append(QString::fromLocal8Bit(comm.readAll().trimmed()));
    }
    names.sort();
    return names;
}

bool LaunchProbe::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_painted && event->type() == QEvent::Paint && watched->inherits("HomePageController")) {
        m_painted = true;
        // Runs once this paint has been flushed to the window.
        QTimer::singleShot(0, this, [] {
            std::printf("first-paint cpu-ms %.1f faults %lld rss-kb %lld\n", processorMs(), static_cast<long long>(pageFaults()),
                        static_cast<long long>(residentKiB()));
            std::fflush(stdout);
            std::printf("first-paint-libraries %s\n", qPrintable(mappedLibraries().join(QLatin1Char(' '))));
            std::printf("first-paint-threads %s\n", qPrintable(threadNames().join(QLatin1Char(','))));
            std::fflush(stdout);
        });
        m_sincePaint.start();
        QTimer::singleShot(kSettleMs, this, &LaunchProbe::reportMemoryAndQuit);
    }
    return QObject::eventFilter(watched, event);
}

void LaunchProbe::reportMemoryAndQuit()
{
    if (m_done)
        return;
    m_done = true;
    QTimer::singleShot(0, this, [] {
        std::printf("rss-libraries %s\n", qPrintable(mappedLibraries().join(QLatin1Char(' '))));
        std::printf("rss-kb %lld\n", static_cast<long long>(residentKiB()));
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
}

#include "moc_LaunchProbe.cpp"
