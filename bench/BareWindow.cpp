// The yardstick of the launch benchmark: a bare Qt Widgets window of the application's size
// that says when its first frame was painted and then quits.
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <sys/resource.h>

namespace {
class BareWindow : public QWidget
{
protected:
    bool event(QEvent *event) override
    {
        const bool handled = QWidget::event(event);
        if (event->type() == QEvent::Paint && !m_painted) {
            m_painted = true;
            QTimer::singleShot(0, this, [] {
                rusage usage{};
                getrusage(RUSAGE_SELF, &usage);
                const double cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0
                                     + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
                std::printf("first-paint cpu-ms %.1f faults %lld\n", cpuMs,
                            static_cast<long long>(usage.ru_minflt) + static_cast<long long>(usage.ru_majflt));
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return handled;
    }

private:
    bool m_painted = false;
};
} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    BareWindow window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.setFixedSize(375, 667);
    window.show();
    return application.exec();
}
