// The list screen driven end to end: its pages come through the request road from the demo
// back end over loopback, with the back end's faults behind the failure states.
#include "BaseImageView.h"
#include "BaseNavigationController.h"
#include "BaseTableViewCell.h"
#include "DemoBackend.h"
#include "DemoFault.h"
#include "RQHTTPManager.h"
#include "RequestCommomData.h"
#include "TestListScreen.h"
#include "TestSupport.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <gtest/gtest.h>

#include <functional>

namespace {

const QString kAction = QStringLiteral("queryDemoBillListApp");

QJsonObject pageEnvelope(int first, int count)
{
    QJsonArray rows;
    for (int i = first; i < first + count; ++i)
        rows.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("差旅报销单 %1").arg(i)}});
    return QJsonObject{{"msgType", "N"}, {"rspCode", "0000"}, {"rspMsg", ""}, {"rspData", rows}};
}

class ListScreenDemoBackend : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(backend.listen(0));
        backend.setSessionCheckEnabled(false);
        const QString port = QString::number(backend.port());
        RequestCommomData::saveAndUpdateGatewayIP(QStringLiteral("127.0.0.1"), port, QStringLiteral("127.0.0.1"), port);
        RQHTTPManager::shareManager()->setTimeoutInterval(1.0);
        BaseNavigationController::setTransitionDuration(0);
        screen = new TestListScreen([this](int page, TestListScreen::Completion completion) {
            RQHTTPManager::postURL(kAction, {{QStringLiteral("pageIndex"), page}}, screen, completion);
        });
        nav = new BaseNavigationController(screen);
        nav->show();
    }
    void TearDown() override
    {
        delete nav;
        RQHTTPManager::shareManager()->setTimeoutInterval(RQHTTPManager::kDefaultTimeoutInterval);
    }

    qint64 shownState() const
    {
        RQWarningView *view = screen->warningView();
        return view && view->isVisible() ? view->currentLoadingState() : -1;
    }
    bool settled() const { return shownState() != RQWarningView::Loading && !screen->isRefreshing(); }

    DemoBackend backend;
    TestListScreen *screen = nullptr;
    BaseNavigationController *nav = nullptr;
};

TEST_F(ListScreenDemoBackend, RowsThenNextPageAppended)
{
    backend.scriptReply(kAction, pageEnvelope(1, 15), 1);
    backend.scriptReply(kAction, pageEnvelope(16, 4), 1);
    screen->startFirstLoad();
    EXPECT_EQ(shownState(), RQWarningView::Loading);
    ASSERT_TRUE(tvx::test::waitUntil([&] { return screen->names().size() == 15; }));
    EXPECT_EQ(screen->warningView(), nullptr);

    screen->beginRefreshing(BaseTableViewController::RefreshFooter);
    ASSERT_TRUE(tvx::test::waitUntil([&] { return screen->names().size() == 19; }));
    EXPECT_EQ(screen->names().last(), QStringLiteral("差旅报销单 19"));
    EXPECT_EQ(backend.lastRequest(kAction).fields.value(QStringLiteral("pageIndex")), QStringLiteral("2"));
}

TEST_F(ListScreenDemoBackend, EmptyPageShowsNoData)
{
    backend.scriptReply(kAction, pageEnvelope(1, 0));
    screen->startFirstLoad();
    ASSERT_TRUE(tvx::test::waitUntil([&] { return settled(); }));
    EXPECT_EQ(shownState(), RQWarningView::NoData);
}

struct BackendFailure
{
    const char *name;
    DemoFault fault;
    qint64 state;
    QString stateText;
};

class ListScreenBackendFailure : public ListScreenDemoBackend, public ::testing::WithParamInterface<BackendFailure>
{
};

// A failure the request road meets shows its state's text and a retry, nothing more.
TEST_P(ListScreenBackendFailure, ShowsTheStateOfTheFailure)
{
    backend.injectFault(kAction, GetParam().fault);
    screen->startFirstLoad();
    ASSERT_TRUE(tvx::test::waitUntil([&] { return settled(); }, 8000));
    RQWarningView *view = screen->warningView();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->currentLoadingState(), GetParam().state);
    EXPECT_EQ(view->errorLabel()->text(), GetParam().stateText);
    EXPECT_TRUE(view->button()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ListScreenBackendFailure,
    ::testing::Values(BackendFailure{"Timeout", DemoFault::delay(3000), RQWarningView::ServerFailure, QStringLiteral("我们已经很努力了~~~服务器穿越啦")},
                      BackendFailure{"HttpError", DemoFault::httpError(), RQWarningView::RequestFailure, QStringLiteral("我们已经很努力了~~~请求服务器失败")},
                      BackendFailure{"ConnectionClosed", DemoFault::closeWithoutReply(), RQWarningView::RequestFailure,
                                     QStringLiteral("我们已经很努力了~~~请求服务器失败")}),
    [](const auto &info) { return std::string(info.param.name); });

// The server's answer, an error envelope or an empty body alike, comes as code -1: the list
// shows the no-data picture without a text of its own (the caller says the message).
TEST_F(ListScreenDemoBackend, ServerErrorReplyShowsNoData)
{
    const struct {
        const char *name;
        std::function<void()> arrange;
    } replies[] = {
        {"error envelope",
         [this] { backend.scriptReply(kAction, QJsonObject{{"msgType", "E"}, {"rspCode", "BX0001"}, {"rspMsg", "单据查询失败"}}); }},
        {"empty body", [this] { backend.injectFault(kAction, DemoFault::emptyBody()); }},
    };
    for (const auto &reply : replies) {
        SCOPED_TRACE(reply.name);
        reply.arrange();
        screen->startFirstLoad();
        ASSERT_TRUE(tvx::test::waitUntil([&] { return settled(); }));
        ASSERT_TRUE(screen->warningView());
        EXPECT_EQ(shownState(), RQWarningView::NoData);
        EXPECT_EQ(screen->warningView()->errorImageView()->imageName(), QStringLiteral("nodata_1"));
        EXPECT_EQ(screen->warningView()->errorLabel()->text(), QString());
        EXPECT_FALSE(screen->warningView()->button()->isVisible());
        backend.clearScriptedReplies();
        backend.clearFaults();
    }
}

} // namespace
