#include "LoginTestFixture.h"

#include "BaseNavigationController.h"
#include "BaseImageView.h"
#include "HomePageCell.h"
#include "HomePageController.h"
#include "ModuleManagementController.h"
#include "ModuleManager.h"
#include "ModulePropertyList.h"
#include "RQBaseButton.h"
#include "RQClock.h"
#include "RQHTTPManager.h"
#include "RQMyCenterViewController.h"
#include "RQScreenRegistry.h"
#include "TestSupport.h"

#include "DemoSession.h"

#include <QFile>
#include <QPropertyAnimation>
#include <QTest>
#include <QWindow>

namespace {

// The home page as root with the bundled module catalogue, module management pushed over it.
class ModuleManagementScreenTest : public LoginTest
{
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        QFile::remove(ModuleManager::userModuleFilePath());
        QFile::remove(ModuleManager::userModuleHistoryFilePath());
        RQMyCenterViewController::registerScreen();
        // A finger held on a tile starts its drag at the next turn of the loop; badge moves jump.
        ModuleManagementController::setLongPressDuration(0);
        ModuleManagementController::setMoveAnimationDuration(0);
        m_home = new HomePageController();
        m_navigation->setViewControllers({m_home});
        flush();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void TearDown() override
    {
        ModuleManagementController::setLongPressDuration(500);
        ModuleManagementController::setMoveAnimationDuration(250);
        RQScreenRegistry::clear();
        LoginTest::TearDown();
    }

    ModuleManagementController *openManagement()
    {
        EXPECT_TRUE(RQScreenRegistry::pushScreen(m_navigation, RQMyCenterViewController::kModuleManagementScreen));
        flush();
        return qobject_cast<ModuleManagementController *>(m_navigation->topViewController());
    }

    static void tapModuleWidget(QWidget *widget)
    {
        static int taps = 0;
        RQClock::setFixedNow(QDateTime::currentDateTime().addSecs(5 * ++taps));
        tvx::test::tapOnWindow(widget);
        RQClock::reset();
        flush();
    }

    static QList<qint64> typesOf(const QList<HomePageCell *> &cells)
    {
        QList<qint64> types;
        for (HomePageCell *cell : cells)
            types << (cell->information() ? cell->information()->type : -1);
        return types;
    }

    static QList<quint64> statesOf(const QList<HomePageCell *> &cells)
    {
        QList<quint64> states;
        for (HomePageCell *cell : cells)
            states << cell->draggingType();
        return states;
    }

    static QByteArray storedFile()
    {
        QFile file(ModuleManager::userModuleFilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Presses on one tile, holds it until the long press has started the drag (unless told to
    // flick at once), moves over the other in steps as a finger does, lets go there.
    void dragTile(HomePageCell *from, HomePageCell *over, bool hold = true)
    {
        QWindow *handle = m_window->windowHandle();
        ASSERT_TRUE(handle);
        auto *screen = qobject_cast<ModuleManagementController *>(m_navigation->topViewController());
        ASSERT_TRUE(screen);
        const QPoint start = from->mapTo(m_window.get(), from->rect().center());
        const QPoint end = over->mapTo(m_window.get(), over->rect().center());
        QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, start);
        if (hold) {
            ASSERT_TRUE(tvx::test::waitUntil([screen] { return screen->draggedCell() != nullptr; }));
        }
        for (int step = 1; step <= 8; ++step)
            QTest::mouseMove(handle, start + (end - start) * step / 8);
        QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, end);
        flush();
    }

    int reorderEvents() const
    {
        int count = 0;
        for (const DemoRequestRecord &request : m_session->backend().requests(QStringLiteral("logOperationApp")))
            count += request.field(QStringLiteral("typeCode")) == QStringLiteral("M00011");
        return count;
    }

    HomePageController *m_home = nullptr;
};

TEST_F(ModuleManagementScreenTest, SixModulesAreRequiredAndTheHomeGridFollowsTheSavedOrder)
{
    ModuleManagementController *screen = openManagement();
    ASSERT_TRUE(screen);
    const QByteArray before = storedFile();
    // The navigation bar's button is made again with each title.
    const auto right = [screen] { return screen->rightBarButton(); };
    ASSERT_TRUE(right());
    EXPECT_EQ(right()->currentTitle(), QStringLiteral("管理  "));
    const QList<qint64> home = typesOf(screen->cellsInSection(0));
    const QList<qint64> others = typesOf(screen->cellsInSection(1));
    ASSERT_EQ(home.size(), 6);
    ASSERT_GE(others.size(), 2);

    tapModuleWidget(right());
    EXPECT_EQ(right()->currentTitle(), QStringLiteral("完成  "));
    // Six on the home page: every home module can go, none can join.
    EXPECT_EQ(statesOf(screen->cellsInSection(0)), QList<quint64>(6, HomePageCell::DraggingDelete));
    EXPECT_EQ(statesOf(screen->cellsInSection(1)), QList<quint64>(others.size(), HomePageCell::DraggingArrange));

    // Taking the first off puts it at the front of "其它"; the others may now join.
    tapModuleWidget(screen->cellsInSection(0).first()->badgeImageView());
    EXPECT_EQ(typesOf(screen->cellsInSection(0)), home.mid(1));
    EXPECT_EQ(typesOf(screen->cellsInSection(1)), QList<qint64>{home.first()} + others);
    EXPECT_EQ(statesOf(screen->cellsInSection(1)), QList<quint64>(others.size() + 1, HomePageCell::DraggingAdd));

    tapModuleWidget(right());
    EXPECT_EQ(hudText(), QStringLiteral("首页显示功能必须设置为6个"));
    EXPECT_EQ(right()->currentTitle(), QStringLiteral("完成  "));
    EXPECT_EQ(storedFile(), before);

    // Adding puts the module at the end of the home modules.
    tapModuleWidget(screen->cellsInSection(1).at(1)->badgeImageView());
    const QList<qint64> chosen = home.mid(1) + QList<qint64>{others.first()};
    EXPECT_EQ(typesOf(screen->cellsInSection(0)), chosen);

    tapModuleWidget(right());
    EXPECT_EQ(right()->currentTitle(), QStringLiteral("管理  "));
    EXPECT_NE(storedFile(), before);
    EXPECT_EQ(ModuleManager().homeModule(), chosen);

    m_navigation->popViewControllerAnimated(false);
    flush();
    ASSERT_EQ(m_navigation->topViewController(), m_home);
    EXPECT_EQ(typesOf(m_home->cells()), chosen);
}

TEST_F(ModuleManagementScreenTest, LeavingWhileEditingKeepsTheStoredArrangement)
{
    const QList<qint64> home = ModuleManager().homeModule();
    const QByteArray before = storedFile();
    ModuleManagementController *screen = openManagement();
    ASSERT_TRUE(screen);
    tapModuleWidget(screen->rightBarButton());
    tapModuleWidget(screen->cellsInSection(0).first()->badgeImageView());
    m_navigation->popViewControllerAnimated(false);
    flush();
    EXPECT_EQ(storedFile(), before);
    EXPECT_EQ(typesOf(m_home->cells()), home);
}

TEST_F(ModuleManagementScreenTest, MovesThatWouldBreakTheLimitsAreRefused)
{
    ModuleManagementController *screen = openManagement();
    ASSERT_TRUE(screen);
    const auto at = [](int row, int section) { return RQIndexPath::indexPathForRow(row, section); };
    struct MoveCase
    {
        const char *name;
        RQIndexPath from;
        RQIndexPath to;
        bool allowed;
    };
    const QList<MoveCase> cases = {
        {"home to others onto a module", at(0, 0), at(0, 1), true},
        {"others onto a full home page", at(0, 1), at(0, 0), false},
        {"within the home page", at(0, 0), at(3, 0), true},
        {"within the others", at(0, 1), at(1, 1), true},
    };
    for (const MoveCase &row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(screen->couldMoveWithIndexPath(row.from, row.to), row.allowed);
    }
}

TEST_F(ModuleManagementScreenTest, DraggingAModuleReordersItAndLogsEachStep)
{
    m_session->signIn();
    struct DragCase
    {
        const char *name;
        int fromSection;
        int fromItem;
        int overSection;
        int overItem;
        bool moves;
    };
    const QList<DragCase> cases = {
        {"within the home page", 0, 0, 0, 2, true},
        {"home page into the others", 0, 4, 1, 1, true},
        {"others onto a full home page", 1, 0, 0, 1, false},
        {"within the others", 1, 2, 1, 0, true},
    };
    for (const DragCase &row : cases) {
        SCOPED_TRACE(row.name);
        ModuleManagementController *screen = openManagement();
        ASSERT_TRUE(screen);
        const QByteArray before = storedFile();
        ModuleManager::Arrangement expected = screen->moduleManager().userModule();
        const qint64 dragged = expected[row.fromSection].takeAt(row.fromItem);
        if (row.moves)
            expected[row.overSection].insert(row.overItem, dragged);
        else
            expected[row.fromSection].insert(row.fromItem, dragged);
        // The previous row's drag logs its steps as it goes; they must all have arrived before
        // this row counts, or a late one would be taken for this row's.
        ASSERT_TRUE(tvx::test::waitUntil([] { return RQHTTPManager::shareManager()->operations().isEmpty(); }));
        const int eventsBefore = reorderEvents();

        dragTile(screen->cellsInSection(row.fromSection).at(row.fromItem),
                 screen->cellsInSection(row.overSection).at(row.overItem));
        EXPECT_EQ(screen->moduleManager().userModule(), expected);
        EXPECT_EQ(QList<qint64>({typesOf(screen->cellsInSection(0)) + typesOf(screen->cellsInSection(1))}),
                  expected.value(0) + expected.value(1))
            << "the tiles show the new order";
        EXPECT_EQ(screen->draggedCell(), nullptr);
        // The drag started editing mode; nothing is written until "完成  ".
        EXPECT_EQ(screen->draggingType(), 4u);
        EXPECT_EQ(screen->rightBarButton()->currentTitle(), QStringLiteral("完成  "));
        EXPECT_EQ(storedFile(), before);
        EXPECT_EQ(m_navigation->topViewController(), screen) << "a drag opens no module";
        if (row.moves) {
            ASSERT_TRUE(tvx::test::waitUntil([&] { return reorderEvents() > eventsBefore; }));
            const DemoRequestRecord logged = m_session->backend().lastRequest(QStringLiteral("logOperationApp"));
            EXPECT_EQ(logged.field(QStringLiteral("typeCode")), QStringLiteral("M00011"));
        } else {
            flush();
            EXPECT_EQ(reorderEvents(), eventsBefore);
        }
        m_navigation->popViewControllerAnimated(false);
        flush();
    }

    // Finishing with six saves the dragged order, and the home page follows it.
    ModuleManagementController *screen = openManagement();
    ASSERT_TRUE(screen);
    QList<qint64> home = typesOf(screen->cellsInSection(0));
    dragTile(screen->cellsInSection(0).at(5), screen->cellsInSection(0).at(0));
    home.prepend(home.takeLast());
    tapModuleWidget(screen->rightBarButton());
    EXPECT_EQ(ModuleManager().homeModule(), home);
    m_navigation->popViewControllerAnimated(false);
    flush();
    EXPECT_EQ(typesOf(m_home->cells()), home);
}

// A finger that moves across the tiles before the long press is up swipes: nothing moves, no
// editing mode starts, nothing is logged and no module opens.
TEST_F(ModuleManagementScreenTest, AFlickMovesNoModule)
{
    m_session->signIn();
    ModuleManagementController::setLongPressDuration(60 * 1000);
    ModuleManagementController *screen = openManagement();
    ASSERT_TRUE(screen);
    const ModuleManager::Arrangement before = screen->moduleManager().userModule();
    ASSERT_TRUE(tvx::test::waitUntil([] { return RQHTTPManager::shareManager()->operations().isEmpty(); }));
    const int eventsBefore = reorderEvents();

    dragTile(screen->cellsInSection(0).at(0), screen->cellsInSection(0).at(2), false);
    EXPECT_EQ(screen->moduleManager().userModule(), before);
    EXPECT_EQ(typesOf(screen->cellsInSection(0)), before.value(0));
    EXPECT_EQ(screen->draggingType(), 0u);
    EXPECT_EQ(screen->rightBarButton()->currentTitle(), QStringLiteral("管理  "));
    EXPECT_EQ(m_navigation->topViewController(), screen) << "a flick opens no module";
    flush();
    EXPECT_EQ(reorderEvents(), eventsBefore);
}

// A module opened while the screen lay under another one loses its new mark when the screen
// shows again; the home page's tiles follow the same history.
TEST_F(ModuleManagementScreenTest, TheNewMarkGoesWhenTheScreenShowsAgain)
{
    ModuleManagementController *screen = openManagement();
    ASSERT_TRUE(screen);
    HomePageCell *marked = nullptr;
    for (int section = 0; section < 2 && !marked; ++section)
        for (HomePageCell *cell : screen->cellsInSection(section))
            if (cell->information() && screen->moduleManager().isNewModuleWithType(cell->information()->type)) {
                marked = cell;
                break;
            }
    ASSERT_TRUE(marked) << "the catalogue marks a module new";
    ASSERT_TRUE(marked->isNewImageView()->isVisible());

    // Another screen on top records the module as opened, as the module's own opening does.
    auto *above = new BaseViewController();
    m_navigation->pushViewController(above, false);
    flush();
    ModuleManager().addHistoryModuleWithType(marked->information()->type);
    EXPECT_TRUE(marked->isNewImageView()->isVisibleTo(screen)) << "nothing refreshes while hidden";
    m_navigation->popViewControllerAnimated(false);
    flush();
    ASSERT_EQ(m_navigation->topViewController(), screen);
    EXPECT_FALSE(marked->isNewImageView()->isVisible());
}

// A badge's move glides the tiles from where their modules stood to their new places.
TEST_F(ModuleManagementScreenTest, BadgeMovesGlideTheTiles)
{
    ModuleManagementController *screen = openManagement();
    ASSERT_TRUE(screen);
    tapModuleWidget(screen->rightBarButton());
    ModuleManagementController::setMoveAnimationDuration(60 * 1000);
    HomePageCell *first = screen->cellsInSection(0).first();
    const qint64 taken = first->information()->type;
    const QPoint stoodAt = first->pos();
    tapModuleWidget(first->badgeImageView());

    HomePageCell *moved = screen->cellsInSection(1).first();
    ASSERT_EQ(moved->information()->type, taken);
    const auto glides = moved->findChildren<QPropertyAnimation *>();
    ASSERT_EQ(glides.size(), 1);
    EXPECT_EQ(glides.first()->state(), QAbstractAnimation::Running);
    EXPECT_EQ(glides.first()->startValue().toPoint(), stoodAt);
    EXPECT_NE(moved->pos(), glides.first()->endValue().toPoint()) << "still on its way";
    // Every home tile after the first moves up one place.
    for (HomePageCell *cell : screen->cellsInSection(0))
        EXPECT_EQ(cell->findChildren<QPropertyAnimation *>().size(), 1) << cell->information()->name.toStdString();

    glides.first()->setCurrentTime(glides.first()->duration());
    EXPECT_EQ(moved->pos(), glides.first()->endValue().toPoint());
}

} // namespace
