// Draws a list screen in each of its states, offscreen, into PNG files of the given folder.
#include "BaseNavigationController.h"
#include "RQProgressHUB.h"
#include "TestListScreen.h"

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QPixmap>
#include <cstdio>

namespace {

ResponseData pageReply(int first, int count)
{
    QJsonArray rows;
    for (int i = first; i < first + count; ++i)
        rows.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("差旅报销单 %1").arg(i)}});
    ResponseData reply = ResponseData::dataWithJsonError(ResponseData::CodeSuccess);
    reply.rspData = rows;
    return reply;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/screenshots");
    QDir().mkpath(folder);
    BaseNavigationController::setTransitionDuration(0);
    RQProgressHUB::share()->initTorvexEffect();

    QList<TestListScreen::Completion> pending;
    auto *screen = new TestListScreen([&](int, TestListScreen::Completion completion) { pending.append(completion); });
    BaseNavigationController nav(screen);
    nav.show();
    auto shoot = [&](const QString &name) {
        QApplication::processEvents();
        const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
        if (!nav.grab().save(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return false;
        }
        std::printf("%s\n", qPrintable(path));
        return true;
    };
    auto answer = [&](bool success, const ResponseData &reply, const RQError &error) {
        if (!pending.isEmpty())
            pending.takeFirst()(success, reply, error);
    };

    bool ok = true;
    screen->startFirstLoad();
    ok &= shoot(QStringLiteral("list-state-loading"));
    answer(true, pageReply(1, 0), {});
    ok &= shoot(QStringLiteral("list-state-no-data"));
    const struct {
        int code;
        const char *file;
    } failures[] = {{-1001, "list-state-failure-timeout"}, {-1009, "list-state-failure-network"}, {-1011, "list-state-failure-request"}};
    for (const auto &failure : failures) {
        screen->startFirstLoad();
        answer(false, ResponseData(), RQError::errorWithNetworkErrorCode(failure.code));
        ok &= shoot(QString::fromLatin1(failure.file));
    }
    screen->startFirstLoad();
    answer(false, ResponseData(), RQError::errorWithErrorInf(QStringLiteral("单据状态已变更，请刷新后重试")));
    ok &= shoot(QStringLiteral("list-state-failure-server-reply"));
    screen->startFirstLoad();
    answer(true, pageReply(1, 10), {});
    ok &= shoot(QStringLiteral("list-state-rows"));
    screen->beginRefreshing(BaseTableViewController::RefreshHeader);
    ok &= shoot(QStringLiteral("list-pull-to-refresh"));
    QApplication::processEvents();
    answer(true, pageReply(1, 10), {});
    RQProgressHUB::showWithText(QStringLiteral("java.lang.NullPointerException"));
    ok &= shoot(QStringLiteral("hud-server-exception"));
    return ok ? 0 : 1;
}
