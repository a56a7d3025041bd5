/*
 * Drives the budget screens, the department list and the bank account form with the taps and
 * typing a user would make, against a demo back end that records requests and can be told what to
 * answer. The plain TEST cases check value types alone: dates, figures, card heights, search and
 * reply verdicts. The fixture cases show a controller, wait until the reply has reached its data
 * source, and then read cells, callbacks and the recorded request. Scripted replies and faults
 * have to be set before the screen that sends the request is shown.
 */
#include "BaseTableViewCell.h"
#include "BottomButtonView.h"
#include "DemoFault.h"
#include "DimBudgetMemberDataList.h"
#include "DemoEnvelope.h"
#include "LookupTestFixture.h"
#include "RQBudgetChildCell.h"
#include "RQBudgetDetailCell.h"
#include "RQBudgetShowEntity.h"
#include "CollectionAccountCell.h"
#include "MultipleOptionsView.h"
#include "PaymentAccountCell.h"
#include "RQAddBankAccountViewController.h"
#include "RQIntlCommonCell.h"
#include "RQOptionPanelRows.h"
#include "RQBaseButton.h"
#include "RQBudgetDetailController.h"
#include "RQBudgetDetailTopView.h"
#include "RQColor.h"
#include "RQBudgetIfOverData.h"
#include "ResponseData.h"
#include "RQDimDepartmentViewController.h"
#include "RQSegmentedControl.h"
#include "RQTableView.h"
#include "RQWarningView.h"
#include "TestGeometry.h"
#include "TestScreenshot.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <functional>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

using tvx::test::tapOnWindow;
using tvx::test::waitUntil;

namespace {

// Adds nothing to LookupTestFixture; the name of its own lets --gtest_filter pick out the budget
// screens.
class LookupBudgetTest : public LookupTestFixture
{
};

// A plain TEST under its own suite name, since googletest does not let TEST and TEST_F share one
// suite.
TEST(BudgetRecords, PrefixesDatesHeightsAndFigures)
{
    // The letters leave out F: 4 gives E, but 5 gives G, and 9 gives K where plain counting would
    // give J. Types outside the range, here 10 and -1, give an empty prefix and not a neighbouring
    // letter.
    const struct { qint64 type; const char *prefix; } prefixes[] = {{0, "A"}, {4, "E"}, {5, "G"}, {9, "K"}, {10, ""}, {-1, ""}};
    for (const auto &row : prefixes) {
        DimBudgetMember member;
        member.billprefixWithRQBillprefixType(row.type);
        EXPECT_EQ(member.billprefix, QString::fromLatin1(row.prefix)) << row.type;
    }
    // A begin date is read loosely and kept as "yyyy-MM-dd".
    RQBudgetIfOverData data;
    // Five spellings of one day, with and without separators and with a time behind them; the time
    // is cut off and the dots become dashes.
    for (const char *written : {"20261220", "2026-12-20", "2026-12-20 08:30:00", "202612200830", "2026.12.20"}) {
        data.setBeginDate(QString::fromLatin1(written));
        EXPECT_EQ(data.beginDate(), QStringLiteral("2026-12-20")) << written;
    }
    // The key carries its brackets as part of the name. With an empty detail the key may be left
    // out.
    EXPECT_TRUE(data.jsonDictionary().contains(QStringLiteral("detail[]")) || data.detail.isEmpty());

    RQBudgetEntity budget;
    // The card's height follows these texts. With "000" in all five it is 205; "1" in budgetActual
    // and budgetOccupy takes off 88 and leaves 117; an empty budgetShow makes it 0 although the
    // other four are still set.
    budget.budgetShow = budget.budgetTotal = budget.budgetBalance = budget.budgetActual = budget.budgetOccupy = QStringLiteral("000");
    EXPECT_EQ(RQBudgetDetailController::cardHeight(budget), 205);
    budget.budgetActual = budget.budgetOccupy = QStringLiteral("1");
    EXPECT_EQ(RQBudgetDetailController::cardHeight(budget), 117);
    budget.budgetShow.clear();
    EXPECT_EQ(RQBudgetDetailController::cardHeight(budget), 0);
    // Hidden figures hide every figure, whatever their own flags say.
    const RQBudgetShowEntity hidden = RQBudgetShowEntity::dataWithBudgetEntity(budget);
    EXPECT_FALSE(hidden.isBudgetShow || hidden.isBudgetTotal || hidden.isBudgetBalance);
    // A figure gets two decimals, and text that is no number counts as zero. 0.005 goes up to
    // 0.01, so half a cent is not lost.
    const struct { const char *figure; const char *shown; } figures[] = {
        {"1234.5", "1234.50"}, {"-3", "-3.00"}, {"abc", "0.00"}, {"", "0.00"}, {"0.005", "0.01"},
    };
    for (const auto &row : figures)
        EXPECT_EQ(RQBudgetEntity::figureText(QString::fromLatin1(row.figure)), QString::fromLatin1(row.shown)) << row.figure;
}

// The department search: the typed characters in this order, in any case and with or without
// their accents, anything between them.
TEST(BudgetRecords, TheDepartmentSearchIgnoresCaseAndAccents)
{
    DimBudgetMemberDataList departments;
    for (const char *name : {"Research Budget", "Résumé Budget", "Ångström Lab", "财务部", "市场部"}) {
        DimBudgetMemberData department;
        department.ID = QString::fromUtf8(name);
        department.name = QString::fromUtf8(name);
        departments.dataList.append(department);
    }
    // "rsb" takes r, s and b in that order, so it finds both Budget names. "Ångström Lab" has the
    // three letters too, but its s stands before the r. "brs" finds nothing, because no r follows
    // a b. Accents are ignored on both sides: "resume" finds "Résumé" and "résearch" finds
    // "Research". An empty text keeps the whole list in its order.
    const struct { const char *typed; QStringList found; } searches[] = {
        {"rsc", {QStringLiteral("Research Budget")}},
        {"RSC", {QStringLiteral("Research Budget")}},
        {"rsb", {QStringLiteral("Research Budget"), QStringLiteral("Résumé Budget")}},
        {"resume", {QStringLiteral("Résumé Budget")}},
        {"RÉSUMÉ", {QStringLiteral("Résumé Budget")}},
        {"résearch", {QStringLiteral("Research Budget")}},
        {"angstrom", {QStringLiteral("Ångström Lab")}},
        {"budget", {QStringLiteral("Research Budget"), QStringLiteral("Résumé Budget")}},
        {"财部", {QStringLiteral("财务部")}},
        {"部", {QStringLiteral("财务部"), QStringLiteral("市场部")}},
        {"brs", {}},
        {"", {QStringLiteral("Research Budget"), QStringLiteral("Résumé Budget"), QStringLiteral("Ångström Lab"),
              QStringLiteral("财务部"), QStringLiteral("市场部")}},
    };
    for (const auto &search : searches) {
        QStringList found;
        for (const DimBudgetMemberData &department : departments.likeFilteredWithText(QString::fromUtf8(search.typed)).dataList)
            found.append(department.name);
        // Joined into one text, so the order of the hits is compared as well and a failure prints
        // readable names.
        EXPECT_EQ(found.join(u'|').toStdString(), search.found.join(u'|').toStdString()) << search.typed;
    }
}

// The customer's server has no action for the check: a trip passes at once, without a word and
// without a request. The trip plan's entry builds the check from the trip's date, form and total.
TEST_F(LookupBudgetTest, DepartmentCheckPassesAtOnceWithoutAskingTheServer)
{
    const QVariantMap form{{QStringLiteral("budgetDeptId"), QStringLiteral("BD003")}};
    const RQBudgetIfOverData data = RQBudgetIfOverData::dataWithTrip(QStringLiteral("2026-12-20 09:00"), form, 1280.5);
    EXPECT_EQ(data.dataType, 1);
    EXPECT_EQ(data.beginDate(), QStringLiteral("2026-12-20"));
    // detail is the form written as JSON text, so it is parsed back and compared as a map,
    // whatever the spacing of the text.
    EXPECT_EQ(QJsonDocument::fromJson(data.detail.toUtf8()).object().toVariantMap(), form);
    EXPECT_EQ(data.amount, 1280.5);
    const int before = m_session.backend().requestCount();
    int calls = 0;
    bool passed = false;
    // The three results start on values the callback has to change: no calls, not passed, and an
    // error with a code and a text.
    RQError said(5, QStringLiteral("unset"));
    RQBudgetIfOverData::checkTripDepartmentBudget(QStringLiteral("20261220"), form, 1280.5, [&](bool pass, const RQError &error) {
        ++calls;
        passed = pass;
        said = error;
    });
    // Checked straight after the call with no events run in between, so the callback must be made
    // before checkTripDepartmentBudget returns.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(passed);
    EXPECT_TRUE(said.domain().isEmpty());
    // Gives a queued request the chance to go out before the count is compared; without this a
    // late request would go unnoticed.
    QCoreApplication::processEvents();
    EXPECT_EQ(m_session.backend().requestCount(), before);
}

// How a checking reply would read, kept ready for a server that answers the check.
TEST(BudgetRecords, ACheckingReplyReadsByItsType)
{
    // The first row sends a payload with no "type" at all, which counts as passed, while an
    // unknown letter such as X does not. B passes as well, but with a warning in place of the
    // success text.
    const struct { const char *type; bool pass; const char *text; } rows[] = {
        {nullptr, true, "预算归属部门校验成功"},
        {"A", true, "预算归属部门校验成功"},
        {"C", true, "预算归属部门校验成功"},
        {"B", true, "警告，当前维度组合预算已超过警戒线"},
        {"D", false, "当前预算归属部门预算不足"},
        {"G", false, "当前预算归属部门未配置预算"},
        {"X", false, "预算归属部门校验错误, 未知校验类型, 请联系管理员"},
    };
    for (const auto &row : rows) {
        ResponseData reply;
        QJsonObject payload;
        if (row.type)
            payload.insert(QStringLiteral("type"), QString::fromLatin1(row.type));
        reply.setRspDataValue(payload);
        QString message;
        EXPECT_EQ(RQBudgetIfOverData::verdictOfReply(true, reply, RQError(), &message), row.pass) << row.type;
        EXPECT_EQ(message, QString::fromUtf8(row.text)) << row.type;
    }
    // The server's own words win; a failed request does not pass and says why.
    ResponseData warned;
    // B still passes although an error comes with the reply; the error only replaces the standard
    // warning text.
    warned.setRspDataValue(QJsonObject{{QStringLiteral("type"), QStringLiteral("B")}});
    QString message;
    EXPECT_TRUE(RQBudgetIfOverData::verdictOfReply(true, warned, RQError::errorWithErrorInf(QStringLiteral("超出警戒线80%")), &message));
    EXPECT_EQ(message, QStringLiteral("超出警戒线80%"));
    // The request flag decides first. Judged by its type alone, a reply without one would pass, as
    // the first row of the table shows.
    EXPECT_FALSE(RQBudgetIfOverData::verdictOfReply(false, ResponseData(), RQError::errorWithErrorInf(QStringLiteral("网络不给力")), &message));
    EXPECT_EQ(message, QStringLiteral("网络不给力"));
}

TEST_F(LookupBudgetTest, DepartmentsLoadForTheSignedInUserAndLettersInOrderFindThem)
{
    // The member handed in is blank, so the user and department ids checked below do not come from
    // the caller.
    auto *screen = new RQDimDepartmentViewController(DimBudgetMember());
    std::optional<DimBudgetMemberData> chosen;
    screen->setBlock([&](const DimBudgetMemberData &dept) { chosen = dept; });
    showScreen(screen);
    EXPECT_EQ(screen->title(), QStringLiteral("部门列表"));
    ASSERT_TRUE(waitUntil([&] { return screen->dataSource().dataList.size() == 31; }));
    const DemoRequestRecord request = m_session.backend().lastRequest(QStringLiteral("tripplanBudgetDeptsApp"));
    EXPECT_FALSE(request.field(QStringLiteral("reqUserId")).isEmpty());
    EXPECT_EQ(request.field(QStringLiteral("reqDeptId")), QStringLiteral("TVX-D101"));

    // Narrows 31 rows to 1 with no waiting: the filter has run by the time the typing returns.
    ASSERT_TRUE(tvx::test::tapAndType(screen->searchField(), QStringLiteral("rsb")));
    ASSERT_EQ(screen->dataSource().dataList.size(), 1);
    EXPECT_EQ(screen->dataSource().dataList.first().name, QStringLiteral("Research Budget"));
    tvx::test::replaceText(screen->searchField(), QStringLiteral("zzq"));
    EXPECT_TRUE(screen->dataSource().dataList.isEmpty());
    // A search that finds nothing in a loaded list is no failed load, so no empty picture shows.
    // The warning view may not exist yet, which counts as Hidden.
    const qint64 state = screen->warningView() ? screen->warningView()->currentLoadingState() : qint64(RQWarningView::Hidden);
    EXPECT_EQ(state, qint64(RQWarningView::Hidden));
    tvx::test::replaceText(screen->searchField(), QStringLiteral("财务"));
    ASSERT_EQ(screen->dataSource().dataList.size(), 1);
    // The test body is not run from an event loop, so objects given to deleteLater outlive a
    // processEvents call. Sending the deferred deletes by hand clears replaced cells away before
    // the row is fetched and tapped.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(tapOnWindow(screen->tableView()->cellForRowAtIndexPath({0, 0})));
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->name, QStringLiteral("财务部"));
    ASSERT_TRUE(waitUntil([&] { return navigation()->viewControllers().size() == 1; }));

    // 50 is the height of a one-line name. Sixty characters do not fit into one line at a width of
    // 375, so that row must be higher.
    EXPECT_EQ(RQDimDepartmentViewController::rowHeightForName(QStringLiteral("财务部"), 375), 50);
    EXPECT_GT(RQDimDepartmentViewController::rowHeightForName(QString(60, QChar(0x90E8)), 375), 50);
}

TEST_F(LookupBudgetTest, FailedDepartmentLoadSaysSo)
{
    // Set before the screen exists, because showing the screen sends the request.
    m_session.backend().scriptReply(QStringLiteral("tripplanBudgetDeptsApp"), DemoEnvelope::failure(DemoEnvelope::BadParameter, QString()), 1);
    auto *screen = new RQDimDepartmentViewController(DimBudgetMember());
    showScreen(screen);
    ASSERT_TRUE(waitUntil([&] { return !hudText().isEmpty(); }));
    EXPECT_FALSE(hudText().isEmpty());
    // Waited for separately, as the picture in the list need not appear in the same moment as the
    // HUD's text.
    ASSERT_TRUE(waitUntil([&] { return screen->warningView() && screen->warningView()->currentLoadingState() == RQWarningView::NoData; }));
}

// A search typed while the list loads filters the loaded list; with nothing matching, the empty
// list shows its picture. A drag of the list closes the keyboard.
TEST_F(LookupBudgetTest, TheLoadedListIsFilteredByTheTextAlreadyTyped)
{
    // Holds the reply back so that the typing below is finished before the list arrives.
    m_session.backend().injectFault(QStringLiteral("tripplanBudgetDeptsApp"), DemoFault::delay(300), 1);
    auto *screen = new RQDimDepartmentViewController(DimBudgetMember());
    showScreen(screen);
    ASSERT_TRUE(tvx::test::tapAndType(screen->searchField(), QStringLiteral("zzq")));
    ASSERT_TRUE(waitUntil([&] { return m_session.backend().requestCount(QStringLiteral("tripplanBudgetDeptsApp")) == 1 && !screen->isLoadingStateWaiting(); }));
    // Here the loaded list comes out empty at once and the picture shows, unlike a search typed
    // after loading, which leaves the warning view hidden.
    ASSERT_TRUE(waitUntil([&] { return screen->warningView() && screen->warningView()->currentLoadingState() == RQWarningView::NoData; }));
    EXPECT_TRUE(screen->dataSource().dataList.isEmpty());
    tvx::test::replaceText(screen->searchField(), QStringLiteral("财务"));
    EXPECT_EQ(screen->dataSource().dataList.size(), 1);
    // The drag can only prove that the keyboard closes if the field still has the focus before it.
    ASSERT_TRUE(screen->searchField()->hasFocus());
    screen->tableView()->beginDrag();
    screen->tableView()->dragBy(-10);
    screen->tableView()->endDrag();
    EXPECT_FALSE(screen->searchField()->hasFocus());
}

TEST_F(LookupBudgetTest, BudgetDetailShowsThePeriodsWithoutAskingAgain)
{
    auto *screen = new RQBudgetDetailController(QStringLiteral("BX202600001"), QStringLiteral("2026-12-01"));
    showScreen(screen);
    ASSERT_TRUE(waitUntil([&] { return screen->budgetEntity().has_value(); }));
    const DemoRequestRecord request = m_session.backend().lastRequest(QStringLiteral("queryBudgetApp"));
    EXPECT_EQ(request.field(QStringLiteral("billmaininfo")), QStringLiteral("BX202600001"));
    EXPECT_EQ(request.field(QStringLiteral("date")), QStringLiteral("2026-12-01"));
    // Twelve lines are the first period's, shown without a tap. All budget texts in force give the
    // full card height of 205 with four figures on it.
    EXPECT_EQ(screen->dataSource().size(), 12);
    EXPECT_EQ(screen->cellHeight(), 205);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto *card = qobject_cast<RQBudgetDetailCell *>(screen->tableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(card);
    ASSERT_EQ(card->figures().size(), 4);
    EXPECT_EQ(card->figures().at(0).title, QStringLiteral("预算总额"));
    // The card shows the raw figure through figureText, so the expected text is built the same way
    // and not written out.
    EXPECT_EQ(card->figures().at(0).number, RQBudgetEntity::figureText(screen->dataSource().first().general));
    ASSERT_EQ(card->childCells().size(), 4);
    EXPECT_EQ(card->childCells().at(3)->titleLabel()->text(), QStringLiteral("预算占用数"));
    EXPECT_EQ(card->childCells().at(3)->numberLabel()->text(), RQBudgetEntity::figureText(screen->dataSource().first().occupy));
    QCoreApplication::processEvents();
    tvx::test::saveScreenshot(window(), QStringLiteral("lookups-budget-detail.png"));

    // The period strip is drawn: grey around the segments, the bar's colour filling the chosen
    // one and no other, and the fill follows each tap.
    RQSegmentedControl *segment = screen->segmentControl();
    auto *strip = screen->findChild<RQBudgetDetailTopView *>();
    ASSERT_TRUE(strip);
    // -1 stands for no tap and looks at the strip as first shown. The sizes run 12, 36, 24, 12, so
    // each step differs from the one before it and the wait below cannot be met by the old list.
    const struct { int tapped; qsizetype lines; } taps[] = {{-1, 12}, {2, 36}, {1, 24}, {0, 12}};
    for (const auto &step : taps) {
        if (step.tapped >= 0) {
            ASSERT_TRUE(tapOnWindow(segment, segment->rectForSegmentAtIndex(step.tapped).center()));
        }
        ASSERT_TRUE(waitUntil([&] { return screen->dataSource().size() == step.lines; })) << step.tapped;
        const int chosen = std::max(step.tapped, 0);
        QCoreApplication::processEvents();
        const QImage shown = tvx::test::visibleImage(strip);
        ASSERT_EQ(shown.size(), QSize(375, 44));
        // At least 14 of the strip's 44 rows' worth of pixels, more than 5250, must be background
        // colour, within a tolerance of 3.
        EXPECT_GT(tvx::test::pixelsNear(shown, RQBudgetDetailTopView::backgroundColor(), 3), 375 * 14) << step.tapped;
        for (int i = 0; i < segment->numberOfSegments(); ++i) {
            // Pulled in by 3 pixels on each side to leave out the borders, then moved from the
            // segment control's coordinates into the strip's. That fits as long as the control
            // lies directly in the strip.
            const QRect area = segment->rectForSegmentAtIndex(i).adjusted(3, 3, -3, -3).translated(segment->pos());
            const int tinted = tvx::test::pixelsNear(shown.copy(area), RQColor::navigationBarColor(), 8);
            if (i == chosen) {
                // The title is drawn over the fill, so not every pixel can match. An area of 100
                // by 20 needs over 1400 tinted pixels when chosen and must stay under 200
                // otherwise.
                EXPECT_GT(tinted, area.width() * area.height() * 7 / 10) << step.tapped << " " << i;
            } else {
                EXPECT_LT(tinted, area.width() * area.height() / 10) << step.tapped << " " << i;
            }
        }
    }
    EXPECT_EQ(segment->titleForSegmentAtIndex(0), QStringLiteral("月度"));
    EXPECT_EQ(segment->titleForSegmentAtIndex(1), QStringLiteral("季度"));
    EXPECT_EQ(segment->titleForSegmentAtIndex(2), QStringLiteral("年度"));
    // The three periods come out of one reply: four looks at the strip, still a single request.
    EXPECT_EQ(m_session.backend().requestCount(QStringLiteral("queryBudgetApp")), 1);
}

TEST_F(LookupBudgetTest, AFailedBudgetLoadShowsOnlyTheEmptyStateAndNoBillSendsNoKeys)
{
    struct Case
    {
        const char *name;
        // Arms one failure on the back end; it has to run before the screen is shown.
        std::function<void(DemoBackend &)> fail;
    };
    const Case cases[] = {
        {"refused", [](DemoBackend &backend) {
             backend.scriptReply(QStringLiteral("queryBudgetApp"), DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("预算查询失败")), 1);
         }},
        {"server error", [](DemoBackend &backend) { backend.injectFault(QStringLiteral("queryBudgetApp"), DemoFault::httpError(), 1); }},
        {"connection closed", [](DemoBackend &backend) { backend.injectFault(QStringLiteral("queryBudgetApp"), DemoFault::closeWithoutReply(), 1); }},
        {"unreadable reply", [](DemoBackend &backend) { backend.injectFault(QStringLiteral("queryBudgetApp"), DemoFault::malformedJson(), 1); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The back end lives through all four cases, so the count is compared with its value
        // before each case and not with 1.
        const int before = m_session.backend().requestCount(QStringLiteral("queryBudgetApp"));
        c.fail(m_session.backend());
        // An empty bill number and date must be left out of the request altogether, not sent as
        // empty fields.
        auto *screen = new RQBudgetDetailController(QString(), QString());
        showScreen(screen);
        // Passes over Loading and Hidden, so the state read next is the one the failure settled
        // on.
        ASSERT_TRUE(waitUntil([&] {
            return screen->warningView() && screen->warningView()->currentLoadingState() != RQWarningView::Loading
                   && screen->warningView()->currentLoadingState() != RQWarningView::Hidden;
        }));
        // Whatever the failure: the empty state, no retry, one request.
        EXPECT_EQ(screen->warningView()->currentLoadingState(), qint64(RQWarningView::NoData));
        EXPECT_EQ(m_session.backend().requestCount(QStringLiteral("queryBudgetApp")), before + 1);
        const DemoRequestRecord request = m_session.backend().lastRequest(QStringLiteral("queryBudgetApp"));
        EXPECT_FALSE(request.hasField(QStringLiteral("billmaininfo")));
        EXPECT_FALSE(request.hasField(QStringLiteral("date")));
    }
}

} // namespace

namespace {

class LookupBankAccountTest : public LookupTestFixture
{
};

TEST_F(LookupBankAccountTest, SixRowsAndTheCardOrPassbookChoice)
{
    // Rows 0 to 5 are their own kind, and a row past the end, here 9, falls back to kind 0.
    EXPECT_EQ(RQAddBankAccountViewController::kindOfRow(0), 0);
    EXPECT_EQ(RQAddBankAccountViewController::kindOfRow(5), 5);
    EXPECT_EQ(RQAddBankAccountViewController::kindOfRow(9), 0);
    auto *form = new RQAddBankAccountViewController();
    showScreen(form);
    EXPECT_EQ(form->title(), QStringLiteral("添加银行账号"));
    ASSERT_EQ(form->tableView()->numberOfRowsInSection(0), 6);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto *bank = qobject_cast<RQIntlCommonCell *>(form->tableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(bank);
    EXPECT_FALSE(bank->rightField()->isReadOnly());
    ASSERT_TRUE(tapOnWindow(form->tableView()->cellForRowAtIndexPath({0, 3})));
    ASSERT_TRUE(waitUntil([&] { return form->cardPanel() && form->cardPanel()->isShown(); }));
    // Tapping the second option only marks it; the entity is read after the confirm button has
    // taken the choice over.
    ASSERT_TRUE(tapOnWindow(form->cardPanel()->panelRows()->rows().at(1)));
    ASSERT_TRUE(tapOnWindow(form->cardPanel()->panelRows()->confirmButton()));
    ASSERT_TRUE(waitUntil([&] { return form->entity().cardType == QStringLiteral("折"); }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Fetched anew, so that the text is read from the cell that stands in the row after the
    // choice.
    auto *card = qobject_cast<RQIntlCommonCell *>(form->tableView()->cellForRowAtIndexPath({0, 3}));
    ASSERT_TRUE(card);
    EXPECT_EQ(card->rightField()->text(), QStringLiteral("折"));
    // 账户属性 and 是否默认 take no typing: a tap on their fields gives no field the keyboard.
    for (int row : {4, 5}) {
        auto *plain = qobject_cast<RQIntlCommonCell *>(form->tableView()->cellForRowAtIndexPath({0, row}));
        ASSERT_TRUE(plain);
        // A tap goes to a place in the window, so the row has to be scrolled into view first.
        form->tableView()->scrollRectToVisible(form->tableView()->rectForRowAtIndexPath({0, row}));
        // The tap's result is left unchecked, since what counts is that no focus follows it.
        tapOnWindow(plain->rightField());
        QCoreApplication::processEvents();
        EXPECT_FALSE(plain->rightField()->hasFocus()) << row;
    }

    // "保存" under the rows; nothing stores an account yet, so it leaves the form as it is.
    auto *footer = qobject_cast<BottomButtonView *>(form->tableView()->tableFooterView());
    ASSERT_TRUE(footer);
    EXPECT_EQ(footer->button()->currentTitle(), QStringLiteral("保存"));
    const int before = m_session.backend().requestCount();
    ASSERT_TRUE(tapOnWindow(footer->button()));
    QCoreApplication::processEvents();
    EXPECT_EQ(navigation()->topViewController(), form);
    EXPECT_EQ(m_session.backend().requestCount(), before);

    // One account fills both kinds of cell: the paying one shows the bank's name in its detail
    // label, the receiving one the holder's name.
    PaymentAccout account;
    account.accountName = QStringLiteral("托维克斯演示集团");
    account.bankAccountNo = QStringLiteral("6222020200112233");
    account.bankName = QStringLiteral("中国工商银行北京中关村支行");
    PaymentAccountCell paying;
    paying.updateDataEntity(account);
    EXPECT_EQ(paying.accountDetailLabel()->text(), account.bankName);
    CollectionAccountCell receiving;
    receiving.updateDataEntity(account);
    EXPECT_EQ(receiving.nameLabel()->text(), account.accountName);
}

} // namespace
