#include "LockTestFixture.h"

#include "RQSecurityClock.h"
#include "ZqSwipeLockNodeView.h"
#include "ZqSwipeLockView.h"
#include "ZqSwipeLockViewDelegate.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Hears each finished pattern and answers a fixed state.
struct SwipeGridRecorder : ZqSwipeLockViewDelegate {
    QStringList patterns;
    quint64 answer = ZqSwipeLockView::StateLeftAsDrawn;
    quint64 swipeViewDidEndSwipeWithPassword(ZqSwipeLockView *, const QString &password) override
    {
        patterns << password;
        return answer;
    }
};

class SwipeLockViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RQSecurityClock::setManual(true);
        m_window = std::make_unique<QWidget>();
        m_window->resize(375, 667);
        m_grid = new ZqSwipeLockView(m_window.get());
        m_grid->setGeometry(20, 100, 300, 400);
        m_grid->setDelegate(&m_recorder);
        m_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void TearDown() override
    {
        m_window.reset();
        RQSecurityClock::reset();
    }

    std::unique_ptr<QWidget> m_window;
    ZqSwipeLockView *m_grid = nullptr;
    SwipeGridRecorder m_recorder;
};

TEST_F(SwipeLockViewTest, GridMakesItselfSquare)
{
    EXPECT_EQ(m_grid->geometry(), QRect(20, 100, 300, 300));
    ASSERT_EQ(m_grid->nodeArray().size(), 9);
    const QRect last = m_grid->nodeArray().at(8)->geometry();
    EXPECT_EQ(m_grid->nodeArray().at(0)->geometry(), QRect(0, 0, 75, 75));
    EXPECT_EQ(m_grid->nodeArray().at(4)->geometry().topLeft(), QPoint(113, 113)); // 112.5, rounded
    EXPECT_EQ(last.bottomRight(), QPoint(299, 299));
}

TEST_F(SwipeLockViewTest, PatternsAreTheTouchedNodesInOrder)
{
    struct Case {
        const char *drawn;
        const char *pattern;
    };
    const Case cases[] = {
        {"012", "012"},
        {"8", "8"},
        {"0102", "012"}, // back over a selected node: not selected again
        {"06", "06"},    // from 0 to 6 without touching 3: 3 is not selected
        {"9", ""},       // no node at all
        {"45678", "45678"},
    };
    for (const Case &c : cases) {
        LockTest::drawPattern(m_grid, QString::fromLatin1(c.drawn));
        ASSERT_FALSE(m_recorder.patterns.isEmpty());
        EXPECT_EQ(m_recorder.patterns.last(), QString::fromLatin1(c.pattern)) << c.drawn;
    }
}

TEST_F(SwipeLockViewTest, LineFollowsNodesAndEndsAtTheLastOne)
{
    LockTest::drawPattern(m_grid, "048");
    ASSERT_EQ(m_grid->pointArray().size(), 3) << "the finger's point is dropped when it lifts";
    EXPECT_EQ(m_grid->pointArray().at(0), QPointF(37.5, 37.5));
    EXPECT_EQ(m_grid->pointArray().at(2), QPointF(262.5, 262.5));
    EXPECT_EQ(m_grid->nodeArray().at(4)->nodeViewStatus(), ZqSwipeLockNodeView::StatusSelected);
    EXPECT_EQ(m_grid->nodeArray().at(1)->nodeViewStatus(), ZqSwipeLockNodeView::StatusNormal);

    m_grid->setShowLine(false);
    LockTest::drawPattern(m_grid, "2468");
    EXPECT_TRUE(m_grid->pointArray().isEmpty());
    EXPECT_TRUE(m_grid->polygonalLinePath().isEmpty());
    EXPECT_EQ(m_grid->nodeArray().at(6)->nodeViewStatus(), ZqSwipeLockNodeView::StatusSelected)
        << "without the line the nodes still show the selection";
}

TEST_F(SwipeLockViewTest, WarningTurnsRedAndClearsAfterOneSecond)
{
    m_recorder.answer = ZqSwipeLockView::StateWarning;
    LockTest::drawPattern(m_grid, "0125");
    EXPECT_EQ(m_grid->lineColor(), m_grid->nodeWarningColor());
    EXPECT_EQ(m_grid->nodeArray().at(5)->nodeViewStatus(), ZqSwipeLockNodeView::StatusWarning);
    RQSecurityClock::advance(0.9);
    EXPECT_EQ(m_grid->selectedNodeArray().size(), 4);
    RQSecurityClock::advance(0.1);
    EXPECT_TRUE(m_grid->selectedNodeArray().isEmpty());
    EXPECT_EQ(m_grid->nodeArray().at(5)->nodeViewStatus(), ZqSwipeLockNodeView::StatusNormal);
    EXPECT_EQ(m_grid->lineColor(), m_grid->nodeColor());
}

// A warning that follows another within its second keeps its red for a whole second: the
// earlier warning's clean-up must not wipe it, nor a pattern left as drawn.
TEST_F(SwipeLockViewTest, ALaterAnswerCallsOffTheEarlierWarningsCleanUp)
{
    const quint64 laterAnswers[] = {ZqSwipeLockView::StateWarning, ZqSwipeLockView::StateLeftAsDrawn};
    for (quint64 later : laterAnswers) {
        SCOPED_TRACE(later);
        m_recorder.answer = ZqSwipeLockView::StateWarning;
        LockTest::drawPattern(m_grid, "0125");
        RQSecurityClock::advance(0.6);
        m_recorder.answer = later;
        LockTest::drawPattern(m_grid, "345");
        RQSecurityClock::advance(0.6);
        EXPECT_EQ(m_grid->selectedNodeArray().size(), 3);
        EXPECT_EQ(m_grid->nodeArray().at(4)->nodeViewStatus(), later == ZqSwipeLockView::StateWarning
                                                                    ? ZqSwipeLockNodeView::StatusWarning
                                                                    : ZqSwipeLockNodeView::StatusSelected);
        RQSecurityClock::advance(0.4);
        EXPECT_EQ(m_grid->selectedNodeArray().isEmpty(), later == ZqSwipeLockView::StateWarning)
            << "a warning clears after its own second, a pattern left as drawn stays";
        m_grid->setViewState(ZqSwipeLockView::StateNormal);
    }
}

// A status above 2 is stored, and the node keeps showing the look it had.
TEST_F(SwipeLockViewTest, AStatusAboveTwoKeepsTheNodesLook)
{
    ZqSwipeLockNodeView *node = m_grid->nodeArray().at(4);
    const quint64 starts[] = {ZqSwipeLockNodeView::StatusNormal, ZqSwipeLockNodeView::StatusWarning,
                              ZqSwipeLockNodeView::StatusSelected};
    const quint64 laters[] = {3, 7};
    for (quint64 start : starts) {
        for (quint64 later : laters) {
            SCOPED_TRACE(QStringLiteral("%1 then %2").arg(start).arg(later).toStdString());
            node->setNodeViewStatus(start);
            const QImage before = node->grab().toImage();
            node->setNodeViewStatus(later);
            EXPECT_EQ(node->nodeViewStatus(), later);
            EXPECT_EQ(node->grab().toImage(), before);
            // A colour set meanwhile shows in the kept look.
            node->setNodeSelectedColor(Qt::green);
            EXPECT_EQ(node->ringColor(), start == ZqSwipeLockNodeView::StatusSelected ? QColor(Qt::green)
                                         : start == ZqSwipeLockNodeView::StatusWarning ? node->nodeWarningColor()
                                                                                       : node->nodeColor());
            node->setNodeSelectedColor(m_grid->nodeSelectedColor());
        }
    }
}

// A swipe that is cut short ends as a lifted finger does: the pattern so far goes to the
// delegate, and a later move draws nothing until a new press.
TEST_F(SwipeLockViewTest, ACutShortSwipeEndsThePattern)
{
    QWindow *handle = m_window->windowHandle();
    ASSERT_TRUE(handle);
    const auto centre = [this](int node) {
        return m_grid->mapTo(m_window.get(), m_grid->nodeArray().at(node)->geometry().center());
    };
    const QEvent::Type cuts[] = {QEvent::WindowDeactivate, QEvent::Hide};
    for (QEvent::Type cut : cuts) {
        SCOPED_TRACE(int(cut));
        m_recorder.patterns.clear();
        QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, centre(0));
        QTest::mouseMove(handle, centre(1));
        ASSERT_TRUE(m_recorder.patterns.isEmpty());
        QEvent event(cut);
        QCoreApplication::sendEvent(m_grid, &event);
        EXPECT_EQ(m_recorder.patterns, QStringList{QStringLiteral("01")});
        QTest::mouseMove(handle, centre(2));
        QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, centre(2));
        EXPECT_EQ(m_recorder.patterns.size(), 1) << "the cut-short swipe was the only one";
    }
}

} // namespace
