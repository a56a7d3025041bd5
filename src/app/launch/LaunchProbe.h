#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QStringList>
#include <functional>

// For the launch benchmark only (torvex --launch-probe): writes one line to standard output
// when the home page's first frame has been painted ("first-paint cpu-ms <processor time so
// far> faults <page faults so far> rss-kb <resident memory>"), then the Qt libraries and our
// modules mapped by then ("first-paint-libraries <names>") and the threads running
// ("first-paint-threads <names>"); "home-data ms <since the first frame>" when the home data
// has been shown; 5 s after the first frame the libraries mapped by then ("rss-libraries
// <names>") and the resident memory ("rss-kb <kibibytes>"), and ends the application. Work the
// launch leaves for after the first frame is timed through step() ("step <name> ms <wall clock>
// cpu-ms <processor time> rss-kb <growth>").
class LaunchProbe : public QObject
{
    Q_OBJECT
public:
    static void install();
    // Runs the work; while the probe is installed, also writes what it cost.
    static void step(const char *name, const std::function<void()> &work);
    // The processor time the process has used (user and system), in ms; -1 when unknown.
    static double processorMs();
    // The page faults the process has taken (minor and major); -1 when unknown. On a virtual
    // machine each costs much more than on bare metal, and the count is steadier than time.
    static qint64 pageFaults();
    // The process's resident memory in KiB (VmRSS); -1 when it cannot be read.
    static qint64 residentKiB();
    // The file names of the Qt libraries and of our modules the process has mapped, sorted.
    static QStringList mappedLibraries();
    // The names of the process's threads.
    static QStringList threadNames();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
    void reportMemoryAndQuit();

    bool m_painted = false;
    bool m_homeDataShown = false;
    QElapsedTimer m_sincePaint;
    bool m_done = false;
};
