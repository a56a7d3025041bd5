#include "DeviceManager.h"
#include "RQAlertAnimation.h"
#include "RQBannerTurnEffect.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQNotificationManager.h"
#include "RQProgressHUB.h"
#include "TestReset.h"
#include "TestSupport.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QtMath>
#include <gtest/gtest.h>
#include <memory>

using tvx::test::waitUntil;

namespace {

const tvx::test::ResetHookRegistration bannerReset([] {
    RQNotificationManager::resetSharedManager();
    RQNotificationManager::setPushOpener({});
});

// A phone-sized window the banners show in, with every banner's timing shortened to a
// twentieth (about 115 ms on screen).
class BannerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RQAlertAnimation::setDurationScale(0.05);
        m_window = std::make_unique<QWidget>();
        m_window->resize(375, 667);
        RQProgressHUB::setMainWindow(m_window.get());
        m_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void TearDown() override
    {
        RQNotificationManager::resetSharedManager();
        RQNotificationManager::setPushOpener({});
        RQProgressHUB::setMainWindow(nullptr);
        m_window.reset();
        RQAlertAnimation::setDurationScale(1);
    }

    static RQNotificationManager *manager() { return RQNotificationManager::sharedManager(); }

    static QString shownText()
    {
        QWidget *view = manager()->currentView();
        auto *label = view ? view->findChild<QLabel *>(QStringLiteral("notificationMessage")) : nullptr;
        return label ? label->text() : QString();
    }

    static bool restsInSight()
    {
        QWidget *view = manager()->currentView();
        return view && view->geometry() == QRect(0, 0, 375, RQNotificationManager::kBannerHeight);
    }

    std::unique_ptr<QWidget> m_window;
};

QVariantMap payloadOf(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object().toVariantMap();
}

TEST_F(BannerTest, AlertOfAPushIsReadWhateverItsShape)
{
    const struct
    {
        const char *payload;
        QString text;
    } cases[] = {
        {R"({"aps": {"alert": "您有一条待审批单据"}})", QStringLiteral("您有一条待审批单据")},
        {R"({"aps": {"alert": {"title": "审批提醒", "body": "张三提交了报销单"}}})", QStringLiteral("审批提醒\n张三提交了报销单")},
        {R"({"aps": {"alert": {"body": "只有正文"}}})", QStringLiteral("只有正文")},
        {R"({"aps": {"alert": {"title": 7, "body": ["x"]}}})", QStringLiteral("7")},
        {R"({"aps": {"alert": 12}})", QStringLiteral("12")},
        {R"({"aps": {"alert": ["a", "b"]}})", QString()},
        {R"({"aps": {"alert": null}})", QString()},
        {R"({"aps": "text"})", QString()},
        {R"({"alert": "no aps"})", QString()},
    };
    for (const auto &row : cases)
        EXPECT_EQ(RQNotificationManager::alertTextOfPayload(payloadOf(row.payload)), row.text) << row.payload;

    // Every push makes its banner: one with nothing to read shows the application's title line
    // alone (and still opens its page when tapped); one with a dictionary shows its lines.
    RQNotificationManager::systemNotificationWithUserInfo(payloadOf(R"({"aps": {"alert": ["a"]}})"));
    ASSERT_EQ(manager()->notificationQueue().size(), 1);
    EXPECT_EQ(shownText(), QString());
    RQNotificationManager::systemNotificationWithUserInfo(
        payloadOf(R"({"aps": {"alert": {"title": "审批提醒", "body": "张三提交了报销单"}}})"));
    ASSERT_EQ(manager()->notificationQueue().size(), 2);
    EXPECT_EQ(manager()->notificationQueue().at(1).type, NotificationObject::Push);
}

TEST_F(BannerTest, QueuedBannersFollowOneAnotherEachForItsFullTime)
{
    const int period = RQNotificationManager::visibleDurationMs();
    ASSERT_EQ(period, 115);
    RQNotificationManager::notificationWithMessage(QStringLiteral("第一条"));
    RQNotificationManager::notificationWithMessage(QStringLiteral("第二条"));
    RQNotificationManager::notificationWithMessage(QStringLiteral("第三条"));
    EXPECT_EQ(manager()->notificationQueue().size(), 3);
    EXPECT_TRUE(manager()->isShowingNotification());

    QStringList order;
    QElapsedTimer clock;
    clock.start();
    QList<qint64> starts;
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(waitUntil([&] { return restsInSight() && !order.contains(shownText()); }, 2000));
        order << shownText();
        starts << clock.elapsed();
        // Never two banners in sight at once.
        int inSight = 0;
        for (QWidget *view : m_window->findChildren<QWidget *>(QStringLiteral("notificationBanner")))
            inSight += view->isVisible() && view->geometry().intersects(m_window->rect()) ? 1 : 0;
        EXPECT_EQ(inSight, 1);
    }
    EXPECT_EQ(order, (QStringList{QStringLiteral("第一条"), QStringLiteral("第二条"), QStringLiteral("第三条")}));
    // Each rests in sight at least its resting time before the next one comes. A start is seen
    // when the wait polls it, which on a loaded machine can be a few ms late for one banner and on
    // time for the next; a banner cut short would come a whole resting time early.
    constexpr qint64 kPollSlackMs = 20;
    for (int round = 1; round < 3; ++round)
        EXPECT_GE(starts.at(round) - starts.at(round - 1),
                  RQAlertAnimation::durationMs(1.8) + RQAlertAnimation::durationMs(0.2) - kPollSlackMs);
    ASSERT_TRUE(waitUntil([] { return !manager()->isShowingNotification(); }, 2000));
    EXPECT_TRUE(manager()->notificationQueue().isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(m_window->findChildren<QWidget *>(QStringLiteral("notificationBanner")).isEmpty());
}

TEST_F(BannerTest, DirectionsEnterAndLeaveByTheirSides)
{
    const int w = 375;
    const int h = RQNotificationManager::kBannerHeight;
    const struct
    {
        quint32 direction;
        QRect start;
        QRect exit;
    } cases[] = {
        {0, QRect(0, -h, w, h), QRect(0, -h, w, h)},
        {1, QRect(-w, 0, w, h), QRect(-w, 0, w, h)},
        {2, QRect(-w, 0, w, h), QRect(w, 0, w, h)},
        {3, QRect(w, 0, w, h), QRect(w, 0, w, h)},
        {4, QRect(w, 0, w, h), QRect(-w, 0, w, h)},
        {7, QRect(0, -h, w, h), QRect(0, -h, w, h)},
        {11, QRect(0, -h, w, h), QRect(0, -h, w, h)},
    };
    for (const auto &row : cases) {
        EXPECT_EQ(RQNotificationManager::startFrame(row.direction, w), row.start) << row.direction;
        EXPECT_EQ(RQNotificationManager::exitFrame(row.direction, w), row.exit) << row.direction;
    }

    // Direction 2 comes in from the left, rests, and leaves to the right.
    RQNotificationManager::notificationWithMessage(QStringLiteral("从左到右"), 2);
    QPointer<QWidget> banner = manager()->currentView();
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->geometry(), QRect(-w, 0, w, h));
    ASSERT_TRUE(waitUntil([] { return restsInSight(); }, 2000));
    ASSERT_TRUE(waitUntil([&] { return !banner || banner->x() > 0; }, 2000));
}

TEST_F(BannerTest, TurningDirectionsTurnThePictureOnTheWayInAndEndUnturned)
{
    const struct
    {
        quint32 direction;
        bool turns;
        RQBannerTurnEffect::Axis axis;
        QPointF anchor;
        double from;
    } cases[] = {
        {0, false, RQBannerTurnEffect::AxisZ, {}, 0},
        {4, false, RQBannerTurnEffect::AxisZ, {}, 0},
        {5, true, RQBannerTurnEffect::AxisX, {0.5, 0.5}, 0},
        {6, true, RQBannerTurnEffect::AxisZ, {0.5, 0.5}, M_PI},
        {7, true, RQBannerTurnEffect::AxisZ, {0, 0}, M_PI},
        {8, true, RQBannerTurnEffect::AxisZ, {0, 1}, -M_PI},
        {9, true, RQBannerTurnEffect::AxisZ, {1, 0}, -M_PI},
        {10, true, RQBannerTurnEffect::AxisZ, {1, 1}, M_PI},
        {11, false, RQBannerTurnEffect::AxisZ, {}, 0},
    };
    for (const auto &row : cases) {
        RQBannerTurnEffect::Axis axis = RQBannerTurnEffect::AxisZ;
        QPointF anchor;
        double from = 0;
        double to = 0;
        ASSERT_EQ(RQBannerTurnEffect::turnOfDirection(row.direction, &axis, &anchor, &from, &to), row.turns) << row.direction;
        if (!row.turns)
            continue;
        EXPECT_EQ(axis, row.axis) << row.direction;
        EXPECT_EQ(anchor, row.anchor) << row.direction;
        EXPECT_DOUBLE_EQ(from, row.from) << row.direction;
    }

    // At half the real time the entry takes 0.1 s: long enough to see the turn under way.
    RQAlertAnimation::setDurationScale(0.5);
    RQNotificationManager::notificationWithMessage(QStringLiteral("转入"), 8);
    QPointer<QWidget> banner = manager()->currentView();
    ASSERT_TRUE(banner);
    ASSERT_TRUE(waitUntil([&] { return banner && qobject_cast<RQBannerTurnEffect *>(banner->graphicsEffect()); }, 2000));
    auto *turn = qobject_cast<RQBannerTurnEffect *>(banner->graphicsEffect());
    EXPECT_EQ(turn->anchor(), QPointF(0, 1));
    EXPECT_LE(turn->angle(), 0);
    EXPECT_EQ(banner->height(), RQNotificationManager::kBannerHeight);
    ASSERT_TRUE(waitUntil([&] { return banner && !banner->graphicsEffect(); }, 2000));
    ASSERT_TRUE(waitUntil([] { return restsInSight(); }, 2000));
}

TEST_F(BannerTest, APushBannerOpensItsPageOnceAPlainOneNothing)
{
    QList<QVariantMap> opened;
    RQNotificationManager::setPushOpener([&](const QVariantMap &userInfo) { opened << userInfo; });
    RQNotificationManager::notificationWithMessage(QStringLiteral("普通通知"));
    RQNotificationManager::systemNotificationWithUserInfo(
        payloadOf(R"({"aps": {"alert": "单据已审批"}, "notiType": "C", "billId": "B1", "billnumber": "BX001"})"));

    // A tap on the plain banner reaches the strip under it and opens nothing.
    ASSERT_TRUE(waitUntil([] { return restsInSight(); }, 2000));
    ASSERT_TRUE(tvx::test::tapOnWindow(manager()->topView(), QPoint(100, 40)));
    EXPECT_TRUE(opened.isEmpty());

    ASSERT_TRUE(waitUntil([] { return restsInSight() && shownText() == QStringLiteral("单据已审批"); }, 2000));
    ASSERT_TRUE(tvx::test::tapOnWindow(manager()->topView(), QPoint(100, 40)));
    ASSERT_TRUE(tvx::test::tapOnWindow(manager()->topView(), QPoint(200, 40)));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first().value(QStringLiteral("billnumber")).toString(), QStringLiteral("BX001"));
    // The tap does not shorten its time: it is still there.
    EXPECT_EQ(shownText(), QStringLiteral("单据已审批"));
}

TEST_F(BannerTest, ALongMessageOverflowsTheBannerWhichKeepsItsHeight)
{
    RQNotificationManager::notificationWithMessage(QString(200, QChar(0x6D88)));
    QWidget *banner = manager()->currentView();
    ASSERT_TRUE(banner);
    auto *label = banner->findChild<QLabel *>(QStringLiteral("notificationMessage"));
    ASSERT_TRUE(label);
    EXPECT_GT(label->height(), RQNotificationManager::kBannerHeight);
    EXPECT_EQ(banner->height(), RQNotificationManager::kBannerHeight);
    auto *title = banner->findChild<QLabel *>(QStringLiteral("notificationTitle"));
    ASSERT_TRUE(title);
    EXPECT_TRUE(title->text().contains(QStringLiteral("现在")));
}

// The title line: the name white in size 13, then "现在" in the light grey of the palette in size 12.
TEST_F(BannerTest, TheTitleLineShowsTheNameAndThenNowSmallerInLightGrey)
{
    RQNotificationManager::notificationWithMessage(QStringLiteral("单据已审批"));
    QWidget *banner = manager()->currentView();
    ASSERT_TRUE(banner);
    auto *title = banner->findChild<QLabel *>(QStringLiteral("notificationTitle"));
    ASSERT_TRUE(title);
    EXPECT_EQ(RQFont::pointsOf(title->font()), 13);
    QTextDocument document;
    document.setDefaultFont(title->font());
    document.setHtml(title->text());
    struct Run {
        QString text;
        QColor color;
        double points;
    };
    const QList<Run> expected = {
        {DeviceManager::appDisplayName() + QStringLiteral("  "), RQColor::whiteColor(), 13},
        {QStringLiteral("现在"), RQColor::lightGrayColor(), 12},
    };
    QList<Run> seen;
    for (QTextBlock::iterator it = document.begin().begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat format = fragment.charFormat();
        seen.append({fragment.text(), format.foreground().color(),
                     RQFont::pointsOf(format.font().resolve(document.defaultFont()))});
    }
    ASSERT_EQ(seen.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected.at(i).text.toStdString());
        EXPECT_EQ(seen.at(i).text, expected.at(i).text);
        EXPECT_EQ(seen.at(i).color, expected.at(i).color);
        EXPECT_DOUBLE_EQ(seen.at(i).points, expected.at(i).points);
    }
}

TEST_F(BannerTest, BannersOfAClosedWindowDoNotHoldUpTheQueue)
{
    RQNotificationManager::notificationWithMessage(QStringLiteral("旧窗口"));
    RQNotificationManager::notificationWithMessage(QStringLiteral("旧窗口二"));
    m_window.reset();
    ASSERT_TRUE(waitUntil([] { return !manager()->isShowingNotification(); }, 2000));
    EXPECT_TRUE(manager()->notificationQueue().isEmpty());

    m_window = std::make_unique<QWidget>();
    m_window->resize(375, 667);
    RQProgressHUB::setMainWindow(m_window.get());
    m_window->show();
    RQNotificationManager::notificationWithMessage(QStringLiteral("新窗口"));
    ASSERT_TRUE(waitUntil([] { return restsInSight(); }, 2000));
    EXPECT_EQ(shownText(), QStringLiteral("新窗口"));
}

} // namespace
