#include "BaseSectionHeaderView.h"
#include "RQMessageCenterUnreadCell.h"
#include "RQMessageEntity.h"
#include "RQTableView.h"
#include "RQTableViewDataSource.h"
#include "RQTableViewDelegate.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <vector>

namespace {

double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The notification centre's list as it lays out a long run of messages: one section per
// message, its own row height, a 10-point gap between sections, rows reused.
class BenchMessageList : public RQTableViewDataSource, public RQTableViewDelegate
{
public:
    explicit BenchMessageList(int count)
    {
        static const char *titles[] = {"差旅申请单待审批", "报销单待审批", "单据审批通过", "抄送通知", "发票查验结果"};
        for (int i = 0; i < count; ++i) {
            RQMessageEntity message;
            message.ID = QStringLiteral("MSG%1").arg(i);
            message.title = QString::fromUtf8(titles[i % 5]);
            message.info = QStringLiteral("张伟提交的差旅申请单TA2026%1（北京—上海）待您审批，第%2条消息的内容在这里")
                               .arg(10000 + i)
                               .arg(i + 1);
            if (i % 3 == 0)
                message.memo = QStringLiteral("同意，注意控制住宿标准");
            message.setCreateTime(QStringLiteral("2026-12-13 09:30:00"));
            message.readFlag = i % 4 == 0 ? QStringLiteral("0") : QStringLiteral("1");
            messages.append(message);
        }
    }
    int numberOfSectionsInTableView(RQTableView *) override { return int(messages.size()); }
    int tableViewNumberOfRowsInSection(RQTableView *, int) override { return 1; }
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *table, const RQIndexPath &indexPath) override
    {
        auto *cell = static_cast<RQMessageCenterUnreadCell *>(
            table->dequeueReusableCellWithIdentifier(RQMessageCenterUnreadCell::reuseIdentifierName()));
        if (!cell)
            cell = new RQMessageCenterUnreadCell(table, {});
        cell->setDataSource(messages.at(indexPath.section));
        return cell;
    }
    double tableViewHeightForRowAtIndexPath(RQTableView *table, const RQIndexPath &indexPath) override
    {
        return RQMessageCenterUnreadCell::heightForEntity(messages.at(indexPath.section), table->viewport()->width());
    }
    double tableViewHeightForHeaderInSection(RQTableView *, int section) override { return section == 0 ? 0 : 10; }
    QWidget *tableViewViewForHeaderInSection(RQTableView *, int section) override
    {
        return section == 0 ? nullptr : BaseView::xibView<BaseSectionHeaderView>();
    }

    QList<RQMessageEntity> messages;
};

// One frame of scrolling a list of 10,000 messages: the offset moves, rows come and go (the
// layout) and the visible list is painted. The slowest frame is reported beside the mean.
void BM_MessageListScrollFrame(benchmark::State &state)
{
    BenchMessageList list(int(state.range(0)));
    QWidget window;
    window.resize(375, 667);
    auto *table = new RQTableView(&window);
    table->setGeometry(0, 0, 375, 667);
    table->setReusesRows(true);
    table->setDataSource(&list);
    table->setDelegate(&list);
    window.show();
    table->reloadData();
    QImage frame(window.size(), QImage::Format_ARGB32_Premultiplied);
    const int end = table->contentHeight() - table->viewport()->height();
    // The first frames load fonts and make the rows; a user sees them once, at the first show.
    for (int warm = 0; warm < 30; ++warm) {
        table->setContentOffsetY(warm * 97);
        QPainter painter(&frame);
        window.render(&painter);
    }
    int offset = 0;
    std::vector<double> wall;
    std::vector<double> cpu;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const double cpuStart = threadCpuMs();
        // About a finger's flick per frame.
        offset = offset + 97 > end ? 0 : offset + 97;
        table->setContentOffsetY(offset);
        QPainter painter(&frame);
        window.render(&painter);
        painter.end();
        cpu.push_back(threadCpuMs() - cpuStart);
        wall.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    // On a shared machine the slowest wall-clock frame says more about the neighbours than about
    // the list; the processor time of this thread and the 99th percentile say it about the list.
    std::sort(wall.begin(), wall.end());
    std::sort(cpu.begin(), cpu.end());
    auto p99 = [](const std::vector<double> &times) { return times.empty() ? 0.0 : times[times.size() * 99 / 100]; };
    state.counters["p99_frame_ms"] = p99(wall);
    state.counters["slowest_frame_ms"] = wall.empty() ? 0.0 : wall.back();
    state.counters["slowest_frame_cpu_ms"] = cpu.empty() ? 0.0 : cpu.back();
    state.counters["row_widgets"] = double(table->contentView()->findChildren<RQMessageCenterUnreadCell *>().size());
}

} // namespace

BENCHMARK(BM_MessageListScrollFrame)->Arg(10000)->Unit(benchmark::kMillisecond);
