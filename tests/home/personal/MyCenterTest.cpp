#include "LoginTestFixture.h"

#include "BaseNavigationController.h"
#include "DepartmentInfo.h"
#include "GdEffectHeaderView.h"
#include "GroupImageView.h"
#include "HomePageController.h"
#include "ModuleManager.h"
#include "RQClock.h"
#include "RQLockScreens.h"
#include "RQLoginViewController.h"
#include "RQColor.h"
#include "RQMyCenterCell.h"
#include "RQMyCenterViewController.h"
#include "RQMyMoreController.h"
#include "RQNotificationCenter.h"
#include "RQIndexPath.h"
#include "RQImageLoader.h"
#include "RQImage.h"
#include "RQPasswordScreens.h"
#include "RQPersonHeadView.h"
#include "RQProgressHUB.h"
#include "RQScreenRegistry.h"
#include "RQTableView.h"
#include "TestSupport.h"
#include "UserInfo.h"
#include "UserMainPageData.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <memory>

namespace {

// The personal centre pushed over the plain root, as "我的" on the home page does.
class MyCenterTest : public LoginTest
{
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        RQPasswordScreens::registerScreens();
        RQLockScreens::registerScreens();
        RQMyCenterViewController::registerScreen();
    }

    void TearDown() override
    {
        RQScreenRegistry::clear();
        UserMainPageData::share()->noticeCount = 0;
        LoginTest::TearDown();
    }

    RQMyCenterViewController *openCentre()
    {
        EXPECT_TRUE(RQScreenRegistry::pushScreen(m_navigation, RQScreenRegistry::kMyCenter));
        flush();
        auto *centre = qobject_cast<RQMyCenterViewController *>(m_navigation->topViewController());
        EXPECT_TRUE(centre);
        return centre;
    }

    static RQMyCenterCell *cellTitled(BaseTableViewController *screen, const QString &title)
    {
        RQTableView *table = screen->tableView();
        for (int section = 0; section < table->numberOfSections(); ++section) {
            for (int row = 0; row < table->numberOfRowsInSection(section); ++row) {
                auto *cell = qobject_cast<RQMyCenterCell *>(
                    table->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(row, section)));
                if (cell && cell->headLabel()->text() == title)
                    return cell;
            }
        }
        return nullptr;
    }

    static QStringList rowTitles(BaseTableViewController *screen)
    {
        QStringList titles;
        RQTableView *table = screen->tableView();
        for (int section = 0; section < table->numberOfSections(); ++section) {
            for (int row = 0; row < table->numberOfRowsInSection(section); ++row) {
                auto *cell = qobject_cast<RQMyCenterCell *>(
                    table->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(row, section)));
                titles << (cell ? cell->headLabel()->text() : QString());
            }
        }
        return titles;
    }

    // A tap through the window, well past the repeated-tap guard of the previous one.
    static void tapWidget(QWidget *widget)
    {
        static int taps = 0;
        RQClock::setFixedNow(QDateTime::currentDateTime().addSecs(5 * ++taps));
        tvx::test::tapOnWindow(widget);
        RQClock::reset();
        flush();
    }

    void tapRow(BaseTableViewController *screen, const QString &title)
    {
        RQMyCenterCell *cell = cellTitled(screen, title);
        ASSERT_TRUE(cell) << title.toStdString();
        screen->tableView()->ensureWidgetVisible(cell);
        flush();
        tapWidget(cell);
    }

    static QWidget *logoutFooter(RQMyCenterViewController *centre)
    {
        QWidget *footer = centre->tableView()->tableFooterView();
        return footer && footer->isVisible() ? footer : nullptr;
    }
};

TEST_F(MyCenterTest, SignedOutShowsLoginHeaderAndSignsInThroughTheHeader)
{
    RQMyCenterViewController *centre = openCentre();
    ASSERT_TRUE(centre);
    RQPersonHeadView *head = centre->headView();
    ASSERT_TRUE(head);
    EXPECT_TRUE(head->loginOutLabel()->isVisible());
    EXPECT_EQ(head->loginOutLabel()->text(), QStringLiteral("未登录"));
    EXPECT_FALSE(head->nameLabel()->isVisible());
    EXPECT_TRUE(head->imageView()->isVisible());
    EXPECT_EQ(logoutFooter(centre), nullptr);

    tapWidget(head->actionBtn());
    RQLoginViewController *login = loginScreen();
    ASSERT_TRUE(login);
    this->login(login, QStringLiteral("demo"), QStringLiteral("demo123"));
    ASSERT_TRUE(tvx::test::waitUntil([&] { return m_navigation->topViewController() == centre; }));
    flush();
    EXPECT_FALSE(head->loginOutLabel()->isVisible());
    EXPECT_TRUE(head->nameLabel()->isVisible());
    EXPECT_EQ(head->nameLabel()->text(), UserInfo::userInfo()->name);
    EXPECT_FALSE(head->nameLabel()->text().isEmpty());
    EXPECT_TRUE(logoutFooter(centre));
    // The header was made once and refreshed in place.
    EXPECT_EQ(centre->headView(), head);
}

TEST_F(MyCenterTest, RowsFollowTheNumberOfDepartments)
{
    m_session->signIn();
    // The page lists these alone; its other kinds open from the shells' menus.
    const QStringList common = {QStringLiteral("首页管理"), QStringLiteral("更多")};
    struct DepartmentsCase
    {
        const char *name;
        int departments;
        QStringList titles;
    };
    const QList<DepartmentsCase> cases = {
        {"one department", 1, common},
        {"two departments", 2, QStringList{QStringLiteral("切换部门")} + common},
    };
    for (const DepartmentsCase &row : cases) {
        SCOPED_TRACE(row.name);
        UserInfo user = *UserInfo::userInfo();
        user.userDepatement.clear();
        for (int i = 0; i < row.departments; ++i)
            user.userDepatement.append(DepartmentInfo());
        ASSERT_TRUE(user.save());
        RQMyCenterViewController *centre = openCentre();
        ASSERT_TRUE(centre);
        EXPECT_EQ(rowTitles(centre), row.titles);
        // The titles in the middling grey of the palette.
        RQTableView *table = centre->tableView();
        for (int section = 0; section < table->numberOfSections(); ++section) {
            auto *cell = qobject_cast<RQMyCenterCell *>(table->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(0, section)));
            ASSERT_TRUE(cell);
            EXPECT_EQ(cell->headLabel()->palette().color(QPalette::WindowText), RQColor::ordinaryMiddlingColor())
                << cell->headLabel()->text().toStdString();
        }
        EXPECT_TRUE(logoutFooter(centre));
        m_navigation->popViewControllerAnimated(false);
        flush();
    }
}

// A kind that needs a signed-in user asks for the login first and ends on its screen, the login
// screen gone from the stack; every kind of the mapping opens its own screen.
TEST_F(MyCenterTest, AKindNeedingTheLoginOpensItsScreenAfterTheLogin)
{
    RQMyCenterViewController *centre = openCentre();
    ASSERT_TRUE(centre);
    centre->openLoginViewControllerWithCellType(RQMyCenterViewController::PasswordManager);
    flush();
    RQLoginViewController *login = loginScreen();
    ASSERT_TRUE(login);
    this->login(login, QStringLiteral("demo"), QStringLiteral("demo123"));
    ASSERT_TRUE(tvx::test::waitUntil(
        [&] { return m_navigation->topViewController()->objectName() == QStringLiteral("pwdManager"); }));
    EXPECT_EQ(stackNames(), (QStringList{QStringLiteral("root"), QStringLiteral("myCenter"), QStringLiteral("pwdManager")}));
    m_navigation->popViewControllerAnimated(false);
    flush();
    ASSERT_EQ(m_navigation->topViewController(), centre);

    const struct
    {
        qint64 kind;
        const char *screen; // none: the kind opens nothing
    } kinds[] = {
        {RQMyCenterViewController::PasswordManager, "pwdManager"},
        {RQMyCenterViewController::More, "myMore"},
        {99, nullptr},
    };
    for (const auto &row : kinds) {
        std::unique_ptr<BaseViewController> screen(centre->viewControllerWithCellType(row.kind));
        if (!row.screen) {
            EXPECT_FALSE(screen) << row.kind;
            continue;
        }
        ASSERT_TRUE(screen) << row.kind;
        EXPECT_EQ(screen->objectName(), QString::fromLatin1(row.screen));
    }
}

TEST_F(MyCenterTest, MorePageClearsOnlyThePictureCaches)
{
    m_session->signIn();
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    RQImageLoader::sharedManager()->storeImage(picture, QStringLiteral("centre-test-picture"));
    for (int i = 0; i < 40; ++i)
        RQImageLoader::sharedManager()->storeImage(picture, QStringLiteral("centre-test-picture-%1").arg(i));
    ASSERT_FALSE(RQImageLoader::sharedManager()->imageFromMemoryCacheForKey(QStringLiteral("centre-test-picture")).isNull());
    RQMyCenterViewController *centre = openCentre();
    ASSERT_TRUE(centre);
    tapRow(centre, QStringLiteral("更多"));
    auto *more = qobject_cast<RQMyMoreController *>(m_navigation->topViewController());
    ASSERT_TRUE(more);
    EXPECT_EQ(rowTitles(more), (QStringList{QStringLiteral("关于我们"), QStringLiteral("清除缓存")}));
    const QStringList titles = {RQMyMoreController::getHeadTitle(RQMyMoreController::OperationGuide),
                                RQMyMoreController::getHeadTitle(RQMyMoreController::Feedback)};
    EXPECT_EQ(titles, (QStringList{QStringLiteral("操作手册"), QStringLiteral("意见反馈")}));
    tapRow(more, QStringLiteral("清除缓存"));
    // Delays run at once in tests: the HUD came and went.
    ASSERT_TRUE(tvx::test::waitUntil([] { return hudText().isEmpty(); }));
    EXPECT_EQ(m_navigation->topViewController(), more);
    EXPECT_TRUE(RQImageLoader::sharedManager()->imageFromMemoryCacheForKey(QStringLiteral("centre-test-picture")).isNull());
    EXPECT_TRUE(RQImageLoader::sharedManager()->imageFromDiskCacheForKey(QStringLiteral("centre-test-picture")).isNull());
    for (int i = 0; i < 40; ++i)
        EXPECT_FALSE(RQImageLoader::sharedManager()->diskCacheContainsKey(QStringLiteral("centre-test-picture-%1").arg(i))) << i;
    EXPECT_TRUE(UserInfo::isLogin());
    // The emptied cache keeps what is stored next.
    RQImageLoader::sharedManager()->storeImage(picture, QStringLiteral("centre-test-after"));
    EXPECT_TRUE(RQImageLoader::sharedManager()->diskCacheContainsKey(QStringLiteral("centre-test-after")));

    tapRow(more, QStringLiteral("关于我们"));
    EXPECT_EQ(m_navigation->topViewController()->objectName(), QStringLiteral("about"));
}

TEST_F(MyCenterTest, PullingDownStretchesTheHeaderAndMovesItWithTheList)
{
    m_session->signIn();
    RQMyCenterViewController *centre = openCentre();
    ASSERT_TRUE(centre);
    RQTableView *table = centre->tableView();
    GdEffectHeaderView *header = GdEffectHeaderView::effectHeaderView(table);
    ASSERT_TRUE(header);
    RQPersonHeadView *head = centre->headView();
    ASSERT_TRUE(head && header->isAncestorOf(head));
    BaseTableViewCell *firstRow = table->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(0, 0));
    ASSERT_TRUE(firstRow);
    QWidget *window = centre->window();
    const auto top = [window](QWidget *w) { return w->mapTo(window, QPoint(0, 0)).y(); };
    const int headTop = top(head);
    const int rowTop = top(firstRow);
    const int headerTop = top(header);
    EXPECT_EQ(header->height(), 140);
    EXPECT_EQ(rowTop - headTop, 140 + 10) << "the head view sits right above the list";

    struct PullCase
    {
        const char *name;
        QWidget *from;
    };
    const QList<PullCase> cases = {{"on a row", firstRow}, {"on the header", head}};
    for (const PullCase &row : cases) {
        SCOPED_TRACE(row.name);
        const int stack = int(m_navigation->viewControllers().size());
        QWindow *handle = window->windowHandle();
        const QPoint start = row.from->mapTo(window, QPoint(row.from->width() / 2, 20));
        QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, start);
        for (int dy = 20; dy <= 100; dy += 20)
            QTest::mouseMove(handle, start + QPoint(0, dy));
        // Pulled 100 points: the list and the head view went down together, and the header
        // reaches from the top of the list's area down to the head view's bottom.
        EXPECT_NEAR(top(firstRow) - rowTop, 100, 12);
        EXPECT_EQ(top(firstRow) - top(head), rowTop - headTop) << "the head view rides on the list";
        EXPECT_EQ(top(header), headerTop);
        EXPECT_EQ(header->height(), top(head) - headerTop + 140);
        QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, start + QPoint(0, 100));
        flush();
        // Let go, it springs back, and the pull opened nothing.
        EXPECT_EQ(top(firstRow), rowTop);
        EXPECT_EQ(top(head), headTop);
        EXPECT_EQ(header->height(), 140);
        EXPECT_EQ(int(m_navigation->viewControllers().size()), stack);
    }
    // A plain tap on the header still opens the personal settings.
    tapWidget(head->actionBtn());
    EXPECT_EQ(m_navigation->topViewController()->objectName(), QStringLiteral("personSetting"));
}

TEST_F(MyCenterTest, FooterLogsOutToTheRootAndTheCentreShowsSignedOut)
{
    m_session->signIn();
    RQMyCenterViewController *centre = openCentre();
    ASSERT_TRUE(centre);
    QWidget *footer = logoutFooter(centre);
    ASSERT_TRUE(footer);
    auto *button = footer->findChild<QAbstractButton *>();
    ASSERT_TRUE(button);
    tapWidget(button);
    ASSERT_TRUE(tvx::test::waitUntil([&] { return m_navigation->topViewController() == m_root; }));
    EXPECT_FALSE(UserInfo::isLogin());

    centre = openCentre();
    ASSERT_TRUE(centre);
    EXPECT_EQ(logoutFooter(centre), nullptr);
    EXPECT_TRUE(centre->headView()->loginOutLabel()->isVisible());
}

TEST_F(MyCenterTest, UnreadCountOfARow)
{
    struct CountCase
    {
        qint64 count;
        bool shown;
        QString text;
        int width;
    };
    const QList<CountCase> cases = {
        {0, false, QString(), 0},
        {9, true, QStringLiteral("9"), 15},
        {10, true, QStringLiteral("10"), 17},
        {99, true, QStringLiteral("99"), 17},
        {100, true, QStringLiteral("99+"), 24},
    };
    QWidget holder;
    holder.resize(375, 44);
    auto *cell = new RQMyCenterCell(&holder);
    cell->setGeometry(holder.rect());
    holder.show();
    for (const CountCase &row : cases) {
        SCOPED_TRACE(row.count);
        cell->reloadMsgNumLabelValue(row.count);
        flush();
        EXPECT_EQ(cell->numLabel()->isVisible(), row.shown);
        if (row.shown) {
            EXPECT_EQ(cell->numLabel()->text(), row.text);
            EXPECT_EQ(cell->numLabel()->width(), row.width);
        }
    }
}

// The photo sits in a white ring of one point on the blue header; signed out it is the default
// head picture, clipped round.
TEST_F(MyCenterTest, HeaderPhotoHasAWhiteBorderAndTheSignedOutPicture)
{
    const auto ringIsWhite = [](RQPersonHeadView *head) {
        const QImage image = head->grab().toImage();
        const QRect photo = head->photoFrame();
        const QPoint centre = photo.center() + QPoint(1, 1);
        for (const QPoint &at : {QPoint(photo.left(), centre.y()), QPoint(photo.right(), centre.y()),
                                 QPoint(centre.x(), photo.top()), QPoint(centre.x(), photo.bottom())}) {
            const QColor pixel = image.pixelColor(at * image.devicePixelRatio());
            if (std::min({pixel.red(), pixel.green(), pixel.blue()}) < 235) {
                ADD_FAILURE() << "at " << at.x() << "," << at.y() << ": " << pixel.name().toStdString();
                return false;
            }
        }
        return true;
    };
    RQMyCenterViewController *centre = openCentre();
    ASSERT_TRUE(centre);
    RQPersonHeadView *head = centre->headView();
    ASSERT_TRUE(head);
    EXPECT_TRUE(ringIsWhite(head));
    const QImage shown = head->imageView()->pixmap().toImage();
    const QImage named = RQImage::pixmapNamed(QStringLiteral("requisition_default_head_image"))
                             .scaled(90, 90, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .toImage();
    EXPECT_EQ(shown.convertToFormat(QImage::Format_ARGB32), named.convertToFormat(QImage::Format_ARGB32));
    // The picture's inside shows, not the ring: its grey fills the photo near the edge.
    const QImage header = head->grab().toImage();
    EXPECT_NE(header.pixelColor(QPoint(head->photoFrame().left() + 10, head->photoFrame().center().y()) * header.devicePixelRatio()),
              QColor(Qt::white));
    // The blue header outside the ring.
    EXPECT_EQ(header.pixelColor(QPoint(head->photoFrame().left() - 3, head->photoFrame().center().y()) * header.devicePixelRatio()),
              RQColor::navigationBarColor());

    m_session->signIn();
    centre->reloadUI();
    flush();
    EXPECT_TRUE(head->headImageView()->isVisible());
    EXPECT_TRUE(ringIsWhite(head));
}

TEST_F(MyCenterTest, MineOnTheHomeBottomBarOpensTheCentreSignedOut)
{
    auto *home = new HomePageController();
    m_navigation->setViewControllers({home});
    flush();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    auto *mine = home->findChild<QWidget *>(QStringLiteral("woDeBtn"));
    ASSERT_TRUE(mine);
    tapWidget(mine);
    EXPECT_TRUE(qobject_cast<RQMyCenterViewController *>(m_navigation->topViewController()));
}

} // namespace
