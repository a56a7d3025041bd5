// Screening "我的单据": the criteria the list sends and the bills the demo back end then lists.
#include "BaseNavigationController.h"
#include "BottomButtonView.h"
#include "DemoBackend.h"
#include "DemoFault.h"
#include "DemoSession.h"
#include "InvoiceEntityList.h"
#include "InvoiceListViewController.h"
#include "MultipleOptionsView.h"
#include "RQAlertAnimation.h"
#include "RQBaseButton.h"
#include "RQBillScreeningCell.h"
#include "RQBillScreeningViewController.h"
#include "RQButton.h"
#include "RQClock.h"
#include "RQLookupScreens.h"
#include "BaseTableViewCell.h"
#include "RQOptionPanelRows.h"
#include "RQProgressHUB.h"
#include "RQQueryMbillParameter.h"
#include "RQScreenRegistry.h"
#include "RQScreeningEntity.h"
#include "RQTableView.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

using tvx::test::tapOnWindow;
using tvx::test::waitUntil;

namespace {

// Checks how screening criteria become request fields and which of six known bills come back. Two
// paths are used: listed() calls InvoiceEntityList directly and returns bill numbers, while
// showMyBills() puts the real list in a window, so that taps, confirmation and reloads run through
// the screens. Both end at the demo back end in m_session, whose request log shows what was sent.
// SetUp must sign in before either path asks for bills. Animation scale, transition time, clock,
// registry and progress display are process-wide, so TearDown puts them back for the next test.
class MyBillsScreeningTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A back end that is not listening ends the test here, instead of letting each later wait
        // run out.
        ASSERT_TRUE(m_session.isListening());
        // With no animation or transition time, a pushed screen or an option panel is in place
        // without extra waiting.
        RQAlertAnimation::setDurationScale(0);
        BaseNavigationController::setTransitionDuration(0);
        // The clock lambda holds this fixture's address, so TearDown has to replace it before the
        // fixture is destroyed. The first reading is 1001, the next 1002: two readings are never
        // equal.
        BaseNavigationController::setClock([this] { return m_now += 1; });
        RQLookupScreens::registerScreens();
        m_session.signIn(QStringLiteral("demo"));
    }
    void TearDown() override
    {
        // The window goes first, while the session and the clock its screens may use are still
        // there. m_navigation belongs to that window and must not be used afterwards.
        m_window.reset();
        RQScreenRegistry::clear();
        RQClock::reset();
        RQProgressHUB::dismiss();
        BaseNavigationController::setClock({});
        DemoSession::signOut();
        RQAlertAnimation::setDurationScale(1);
    }

    // The bill numbers of the demo employee's list for these criteria.
    QStringList listed(const std::optional<RQScreeningEntity> &screening, bool *success = nullptr)
    {
        // The callback writes into locals of this call, which is why the function waits for the
        // answer before it returns. Page 1 with 15 rows has room for the six bills, so one request
        // is enough.
        bool answered = false;
        QStringList numbers;
        InvoiceEntityList::requestInvoiceListAtPageNum(
            1, 15, 2, std::nullopt, screening, nullptr,
            [&](bool ok, const std::optional<InvoiceEntityList> &list, const RQError &) {
                answered = true;
                if (success)
                    *success = ok;
                // A reply without a list leaves the numbers empty, the same result as a list that
                // matched nothing. Callers that expect an empty result therefore need the success
                // flag to tell the two apart.
                if (list) {
                    for (const InvoiceEntity &entry : list->dataList)
                        numbers << entry.billNo;
                }
            });
        EXPECT_TRUE(waitUntil([&] { return answered; }));
        return numbers;
    }

    static RQBillScreeningCell *screeningRow(RQBillScreeningViewController *screen, int row)
    {
        // Rows given to deleteLater() go away only when their deferred-delete event is handled.
        // Sending those events first makes the lookup find the row now in the table, not one a
        // reload has replaced. The result is null if the cell is missing or of another class.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return qobject_cast<RQBillScreeningCell *>(screen->tableView()->cellForRowAtIndexPath({0, row}));
    }

    InvoiceListViewController *showMyBills()
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(375, 667);
        // A plain screen lies at the bottom of the stack, so the list is pushed as it would be
        // from an opener.
        m_navigation = new BaseNavigationController(new BaseViewController(), m_window.get());
        m_navigation->resize(375, 667);
        m_window->show();
        // Taps are made on the window, which needs it exposed and laid out first.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        auto *list = new InvoiceListViewController();
        m_navigation->pushViewController(list, false);
        QCoreApplication::processEvents();
        return list;
    }

    DemoSession m_session;
    // Last time given out by the clock set in SetUp.
    double m_now = 1000;
    std::unique_ptr<QWidget> m_window;
    BaseNavigationController *m_navigation = nullptr;
};

// The demo employee's six bills: two drafts (12-10, 12-09), two in approval (12-08, 12-07), one
// approved (12-06) and one sent back (12-05).
TEST_F(MyBillsScreeningTest, TheListHoldsOnlyTheBillsTheCriteriaMatch)
{
    // One row of criteria with the bills it should leave. An invalid QDate leaves that end of the
    // period open, and empty states, keyword or applicants mean no such criterion.
    struct Case
    {
        const char *name;
        QDate start;
        QDate end;
        QStringList states;   // indexes into the bill states 0 待处理, 1 审批中, 2 审批结束, 6, 7, 8
        const char *keyword;
        QStringList applicants;
        QStringList expected;
    };
    // Newest first, the order in which the back end must answer, since the comparison is of whole
    // lists. The digits after the letters hold the day: SQ202612100051 is the draft of 12-10.
    const QStringList all = {"SQ202612100051", "JK202612090052", "SQ202612080053",
                             "BX202612070054", "HK202612060055", "BX202612050056"};
    // Criteria narrow each other. State 1 alone gives the bills of 12-08 and 12-07; with a period
    // of 12-08 to 12-08 only SQ202612080053 is left. The keyword is compared without regard to
    // case, so "bx2026" finds both BX numbers.
    const QList<Case> cases = {
        {"no criteria", {}, {}, {}, "", {}, all},
        {"waiting on the applicant: drafts and the bill sent back", {}, {}, {"0"}, "", {},
         {"SQ202612100051", "JK202612090052", "BX202612050056"}},
        {"in approval", {}, {}, {"1"}, "", {}, {"SQ202612080053", "BX202612070054"}},
        {"approved", {}, {}, {"2"}, "", {}, {"HK202612060055"}},
        {"paying: none of the demo bills", {}, {}, {"6"}, "", {}, {}},
        {"a period, both ends included", QDate(2026, 12, 6), QDate(2026, 12, 8), {}, "", {},
         {"SQ202612080053", "BX202612070054", "HK202612060055"}},
        {"from a day on", QDate(2026, 12, 9), {}, {}, "", {}, {"SQ202612100051", "JK202612090052"}},
        {"a period and a state", QDate(2026, 12, 8), QDate(2026, 12, 8), {"1"}, "", {}, {"SQ202612080053"}},
        {"a part of the number in any case", {}, {}, {}, "bx2026", {}, {"BX202612070054", "BX202612050056"}},
        {"the employee as applicant", {}, {}, {}, "", {"TVX-E0001"}, all},
        {"someone else as applicant", {}, {}, {}, "", {"TVX-E0999"}, {}},
    };
    for (const Case &c : cases) {
        RQScreeningEntity screening = RQScreeningEntity::defaultDataWithType(0);
        screening.startDate = c.start;
        screening.endDate = c.end;
        screening.keyWord = QString::fromUtf8(c.keyword);
        QList<MultipleOptionsEntity> chosen;
        // States are taken from the screening's own options, so an id missing there would drop out
        // silently and the case would run without a state. The "paying" case would then list six
        // bills instead of none and fail.
        for (const MultipleOptionsEntity &state : screening.entity.dataArray) {
            if (c.states.contains(state.ID))
                chosen << state;
        }
        screening.entity.updateDataWithSelectedArr(chosen);
        QList<MultipleOptionsEntity> applicants;
        // The cases give ids alone, so the id serves as the name too.
        for (const QString &id : c.applicants)
            applicants << MultipleOptionsEntity::dataWithName(id, id);
        screening.result.updateDataWithSelectedArr(applicants);
        // Starts false and is checked next to the list: a failed request also yields no numbers
        // and would otherwise pass the cases that expect none.
        bool success = false;
        EXPECT_EQ(listed(screening, &success), c.expected) << c.name;
        EXPECT_TRUE(success) << c.name;
    }
}

// Fields an opener or the criteria hold as empty texts are sent, empty; the server reads them as
// no criterion and lists every bill.
TEST_F(MyBillsScreeningTest, EmptyTextsAreSentAndMatchEveryBill)
{
    RQQueryMbillParameter parameter;
    // Walks the addresses of eight fields so that one loop gives them all the same value.
    for (QString *field : {&parameter.deptid, &parameter.subjectid, &parameter.reimburse, &parameter.startTime,
                           &parameter.endTime, &parameter.billNo, &parameter.billStatus, &parameter.reqUserId})
        *field = QStringLiteral("");
    RQScreeningEntity screening = RQScreeningEntity::defaultDataWithType(0);
    screening.keyWord = QStringLiteral("");
    // The first row sends the opener's parameter alone and expects all eight fields. The second
    // adds a screening and checks four of them, making no claim about the dates, the state and the
    // applicant.
    const struct
    {
        const char *name;
        std::optional<RQScreeningEntity> screening;
        QStringList sentEmpty;
    } cases[] = {
        {"an opener's empty values", std::nullopt,
         {"deptid", "subjectid", "reimburse", "startTime", "endTime", "billNo", "billStatus", "reqUserId"}},
        {"an emptied keyword", screening, {"deptid", "subjectid", "reimburse", "billNo"}},
    };
    for (const auto &c : cases) {
        bool answered = false;
        bool ok = false;
        // -1 stands for no list at all, which keeps it apart from a list with 0 rows.
        qsizetype rows = -1;
        InvoiceEntityList::requestInvoiceListAtPageNum(1, 15, 2, parameter, c.screening, nullptr,
                                                       [&](bool success, const std::optional<InvoiceEntityList> &list, const RQError &) {
                                                           answered = true;
                                                           ok = success;
                                                           rows = list ? list->dataList.size() : -1;
                                                       });
        ASSERT_TRUE(waitUntil([&] { return answered; })) << c.name;
        EXPECT_TRUE(ok) << c.name;
        EXPECT_EQ(rows, 6) << c.name;
        // Read after the answer has come, so the last logged request is the one of this case.
        const DemoRequestRecord asked = m_session.backend().lastRequest(QStringLiteral("queryCurrentUserDataList"));
        for (const QString &name : c.sentEmpty) {
            // Presence needs its own check, because Qt compares a null and an empty QString as
            // equal and the next line cannot tell them apart.
            EXPECT_TRUE(asked.hasField(name)) << c.name << " " << qPrintable(name);
            EXPECT_EQ(asked.field(name), QString()) << c.name << " " << qPrintable(name);
        }
    }
}

// Month 13 and day 40 cannot form a date. The refusal has to arrive as a failed answer with no
// list and with the server's message as the error's domain.
TEST_F(MyBillsScreeningTest, ADateThatIsNotADayIsRefused)
{
    bool answered = false;
    // Starts true so that only the callback can clear it. Either a success or a list keeps it true
    // and fails the test.
    bool ok = true;
    QString message;
    RQQueryMbillParameter parameter;
    parameter.startTime = QStringLiteral("2026-13-40");
    InvoiceEntityList::requestInvoiceListAtPageNum(1, 15, 2, parameter, std::nullopt, nullptr,
                                                   [&](bool success, const std::optional<InvoiceEntityList> &list, const RQError &error) {
                                                       answered = true;
                                                       ok = success || list.has_value();
                                                       message = error.domain();
                                                   });
    ASSERT_TRUE(waitUntil([&] { return answered; }));
    EXPECT_FALSE(ok);
    EXPECT_EQ(message, QStringLiteral("开始时间格式不正确"));
}

// " 筛选" opens the screening screen with the list's criteria; its confirm empties the list and
// loads page 1 with them; the criteria stay with the list for the next visit and every page.
TEST_F(MyBillsScreeningTest, ConfirmedCriteriaReloadTheListAndComeBackForEditing)
{
    InvoiceListViewController *list = showMyBills();
    // The unscreened page must be in before the button is tapped; otherwise its request could be
    // mixed up with the one counted below.
    ASSERT_TRUE(waitUntil([&] { return list->dataSource().dataList.size() == 6; }));
    ASSERT_TRUE(list->rightBarButton());
    EXPECT_EQ(list->rightBarButton()->currentTitle(), QStringLiteral(" 筛选"));
    ASSERT_TRUE(tapOnWindow(list->rightBarButton()));
    RQBillScreeningViewController *screen = nullptr;
    // The cast gives null while another screen is on top, so the condition both waits for the
    // screening screen and stores it.
    ASSERT_TRUE(waitUntil([&] { return (screen = qobject_cast<RQBillScreeningViewController *>(m_navigation->topViewController())) != nullptr; }));
    EXPECT_EQ(screen->dataArray(), (QList<quint32>{1, 3, 4, 5}));

    ASSERT_TRUE(tapOnWindow(screeningRow(screen, 0)));
    ASSERT_TRUE(waitUntil([&] { return screen->statePanel() && screen->statePanel()->isShown(); }));
    // The second option is the state with id 1, as the state string checked after the confirm
    // shows.
    ASSERT_TRUE(tapOnWindow(screen->statePanel()->panelRows()->rows().at(1)));
    ASSERT_TRUE(tapOnWindow(screen->statePanel()->panelRows()->confirmButton()));
    ASSERT_TRUE(waitUntil([&] { return screen->dataSource().stateString() == QStringLiteral("1"); }));
    // One day as both ends leaves one bill: state 1 alone matches 12-08 and 12-07, and the period
    // drops the first.
    screen->pickStartDate(QDate(2026, 12, 7));
    screen->pickEndDate(QDate(2026, 12, 7));
    // Counted after the first load, so the confirm must bring exactly one more request and the
    // later refresh a second.
    const int before = m_session.backend().requestCount(QStringLiteral("queryCurrentUserDataList"));
    auto *footer = qobject_cast<BottomButtonView *>(screen->tableView()->tableFooterView());
    ASSERT_TRUE(footer);
    ASSERT_TRUE(tapOnWindow(footer->button()));
    ASSERT_TRUE(waitUntil([&] { return m_navigation->topViewController() == list; }));
    ASSERT_TRUE(waitUntil([&] { return m_session.backend().requestCount(QStringLiteral("queryCurrentUserDataList")) == before + 1; }));
    const DemoRequestRecord asked = m_session.backend().lastRequest(QStringLiteral("queryCurrentUserDataList"));
    EXPECT_EQ(asked.field(QStringLiteral("startTime")), QStringLiteral("2026-12-07"));
    EXPECT_EQ(asked.field(QStringLiteral("endTime")), QStringLiteral("2026-12-07"));
    EXPECT_EQ(asked.field(QStringLiteral("billStatus")), QStringLiteral("1"));
    EXPECT_EQ(asked.field(QStringLiteral("pageNum")), QStringLiteral("1"));
    // No keyword was typed, so the field is left out rather than sent empty.
    EXPECT_FALSE(asked.hasField(QStringLiteral("billNo")));
    ASSERT_TRUE(waitUntil([&] { return list->dataSource().dataList.size() == 1; }));
    EXPECT_EQ(list->dataSource().dataList.first().billNo, QStringLiteral("BX202612070054"));
    EXPECT_EQ(list->tableView()->numberOfSections(), 1);

    // A pull to refresh keeps the criteria.
    list->refreshViewBeginRefreshingAction(BaseTableViewController::RefreshHeader);
    ASSERT_TRUE(waitUntil([&] { return m_session.backend().requestCount(QStringLiteral("queryCurrentUserDataList")) == before + 2; }));
    EXPECT_EQ(m_session.backend().lastRequest(QStringLiteral("queryCurrentUserDataList")).field(QStringLiteral("billStatus")), QStringLiteral("1"));

    // The next visit shows them; "清空  " then "确 定" lists every bill again.
    ASSERT_TRUE(tapOnWindow(list->rightBarButton()));
    // Until this wait succeeds, screen still points to the screen of the first visit.
    ASSERT_TRUE(waitUntil([&] { return (screen = qobject_cast<RQBillScreeningViewController *>(m_navigation->topViewController())) != nullptr; }));
    EXPECT_EQ(screeningRow(screen, 0)->tailLabel()->text(), QStringLiteral("审批中"));
    EXPECT_EQ(screeningRow(screen, 1)->tailLabel()->text(), QStringLiteral("2026-12-07"));
    // The right button of the screening screen empties the criteria there; the list asks again
    // only after the confirm below.
    ASSERT_TRUE(tapOnWindow(screen->rightBarButton()));
    EXPECT_EQ(screeningRow(screen, 0)->tailLabel()->text(), QStringLiteral("筛选单据状态"));
    // The footer belongs to the new screen, so the earlier pointer cannot be used.
    footer = qobject_cast<BottomButtonView *>(screen->tableView()->tableFooterView());
    ASSERT_TRUE(tapOnWindow(footer->button()));
    ASSERT_TRUE(waitUntil([&] { return list->dataSource().dataList.size() == 6; }));
    const DemoRequestRecord cleared = m_session.backend().lastRequest(QStringLiteral("queryCurrentUserDataList"));
    // Cleared criteria are absent from the request, unlike the empty texts of an opener, which are
    // sent.
    for (const char *field : {"startTime", "endTime", "billStatus", "billNo", "reqUserId"})
        EXPECT_FALSE(cleared.hasField(QString::fromLatin1(field))) << field;
}

// The first page is still on its way when the user confirms criteria: the screened answer is
// the one that stays, whichever arrives last.
TEST_F(MyBillsScreeningTest, APageAskedBeforeTheScreeningArrivingLateIsNotShown)
{
    // The delay applies to one request, so the first page is held back while the screened one is
    // answered at once.
    m_session.backend().injectFault(QStringLiteral("queryCurrentUserDataList"), DemoFault::delay(400), 1);
    InvoiceListViewController *list = showMyBills();
    // The first request must have reached the server before the confirm, or the delay would fall
    // on the screened one.
    ASSERT_TRUE(waitUntil([&] { return m_session.backend().requestCount(QStringLiteral("queryCurrentUserDataList")) == 1; }));
    RQScreeningEntity approved = RQScreeningEntity::defaultDataWithType(0);
    // The third option is the approved state, which one demo bill has. Size 1 thus means the
    // screened answer and size 6 the late page.
    approved.entity.updateDataWithSelectedArr({approved.entity.dataArray.at(2)});
    list->screeningDidConfirm(approved);
    ASSERT_TRUE(waitUntil([&] { return m_session.backend().requestCount(QStringLiteral("queryCurrentUserDataList")) == 2; }));
    ASSERT_TRUE(waitUntil([&] { return list->dataSource().dataList.size() == 1; }));
    // 600 outlasts the delay of 400. Without this wait the test would end before the late page
    // arrived and would prove nothing.
    QTest::qWait(600);
    ASSERT_EQ(list->dataSource().dataList.size(), 1);
    EXPECT_EQ(list->dataSource().dataList.first().billNo, QStringLiteral("HK202612060055"));
}

} // namespace
