#pragma once

#include <QObject>

// For the launch benchmark only (torvex --launch-probe): writes one line to standard output
// when the home page's first frame has been painted ("first-paint cpu-ms <processor time so
// far> faults <page faults so far>"), then, once the home data has been asked for and shown,
// one with the resident memory ("rss-kb <kibibytes>"), and ends the application.
class LaunchProbe : public QObject
{
    Q_OBJECT
public:
    static void install();
    // The processor time the process has used (user and system), in ms; -1 when unknown.
    static double processorMs();
    // The page faults the process has taken (minor and major); -1 when unknown. On a virtual
    // machine each costs much more than on bare metal, and the count is steadier than time.
    static qint64 pageFaults();
    // The process's resident memory in KiB (VmRSS); -1 when it cannot be read.
    static qint64 residentKiB();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
    void reportMemoryAndQuit();

    bool m_painted = false;
    bool m_done = false;
};
