// The yardsticks of the launch benchmark: a bare Qt Widgets window of the application's size
// that says when its first frame was painted and then quits. With --home-texts it also draws
// the texts the signed-in home page shows, at their sizes: what any first frame of that page
// costs for its text alone, whatever else the application loads or leaves for later.
#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstring>
#include <sys/resource.h>

namespace {

struct HomeText
{
    const char *text;
    int pixels;
    int x;
    int y;
    bool bold;
};

// The module titles (14), the bottom bar's titles (11) and its "NEW" badge, where they stand.
constexpr HomeText kHomeTexts[] = {
    {"事项申请", 14, 0, 465, false},   {"费用报销", 14, 125, 465, false}, {"我的行程", 14, 250, 465, false},
    {"我的单据", 14, 0, 580, false},   {"我的消息", 14, 125, 580, false}, {"我的订单", 14, 250, 580, false},
    {"差旅", 11, 0, 650, false},       {"审批", 11, 94, 650, false},      {"数据", 11, 188, 650, false},
    {"我的", 11, 282, 650, false},     {"NEW", 9, 330, 622, true},
};

class BareWindow : public QWidget
{
public:
    explicit BareWindow(bool drawHomeTexts) : m_drawHomeTexts(drawHomeTexts) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!m_drawHomeTexts)
            return;
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        for (const HomeText &text : kHomeTexts) {
            QFont font = this->font();
            font.setPixelSize(text.pixels);
            font.setBold(text.bold);
            painter.setFont(font);
            painter.drawText(QRect(text.x, text.y, 125, 20), Qt::AlignCenter, QString::fromUtf8(text.text));
        }
    }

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
    bool m_drawHomeTexts = false;
    bool m_painted = false;
};

} // namespace

int main(int argc, char **argv)
{
    const bool homeTexts = argc > 1 && std::strcmp(argv[1], "--home-texts") == 0;
    QApplication application(argc, argv);
    BareWindow window(homeTexts);
    window.setWindowTitle(QStringLiteral("bare"));
    window.setFixedSize(375, 667);
    window.show();
    return application.exec();
}
