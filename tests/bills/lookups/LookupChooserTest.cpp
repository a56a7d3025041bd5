/*
 * Exercises the pickers a bill opens: the option chooser in its tree, flat and people forms, the
 * subject picker, the invoice chooser and the associated-record picker. A test gives a screen its
 * address and callback, shows it, waits for the demo back end's reply, then taps or calls it and
 * reads both ends: what the screen holds and what the back end recorded. The choice comes back
 * through the callback or a notification, and the screen then leaves the navigation stack.
 * Filtering while typing is held to a clock, which two fixtures replace with seconds of their own
 * and put back in TearDown. Replies and faults must be scripted before the request they are meant
 * for.
 */
#include "BaseImageView.h"
#include "BaseTableViewCell.h"
#include "DemoBackend.h"
#include "DemoEnvelope.h"
#include "LookupTestFixture.h"
#include "RQBillDataChooseController.h"
#include "DemoFault.h"
#include "RQHTTPManager.h"
#include "RQHUDView.h"
#include "RQProgressHUB.h"
#include "RQNotificationCenter.h"
#include "RQSearchHeadView.h"
#include "RQSearchPayerViewControllerNew.h"
#include "RQSubjectChoiceCell.h"
#include "RQSubjectChoiceViewController.h"
#include "RQRelatedInvoiceCell.h"
#include "RQRelatedReceiptCell.h"
#include "TVXInvoiceChoiceViewController.h"
#include "RQAssociationDataViewController.h"
#include "RQProgressHUB.h"
#include "RQWarningView.h"
#include "RQLookupText.h"
#include <algorithm>
#include "RQBaseButton.h"
#include "RQColor.h"
#include "RQTableView.h"
#include "SegmentViewController.h"
#include "TestScreenshot.h"
#include "TestSupport.h"
#include "XKeyboardNumberView.h"
#include "_XKeyboardNumberViewButton.h"

#include <QApplication>
#include <QCoreApplication>
#include <functional>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

using tvx::test::tapOnWindow;
using tvx::test::waitUntil;

namespace {

// The chooser's clock and delay scale are static, so a change reaches each chooser of the process
// until it is undone. This fixture sets both for a test and resets both afterwards.
class LookupChooserTest : public LookupTestFixture
{
protected:
    void SetUp() override
    {
        LookupTestFixture::SetUp();
        // Scale 0 takes the chooser's own delays out of the tests; TearDown sets it back to 1.
        RQBillDataChooseController::setDelayScale(0);
        // The function keeps a pointer to the fixture, so it must not outlive the test.
        RQBillDataChooseController::setClock([this] { return m_seconds; });
    }
    void TearDown() override
    {
        // An empty function drops the one that points to this fixture. It goes first, before the
        // base class takes its part down.
        RQBillDataChooseController::setClock({});
        RQBillDataChooseController::setDelayScale(1);
        LookupTestFixture::TearDown();
    }
    // The time the chooser's filter sees. It stands still until a test adds to it: 0.5 stays
    // within the one second between filter runs, 1.0 reaches the next run.
    double m_seconds = 1000;
    // Gives the live cell of a row, ready to be tapped. It first deletes cells waiting in
    // deleteLater, then scrolls the row into view, since a tap needs a visible place. The result
    // is null if the row has another cell class. Call it again after a reload instead of keeping
    // the pointer, because the row may then have a new cell.
    static RQSubjectChoiceCell *choiceRow(RQBillDataChooseController *chooser, int row)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        RQTableView *table = chooser->tableView();
        table->scrollRectToVisible(table->rectForRowAtIndexPath({0, row}));
        return qobject_cast<RQSubjectChoiceCell *>(table->cellForRowAtIndexPath({0, row}));
    }
};

TEST_F(LookupChooserTest, TreeLevelsAndADeepChoiceClosesEveryLevel)
{
    QVariant posted;
    QObject observer;
    // A tree chooser reports its choice through this notification. The handler copies the posted
    // object, so it can be looked at after the screens have closed.
    RQNotificationCenter::addObserver(&observer, RQBillDataChooseController::kMultiLevelvSelectNotification,
                                                       [&](const RQNotification &note) { posted = note.object; });
    auto *chooser = new RQBillDataChooseController();
    chooser->setTitle(QStringLiteral("费用科目"));
    chooser->setRequestUrl(QStringLiteral("qrySubjectSelection.ajax"));
    chooser->setCOL_CODE(QStringLiteral("detail_subject"));
    showScreen(chooser);
    // Five entries stand at the top level; their children come in the same reply and are opened
    // from it.
    ASSERT_TRUE(waitUntil([&] { return chooser->dataSource().size() == 5; }));
    // The ".ajax" name of the column goes out as the action itself.
    EXPECT_EQ(m_session.backend().requestCount(QStringLiteral("qrySubjectSelection")), 1);
    RQSubjectChoiceCell *first = choiceRow(chooser, 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->headLabel()->text(), QStringLiteral("差旅类"));
    EXPECT_TRUE(first->hasChildren());
    tvx::test::saveScreenshot(window(), QStringLiteral("lookups-data-chooser.png"));

    ASSERT_TRUE(tapOnWindow(first));
    // Three controllers: the root, the first chooser and the level opened from it.
    ASSERT_TRUE(waitUntil([&] { return navigation()->viewControllers().size() == 3; }));
    auto *level = qobject_cast<RQBillDataChooseController *>(navigation()->topViewController());
    ASSERT_TRUE(level);
    EXPECT_EQ(level->title(), QStringLiteral("差旅类"));
    // The column code has to travel on to the deeper level, which has made no request and was
    // given no settings by the test.
    EXPECT_EQ(level->COL_CODE(), QStringLiteral("detail_subject"));
    ASSERT_EQ(level->dataSource().size(), 8);
    EXPECT_FALSE(choiceRow(level, 0)->hasChildren());
    // A deeper level asks the server nothing.
    EXPECT_EQ(m_session.backend().requestCount(QStringLiteral("qrySubjectSelection")), 1);

    // A row without children is a final choice, so it closes both levels in one go: from three
    // controllers back to one.
    ASSERT_TRUE(tapOnWindow(choiceRow(level, 2)));
    ASSERT_TRUE(waitUntil([&] { return navigation()->viewControllers().size() == 1; }));
    EXPECT_EQ(posted.toMap().value(QStringLiteral("label")).toString(), QStringLiteral("住宿费"));
    // The handler writes to the local "posted", so it is taken off before that variable goes out
    // of scope.
    RQNotificationCenter::removeObserver(&observer);
}

// While the user types the filter runs at most once a second, the first change at once; the
// end of editing always filters the whole text.
TEST_F(LookupChooserTest, FlatListFiltersAtMostOnceASecondAndHandsBackTheRow)
{
    auto *chooser = new RQBillDataChooseController();
    chooser->setTitle(QStringLiteral("选择税率"));
    chooser->setRequestUrl(QStringLiteral("qryObjectInfoByTypeCode"));
    // An action name without ".ajax" is accepted as well.
    chooser->setInfoDict({{QStringLiteral("batchCode"), QStringLiteral("TAXRATE")}});
    std::optional<QJsonObject> chosen;
    // The optional tells a callback that never came from one that brought an empty row.
    chooser->setBlock([&](const QJsonObject &row) { chosen = row; });
    showScreen(chooser);
    ASSERT_TRUE(waitUntil([&] { return chooser->dataSource().size() == 9; }));
    const DemoRequestRecord request = m_session.backend().lastRequest(QStringLiteral("qryObjectInfoByTypeCode"));
    // Entries of the info dictionary go out as fields of the request.
    EXPECT_EQ(request.field(QStringLiteral("batchCode")), QStringLiteral("TAXRATE"));
    // Paging was not turned on for this chooser, so no page number may be sent.
    EXPECT_FALSE(request.hasField(QStringLiteral("pageNum")));
    // Works out the expected number of hits without the chooser's filter. It counts in
    // tempDataArray, because dataSource is the list the filter narrows.
    const auto rowsWith = [&](const QString &text) {
        int count = 0;
        for (const QJsonValue &row : chooser->tempDataArray()) {
            QStringList parts;
            // Numbers are written with 15 significant digits, so a rate such as 0.13 reads "0.13"
            // and not its long binary expansion.
            for (const QJsonValue &value : row.toObject())
                parts << (value.isDouble() ? QString::number(value.toDouble(), 'g', 15) : value.toString());
            // The values are joined with "&" so that neighbours do not run together: "1" and "3"
            // become "1&3", which does not contain "13".
            count += parts.join(QLatin1Char('&')).contains(text) ? 1 : 0;
        }
        return count;
    };
    // The two texts must give different counts, or the checks below could not tell a filter that
    // ran from one that was held back.
    ASSERT_GT(rowsWith(QStringLiteral("1")), rowsWith(QStringLiteral("13")));

    // "1" filters at once; "3" half a second later is left to the end of editing.
    QLineEdit *bar = chooser->searchHeadView()->searchBar();
    ASSERT_TRUE(tvx::test::tapAndType(bar, QStringLiteral("1")));
    EXPECT_EQ(chooser->dataSource().size(), rowsWith(QStringLiteral("1")));
    // The clock goes from 1000 to 1000.5, less than a second after the filter ran for "1".
    m_seconds += 0.5;
    ASSERT_TRUE(tvx::test::typeIntoFocus(QStringLiteral("3")));
    // The field now reads "13", yet the list still shows the hits for "1".
    EXPECT_EQ(chooser->dataSource().size(), rowsWith(QStringLiteral("1")));
    // Return ends the editing, and that filters the whole text although the clock has not moved
    // on: one row is left for "13".
    ASSERT_TRUE(tvx::test::pressKeyInFocus(Qt::Key_Return));
    ASSERT_EQ(chooser->dataSource().size(), 1);
    // Return ended the typing; a second later a change filters at once again.
    EXPECT_FALSE(bar->hasFocus());
    // Return took the focus away, so the field is tapped again before more keys are sent.
    ASSERT_TRUE(tapOnWindow(bar));
    ASSERT_TRUE(bar->hasFocus());
    m_seconds += 1.0;
    // Backspace turns "13" into "1". With a full second gone the filter runs straight away and the
    // longer list returns.
    ASSERT_TRUE(tvx::test::pressKeyInFocus(Qt::Key_Backspace));
    EXPECT_EQ(chooser->dataSource().size(), rowsWith(QStringLiteral("1")));
    // One more second, so that typing "3" again narrows the list at once, this time without
    // Return.
    m_seconds += 1.0;
    ASSERT_TRUE(tvx::test::typeIntoFocus(QStringLiteral("3")));
    ASSERT_EQ(chooser->dataSource().size(), 1);

    ASSERT_TRUE(tapOnWindow(choiceRow(chooser, 0)));
    ASSERT_TRUE(chosen.has_value());
    // The callback gets the row's own JSON object, so the value is read by the server's field
    // name.
    EXPECT_EQ(chosen->value(QLatin1String("attrValue")).toString(), QStringLiteral("0.13"));
    ASSERT_TRUE(waitUntil([&] { return navigation()->viewControllers().size() == 1; }));
}

TEST_F(LookupChooserTest, ServerNamedAddressesOutsideTheGatewayAreRefused)
{
    // Four shapes of address: another host, a path that climbs upwards, a name with a query behind
    // it, and nothing at all. The refusal has to come before the network: the HUD shows its
    // message and the request count stays the same.
    for (const char *address : {"http://elsewhere.example/qryWfTaskAllEmp.app", "../admin/qry.app", "qry?x=1", ""}) {
        auto *chooser = new RQBillDataChooseController();
        chooser->setRequestUrl(QString::fromLatin1(address));
        // Taken before the screen is shown, because showing it is what would send the request.
        const int before = m_session.backend().requestCount();
        showScreen(chooser);
        EXPECT_TRUE(waitUntil([&] { return hudText() == QStringLiteral("请求服务器失败, 请重试"); })) << address;
        EXPECT_EQ(m_session.backend().requestCount(), before) << address;
    }
}

TEST_F(LookupChooserTest, CopyToPeoplePagesAndSendsTheChosenIds)
{
    auto *chooser = new RQBillDataChooseController();
    chooser->setTitle(QStringLiteral("抄送人列表"));
    chooser->setRequestUrl(QStringLiteral("qryWfTaskAllEmp"));
    chooser->setMultiSelect(true);
    // Turns on paging; a page of this list holds 15 people.
    chooser->setHasMorePages(true);
    // Names what the confirm button does. For "sendInfoRequest" the request arrives at the back
    // end as "queryBillSend".
    chooser->setConfirmMethodString(QStringLiteral("sendInfoRequest"));
    // These parameters must reach the confirming request too: main_id is checked there below.
    chooser->postPara().insert(QStringLiteral("main_id"), QStringLiteral("BX001"));
    chooser->postPara().insert(QStringLiteral("nodeName"), QStringLiteral("N1"));
    showScreen(chooser);
    ASSERT_TRUE(waitUntil([&] { return chooser->dataSource().size() == 15; }));
    EXPECT_EQ(choiceRow(chooser, 0)->headLabel()->text(), chooser->dataSource().at(0).toObject().value(QLatin1String("name")).toString());
    EXPECT_FALSE(choiceRow(chooser, 0)->detailLabel()->text().isEmpty());

    // With nobody chosen the button only shows a message. The request count stays at 0, so the
    // check comes before the sending.
    chooser->pressClickButton();
    EXPECT_EQ(hudText(), QStringLiteral("请至少选择一名人员！"));
    EXPECT_EQ(m_session.backend().requestCount(QStringLiteral("queryBillSend")), 0);

    // The second page of an array reply replaces the first; the choice stays.
    ASSERT_TRUE(tapOnWindow(choiceRow(chooser, 0)));
    // value(0) gives an empty object when nothing is selected, where at(0) would stop the whole
    // test program.
    const QString firstId = chooser->selectedArray().value(0).value(QLatin1String("id")).toString();
    chooser->refreshViewBeginRefreshingAction(BaseTableViewController::RefreshFooter);
    // Both pages hold 15 rows, so the size alone would be met before the reply is in. The wait
    // also asks for page 2 in the request and for another person in the first row.
    ASSERT_TRUE(waitUntil([&] {
        return m_session.backend().lastRequest(QStringLiteral("qryWfTaskAllEmp")).field(QStringLiteral("pageNum")) == QStringLiteral("2")
               && chooser->dataSource().size() == 15 && chooser->dataSource().at(0).toObject().value(QLatin1String("id")).toString() != firstId;
    }));
    // Chosen from the second page, while the first choice is no longer on screen.
    ASSERT_TRUE(tapOnWindow(choiceRow(chooser, 1)));
    ASSERT_EQ(chooser->selectedArray().size(), 2);
    const QString secondId = chooser->selectedArray().at(1).value(QLatin1String("id")).toString();

    chooser->pressClickButton();
    ASSERT_TRUE(waitUntil([&] { return m_session.backend().requestCount(QStringLiteral("queryBillSend")) == 1; }));
    const DemoRequestRecord send = m_session.backend().lastRequest(QStringLiteral("queryBillSend"));
    // The ids are joined with a comma in the order they were chosen, across both pages.
    EXPECT_EQ(send.field(QStringLiteral("ids")), firstId + QLatin1Char(',') + secondId);
    EXPECT_EQ(send.field(QStringLiteral("main_id")), QStringLiteral("BX001"));
    ASSERT_TRUE(waitUntil([&] { return navigation()->viewControllers().size() == 1; }));
}

// An array reply is shown once, whether the opener keeps tree mode or turns it off: rows without
// "parentId" show whole, a tree whose rows all hang below "0" shows its leaves, and the next page
// of an array reply replaces the first. Multi-field rows are white on the grey list.
TEST_F(LookupChooserTest, AReplyIsShownOnceInEitherMode)
{
    // These rows carry no "parentId", so there is no tree to build from them even when tree mode
    // is on.
    const QJsonArray people{QJsonObject{{"id", "E1"}, {"name", "赵磊"}}, QJsonObject{{"id", "E2"}, {"name", "赵兰"}},
                            QJsonObject{{"id", "E3"}, {"name", "钱伟"}}};
    const QJsonArray nextPage{QJsonObject{{"id", "E4"}, {"name", "孙婷"}}};
    // No row here has the parent "0". A hangs below X, which is not in the reply, and B and C hang
    // below A. A is therefore a parent, and only B and C are leaves.
    const QJsonArray deepTree{QJsonObject{{"value", "A"}, {"parentId", "X"}, {"label", "甲"}},
                              QJsonObject{{"value", "B"}, {"parentId", "A"}, {"label", "乙"}},
                              QJsonObject{{"value", "C"}, {"parentId", "A"}, {"label", "丙"}}};
    const struct {
        const char *name;
        bool tree;
        QJsonArray reply;
        QStringList shown;
    } cases[] = {
        {"flat, tree mode on", true, people, {"E1", "E2", "E3"}},
        {"flat, tree mode off", false, people, {"E1", "E2", "E3"}},
        {"deep tree, tree mode on", true, deepTree, {"B", "C"}},
        {"deep tree, tree mode off", false, deepTree, {"B", "C"}},
    };
    // Reduces rows to their keys: "id" where a row has one, as the people do, otherwise "value",
    // as the tree rows do.
    const auto keys = [](const QJsonArray &rows) {
        QStringList shown;
        for (const QJsonValue &row : rows)
            shown << row.toObject().value(row.toObject().contains(QLatin1String("id")) ? QLatin1String("id") : QLatin1String("value")).toString();
        return shown;
    };
    for (const auto &c : cases) {
        // Scripted anew for each case and before the screen is shown, which asks for it.
        m_session.backend().scriptReply(QStringLiteral("qryWfTaskAllEmp"), DemoEnvelope::success(c.reply), 1);
        auto *chooser = new RQBillDataChooseController();
        chooser->setRequestUrl(QStringLiteral("qryWfTaskAllEmp"));
        chooser->setMultiSelect(true);
        chooser->setHasMorePages(true);
        chooser->setIsMultilevelMenu(c.tree);
        showScreen(chooser);
        ASSERT_TRUE(waitUntil([&] { return !chooser->dataSource().isEmpty(); })) << c.name;
        // Lets pending events run first, so that a second filling of the list would show up as
        // extra rows.
        QCoreApplication::processEvents();
        EXPECT_EQ(keys(chooser->dataSource()), c.shown) << c.name;
        // The table's own row count is checked beside the data source, as a list can be right
        // while the table still shows something else.
        EXPECT_EQ(chooser->tableView()->numberOfRowsInSection(0), c.shown.size()) << c.name;

        m_session.backend().scriptReply(QStringLiteral("qryWfTaskAllEmp"), DemoEnvelope::success(nextPage), 1);
        // Load more brings a page with one person. If pages were added up, the keys would be E1,
        // E2, E3, E4; replaced, they are E4 alone.
        chooser->refreshViewBeginRefreshingAction(BaseTableViewController::RefreshFooter);
        ASSERT_TRUE(waitUntil([&] { return keys(chooser->dataSource()) == QStringList{"E4"}; }))
            << c.name << " " << keys(chooser->dataSource()).join(QLatin1Char(',')).toStdString();
        // Takes away whatever is still scripted, so that it cannot answer the next case.
        m_session.backend().clearScriptedReplies();
    }

    // Rows of the head/data form: every field under its name, on a white row.
    const QJsonArray head{QJsonObject{{"fieldName", "姓名"}, {"fieldId", "name"}}};
    m_session.backend().scriptReply(QStringLiteral("qryWfTaskAllEmp"),
                                    DemoEnvelope::success(QJsonObject{{"head", head}, {"data", people}}), 1);
    auto *chooser = new RQBillDataChooseController();
    chooser->setRequestUrl(QStringLiteral("qryWfTaskAllEmp"));
    showScreen(chooser);
    ASSERT_TRUE(waitUntil([&] { return chooser->dataSource().size() == 3; }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The cast also checks the form: a reply with "head" and "data" is shown in
    // RQRelatedReceiptCell rows, while the plain lists above use RQSubjectChoiceCell.
    auto *row = qobject_cast<RQRelatedReceiptCell *>(chooser->tableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->palette().color(QPalette::Window), RQColor::whiteColor());
}

TEST_F(LookupChooserTest, AuthorisationKeepsPersonsNeverShownJoinedBySingleCommas)
{
    auto *chooser = new RQBillDataChooseController();
    chooser->setRequestUrl(QStringLiteral("qryInvoiceAuthEmp"));
    chooser->setMultiSelect(true);
    chooser->setConfirmMethodString(QStringLiteral("invoiceAuthorizationRequest"));
    // Goes out as "main_id" with the confirming request.
    chooser->setInvoiceId(QStringLiteral("INV-9"));
    bool reloaded = false;
    // Lets the opener refresh its own page once the authorisation has gone through.
    chooser->setReloadCurrentPageCallBack([&] { reloaded = true; });
    showScreen(chooser);
    ASSERT_TRUE(waitUntil([&] { return chooser->dataSource().size() == 15; }));
    const QString shownId = chooser->dataSource().at(0).toObject().value(QLatin1String("id")).toString();
    // One person is on the loaded page, the other, E99999, is not among its first rows and has a
    // comma in the name. Both were authorised earlier and both must survive the confirmation.
    chooser->setAuthorizedPersonList({{shownId, QStringLiteral("shown")}, {QStringLiteral("E99999"), QStringLiteral("李,四")}});
    // The persons were set after the rows had been drawn, so the table has to draw them again to
    // show the tick.
    chooser->tableView()->reloadData();
    EXPECT_TRUE(choiceRow(chooser, 0)->isSelect());

    // Nothing was tapped: the persons set beforehand count as the choice.
    chooser->pressClickButton();
    ASSERT_TRUE(waitUntil([&] { return m_session.backend().requestCount(QStringLiteral("invoiceAuthorization")) == 1; }));
    const DemoRequestRecord request = m_session.backend().lastRequest(QStringLiteral("invoiceAuthorization"));
    EXPECT_EQ(request.field(QStringLiteral("main_id")), QStringLiteral("INV-9"));
    // The person on the page comes first, then the one kept from before.
    EXPECT_EQ(request.field(QStringLiteral("authorized_person")), shownId + QStringLiteral(",E99999"));
    // Joined as the invoice list reads them back: single commas, nothing escaped.
    EXPECT_TRUE(request.field(QStringLiteral("authorized_person_name")).endsWith(QStringLiteral(",李,四")));
    ASSERT_TRUE(waitUntil([&] { return navigation()->viewControllers().size() == 1; }));
    EXPECT_TRUE(reloaded);
}

} // namespace

namespace {

class LookupSubjectTest : public LookupTestFixture
{
};

// Walks one list through its choices step by step; each check depends on the calls before it.
TEST(SubjectChoice, AllAndSingleSubjectsExcludeEachOther)
{
    RQSubjectChoiceEntityList list;
    for (const char *name : {"差旅费", "会议费", "培训费"}) {
        RQSubjectChoiceEntity subject;
        // The first character serves as the id, so the joined ids below can be read off the names.
        subject.ID = QString::fromUtf8(name).left(1);
        subject.name = QString::fromUtf8(name);
        list.dataList.append(subject);
    }
    // Puts the "all" entry in front, already selected and with the id "0". The subjects move down
    // by one, so 差旅费 is now at index 1.
    list.insertAllSubject();
    EXPECT_EQ(list.subjectIds(), QStringLiteral("0"));
    EXPECT_EQ(list.nameToShow(), QStringLiteral("全部科目"));
    // Choosing a single subject drops the "all" entry, and with one subject left its own name is
    // shown.
    list.updateSelectedAtIndexPath(1);
    EXPECT_EQ(list.nameToShow(), QStringLiteral("差旅费"));
    // With two subjects chosen the name turns into the general text for a part, while the ids are
    // joined with a comma.
    list.updateSelectedAtIndexPath(2);
    EXPECT_EQ(list.nameToShow(), QStringLiteral("部分科目"));
    EXPECT_EQ(list.subjectIds(), QStringLiteral("差,会"));
    // Choosing "all" again clears both single subjects, hence a count of 1 and the id "0".
    list.updateSelectedAtIndexPath(0);
    EXPECT_EQ(list.selectedCount(), 1);
    EXPECT_EQ(list.subjectIds(), QStringLiteral("0"));
    // A second touch on "all" takes it back and leaves nothing chosen; no subject is put in its
    // place.
    list.updateSelectedAtIndexPath(0);
    EXPECT_EQ(list.selectedCount(), 0);
    EXPECT_TRUE(list.subjectIds().isEmpty());
    // An empty list stays empty: there is nothing that "all" could stand for.
    RQSubjectChoiceEntityList empty;
    empty.insertAllSubject();
    EXPECT_TRUE(empty.dataList.isEmpty());
}

TEST_F(LookupSubjectTest, PickerWorksOnACopyAndClearEmptiesTheChoice)
{
    // Without a list handed in, the picker has to ask the server for the subjects.
    auto *picker = new RQSubjectChoiceViewController(std::nullopt);
    std::optional<RQSubjectChoiceEntityList> confirmed;
    picker->setBlock([&](const RQSubjectChoiceEntityList &list) { confirmed = list; });
    showScreen(picker);
    ASSERT_TRUE(waitUntil([&] { return picker->dataSource().dataList.size() == 41; }));
    ASSERT_TRUE(picker->confirmButton());
    // The number in the title is the count of chosen entries. It is 1 straight after loading,
    // because the "all" entry starts out chosen.
    EXPECT_EQ(picker->confirmButton()->currentTitle(), QStringLiteral("确  定(1)"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(tapOnWindow(picker->tableView()->cellForRowAtIndexPath({0, 1})));
    // Exactly the id of the tapped row, which shows that the tap also took "all" out of the
    // choice.
    EXPECT_EQ(picker->dataSource().subjectIds(), picker->dataSource().dataList.at(1).ID);
    ASSERT_TRUE(tapOnWindow(picker->rightBarButton()));
    EXPECT_EQ(picker->dataSource().selectedCount(), 0);
    // Confirming with nothing chosen shows a message and makes no callback, so the opener keeps
    // what it had.
    picker->confirm();
    EXPECT_EQ(hudText(), QStringLiteral("请选择科目"));
    EXPECT_FALSE(confirmed.has_value());

    // Opened again with a kept list: no request, the earlier choice shows.
    RQSubjectChoiceEntityList kept = picker->dataSource();
    kept.updateSelectedAtIndexPath(3);
    const int before = m_session.backend().requestCount(QStringLiteral("getSubjectListApp"));
    // Given a list, the picker shows that one and does not load it again.
    auto *again = new RQSubjectChoiceViewController(kept);
    again->setBlock([&](const RQSubjectChoiceEntityList &list) { confirmed = list; });
    showScreen(again);
    EXPECT_EQ(m_session.backend().requestCount(QStringLiteral("getSubjectListApp")), before);
    ASSERT_TRUE(tapOnWindow(again->confirmButton()));
    ASSERT_TRUE(confirmed.has_value());
    // What comes back is the choice made in the kept list, though nothing was tapped on this
    // screen but the confirm button.
    EXPECT_EQ(confirmed->nameToShow(), kept.dataList.at(3).name);
}

} // namespace

namespace {

class LookupInvoiceChoiceTest : public LookupTestFixture
{
};

TEST_F(LookupInvoiceChoiceTest, LinesTickedWithALoweredAmountGoBackAndAFailedLoadStaysOpenAndEmpty)
{
    auto *screen = new TVXInvoiceChoiceViewController();
    screen->setTitle(QStringLiteral("发票明细"));
    screen->setRequestUrl(QStringLiteral("qryInvoiceChoiceData.ajax"));
    std::optional<QList<QJsonObject>> chosen;
    // This callback also makes the headers open; without one the screen would only show the
    // invoices.
    screen->setBlock([&](const QList<QJsonObject> &lines) { chosen = lines; });
    showScreen(screen);
    ASSERT_TRUE(waitUntil([&] { return screen->invoices().size() == 24; }));

    // The lines of the first invoice fail to load: it stays open without lines, and later taps
    // only close and open it, without asking again.
    const QString firstLines = screen->invoices().first().row.value(QLatin1String("ajaxUrl")).toString().chopped(5);
    m_session.backend().scriptReply(firstLines, DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("明细加载失败")), 1);
    screen->didClickOpenButton(0);
    ASSERT_TRUE(waitUntil([&] { return hudText() == QStringLiteral("明细加载失败"); }));
    // The invoice opens even though its load failed, so the next tap closes it and the one after
    // opens it once more.
    EXPECT_TRUE(screen->invoices().first().open);
    EXPECT_TRUE(screen->invoices().first().lines.isEmpty());
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 0);
    screen->didClickOpenButton(0);
    EXPECT_FALSE(screen->invoices().first().open);
    screen->didClickOpenButton(0);
    EXPECT_TRUE(screen->invoices().first().open);
    QCoreApplication::processEvents();
    // Three taps and one request: the failed load is not repeated when the invoice is opened
    // again.
    EXPECT_EQ(m_session.backend().requestCount(firstLines), 1);
    // Clears the failure text before the next invoice is opened.
    RQProgressHUB::dismiss();

    // The second invoice's lines: labels in the blue fill colour, values in the red text colour.
    screen->didClickOpenButton(1);
    // Waits for the table as well as for the flag, since the cell is fetched from the table next.
    ASSERT_TRUE(waitUntil([&] { return screen->invoices().at(1).loaded && screen->tableView()->numberOfRowsInSection(1) > 0; }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto *lineCell = qobject_cast<RQRelatedInvoiceCell *>(screen->tableView()->cellForRowAtIndexPath({1, 0}));
    ASSERT_TRUE(lineCell);
    ASSERT_FALSE(lineCell->headLabels().isEmpty());
    EXPECT_EQ(lineCell->headLabels().first()->palette().color(QPalette::WindowText), RQColor::blueFillColor());
    EXPECT_EQ(lineCell->tailLabels().first()->palette().color(QPalette::WindowText), RQColor::redTextColor());
    // The invoices' heads are white over the grey lines.
    auto *head = screen->findChild<RQRelatedInvoiceCell *>(QStringLiteral("invoiceHeader1"));
    ASSERT_TRUE(head);
    EXPECT_EQ(head->palette().color(QPalette::Window), RQColor::whiteColor());
    // An open invoice's arrow points down, a closed one's right.
    EXPECT_EQ(head->selectImageView()->imageName(), QStringLiteral("arrow_down_blue"));
    // The fourth invoice, which nothing has opened so far.
    auto *closed = screen->findChild<RQRelatedInvoiceCell *>(QStringLiteral("invoiceHeader3"));
    ASSERT_TRUE(closed);
    EXPECT_EQ(closed->selectImageView()->imageName(), QStringLiteral("arrow_right_blue"));
    EXPECT_EQ(lineCell->palette().color(QPalette::Window), RQColor::grayCellBgColor());

    // Lines may come as rows under a head the envelope carries.
    const QString thirdLines = screen->invoices().at(2).row.value(QLatin1String("ajaxUrl")).toString().chopped(5);
    // The envelope of a plain array reply gets a "head" beside the rows, where other replies carry
    // the head inside the data. The screen must take it from there too.
    QJsonObject carried = DemoEnvelope::success(QJsonArray{QJsonObject{{"id", "L-9"}, {"goods", "办公纸"}, {"balance_amount", "8.00"}}});
    const QJsonArray lineHead{QJsonObject{{"fieldName", "货物"}, {"fieldId", "goods"}}};
    carried.insert(QStringLiteral("head"), lineHead);
    m_session.backend().scriptReply(thirdLines, carried, 1);
    screen->didClickOpenButton(2);
    ASSERT_TRUE(waitUntil([&] { return screen->invoices().at(2).loaded; }));
    ASSERT_EQ(screen->invoices().at(2).lines.size(), 1);
    EXPECT_EQ(screen->invoices().at(2).lines.first().value(QLatin1String("goods")).toString(), QStringLiteral("办公纸"));
    EXPECT_EQ(screen->invoices().at(2).lineHead, lineHead);

    // Ticks the first line of the second invoice. The arguments are the section and the line, both
    // counted from 0.
    screen->toggleLine(1, 0);
    const QJsonObject line = screen->invoices().at(1).lines.first();
    // Gives the amount as it may be used, measured against the line's balance, or no value when it
    // is not accepted, so the result is checked before it is used.
    const auto lowered = RQRelatedInvoiceCell::acceptedAmount(QStringLiteral("0.50"), line.value(QLatin1String("balance_amount")).toString());
    ASSERT_TRUE(lowered.has_value());
    screen->changeAmount(1, 0, *lowered);
    screen->confirm();
    ASSERT_TRUE(chosen.has_value());
    // One line was ticked, so one goes back, although two invoices have lines loaded. Its amount
    // is the lowered one.
    ASSERT_EQ(chosen->size(), 1);
    EXPECT_EQ(chosen->first().value(QLatin1String("detail_originalCurrencySum")).toString(), QStringLiteral("0.50"));
    ASSERT_TRUE(waitUntil([&] { return navigation()->viewControllers().size() == 1; }));
}

// An invoice's lines land on the invoice tapped, whatever its "id": a text, a number, or none.
TEST_F(LookupInvoiceChoiceTest, LinesLandOnTheInvoiceTappedWhateverItsId)
{
    // The demo's invoices, read once to rewrite their ids.
    QJsonObject listed;
    {
        // A first screen that only serves to read the list; its rows and head are then put
        // together again in the shape of a reply.
        auto *probe = new TVXInvoiceChoiceViewController();
        probe->setRequestUrl(QStringLiteral("qryInvoiceChoiceData"));
        probe->setBlock([](const QList<QJsonObject> &) {});
        showScreen(probe);
        ASSERT_TRUE(waitUntil([&] { return probe->invoices().size() == 24; }));
        QJsonArray rows;
        for (const auto &invoice : probe->invoices())
            rows.append(invoice.row);
        listed = QJsonObject{{"head", probe->head()}, {"data", rows}};
    }
    // The function gives the id for the row at an index. Undefined means that the row gets no "id"
    // field at all.
    const struct {
        const char *name;
        std::function<QJsonValue(int)> id;
    } cases[] = {
        {"text ids", [](int i) { return QJsonValue(QStringLiteral("INV-%1").arg(i)); }},
        {"numeric ids", [](int i) { return QJsonValue(100 + i); }},
        {"no ids", [](int) { return QJsonValue(QJsonValue::Undefined); }},
    };
    for (const auto &c : cases) {
        QJsonArray rows;
        int i = 0;
        for (const QJsonValue &value : listed.value(QLatin1String("data")).toArray()) {
            QJsonObject row = value.toObject();
            // The index goes up with each row, so text and numeric ids stay distinct within one
            // list.
            const QJsonValue id = c.id(i++);
            if (id.isUndefined())
                row.remove(QStringLiteral("id"));
            else
                row.insert(QStringLiteral("id"), id);
            rows.append(row);
        }
        // Keeps the head and swaps only the rows, so the three cases differ in nothing but the
        // ids.
        QJsonObject payload = listed;
        payload.insert(QStringLiteral("data"), rows);
        m_session.backend().scriptReply(QStringLiteral("qryInvoiceChoiceData"), DemoEnvelope::success(payload), 1);
        auto *screen = new TVXInvoiceChoiceViewController();
        screen->setRequestUrl(QStringLiteral("qryInvoiceChoiceData"));
        // An empty callback is enough to let the headers open; with none set they would stay
        // closed.
        screen->setBlock([](const QList<QJsonObject> &) {});
        showScreen(screen);
        ASSERT_TRUE(waitUntil([&] { return screen->invoices().size() == 24; })) << c.name;
        // The second invoice is tapped on purpose. If the lines were placed by id, rows without
        // ids would all look alike and the first would be taken.
        auto *second = screen->findChild<RQRelatedInvoiceCell *>(QStringLiteral("invoiceHeader1"));
        ASSERT_TRUE(second) << c.name;
        ASSERT_TRUE(tapOnWindow(second)) << c.name;
        ASSERT_TRUE(waitUntil([&] { return screen->invoices().at(1).loaded; })) << c.name;
        EXPECT_FALSE(screen->invoices().at(1).lines.isEmpty()) << c.name;
        EXPECT_GT(screen->tableView()->numberOfRowsInSection(1), 0) << c.name;
        // The first invoice must stay untouched: not loaded and without lines.
        EXPECT_FALSE(screen->invoices().at(0).loaded) << c.name;
        EXPECT_TRUE(screen->invoices().at(0).lines.isEmpty()) << c.name;
        m_session.backend().clearScriptedReplies();
    }
}

// Three invoices of two lines each, their lines' ids as `id` gives them (undefined: none); the
// second invoice's first line has the balance 21.00.
void scriptThreeInvoices(DemoBackend &backend, const std::function<QJsonValue(int invoice, int line)> &id)
{
    QJsonArray invoices;
    // Counted from 1, while the screen's sections count from 0: invoice 2 stands in section 1
    // under "invoiceHeader1".
    for (int i = 1; i <= 3; ++i) {
        // An action for each invoice, so that the three can be answered apart. The invoice row
        // names it with ".ajax" behind it.
        const QString action = QStringLiteral("qryInvoiceLinesCase%1").arg(i);
        invoices.append(QJsonObject{{"invoice_no", QStringLiteral("0000%1").arg(i)}, {"ajaxUrl", action + QStringLiteral(".ajax")}});
        QJsonArray lines;
        for (int l = 1; l <= 2; ++l) {
            QJsonObject line{{"goods", QStringLiteral("发票%1的第%2行").arg(i).arg(l)},
                             {"balance_amount", QStringLiteral("%1.00").arg(10 * i + l)},
                             {"detail_originalCurrencySum", QStringLiteral("%1.00").arg(10 * i + l)}};
            const QJsonValue lineId = id(i, l);
            if (!lineId.isUndefined())
                line.insert(QStringLiteral("id"), lineId);
            lines.append(line);
        }
        // The lines are scripted ahead of time and lie ready until the invoice's header is opened.
        backend.scriptReply(action,
                            DemoEnvelope::success(QJsonObject{{"head", QJsonArray{QJsonObject{{"fieldName", "货物"}, {"fieldId", "goods"}}}},
                                                              {"data", lines}}), 1);
    }
    backend.scriptReply(QStringLiteral("qryInvoiceChoiceData"),
                        DemoEnvelope::success(QJsonObject{{"head", QJsonArray{QJsonObject{{"fieldName", "发票号"}, {"fieldId", "invoice_no"}}}},
                                                          {"data", invoices}}), 1);
}

// Only the lines ticked go back, whatever their ids: unique, repeating from one invoice to the
// next, or none at all. The tick itself shows by id.
TEST_F(LookupInvoiceChoiceTest, ConfirmHandsBackOnlyTheLinesTicked)
{
    // For the repeating ids the function leaves out the invoice, so the first line of each invoice
    // has the id 1.
    const struct
    {
        const char *name;
        std::function<QJsonValue(int invoice, int line)> id;
    } cases[] = {
        {"unique ids", [](int invoice, int line) { return QJsonValue(QStringLiteral("L%1-%2").arg(invoice).arg(line)); }},
        {"ids repeating per invoice", [](int, int line) { return QJsonValue(line); }},
        {"no ids", [](int, int) { return QJsonValue(QJsonValue::Undefined); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        scriptThreeInvoices(m_session.backend(), c.id);
        auto *screen = new TVXInvoiceChoiceViewController();
        screen->setRequestUrl(QStringLiteral("qryInvoiceChoiceData"));
        std::optional<QList<QJsonObject>> chosen;
        screen->setBlock([&](const QList<QJsonObject> &lines) { chosen = lines; });
        showScreen(screen);
        ASSERT_TRUE(waitUntil([&] { return screen->invoices().size() == 3; }));
        // Opens two invoices, so that lines with equal ids, or with none, are loaded side by side
        // when one of them is ticked.
        for (int section : {0, 1}) {
            auto *head = screen->findChild<RQRelatedInvoiceCell *>(QStringLiteral("invoiceHeader%1").arg(section));
            ASSERT_TRUE(head);
            ASSERT_TRUE(tapOnWindow(head));
            ASSERT_TRUE(waitUntil([&] { return screen->tableView()->numberOfRowsInSection(section) == 2; }));
            // Takes the HUD down before the next tap.
            RQProgressHUB::dismiss();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        // The first line of the second invoice, the one that also has a double in the first
        // invoice when the ids repeat.
        auto *line = qobject_cast<RQRelatedInvoiceCell *>(screen->tableView()->cellForRowAtIndexPath({1, 0}));
        ASSERT_TRUE(line);
        ASSERT_TRUE(tapOnWindow(line, QPoint(line->width() / 2, 10)));
        ASSERT_TRUE(waitUntil([&] { return screen->selectedLines().size() == 1; }));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The row is fetched again after the tick, as the cell tapped may have been replaced by a
        // new one.
        auto *ticked = qobject_cast<RQRelatedInvoiceCell *>(screen->tableView()->cellForRowAtIndexPath({1, 0}));
        ASSERT_TRUE(ticked);
        EXPECT_TRUE(ticked->isSelect());
        screen->confirm();
        ASSERT_TRUE(chosen.has_value());
        // With repeating ids a choice matched by id would bring two lines here, one from each open
        // invoice.
        ASSERT_EQ(chosen->size(), 1);
        EXPECT_EQ(chosen->first().value(QLatin1String("goods")).toString(), QStringLiteral("发票2的第1行"));
        // The amount was not edited, so it goes back as it was loaded: 10 * 2 + 1, written as
        // 21.00.
        EXPECT_EQ(chosen->first().value(QLatin1String("detail_originalCurrencySum")).toString(), QStringLiteral("21.00"));
        ASSERT_TRUE(waitUntil([&] { return navigation()->viewControllers().size() == 1; }));
        m_session.backend().clearScriptedReplies();
    }
}

// The amount to claim types on the decimal keypad and never passes the line's balance.
TEST_F(LookupInvoiceChoiceTest, TheAmountTypesOnTheDecimalKeypadWithinTheBalance)
{
    scriptThreeInvoices(m_session.backend(), [](int invoice, int line) { return QJsonValue(QStringLiteral("L%1-%2").arg(invoice).arg(line)); });
    auto *screen = new TVXInvoiceChoiceViewController();
    screen->setRequestUrl(QStringLiteral("qryInvoiceChoiceData"));
    std::optional<QList<QJsonObject>> chosen;
    screen->setBlock([&](const QList<QJsonObject> &lines) { chosen = lines; });
    showScreen(screen);
    ASSERT_TRUE(waitUntil([&] { return screen->invoices().size() == 3; }));
    auto *head = screen->findChild<RQRelatedInvoiceCell *>(QStringLiteral("invoiceHeader1"));
    ASSERT_TRUE(head);
    ASSERT_TRUE(tapOnWindow(head));
    ASSERT_TRUE(waitUntil([&] { return screen->tableView()->numberOfRowsInSection(1) == 2; }));
    RQProgressHUB::dismiss();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto *line = qobject_cast<RQRelatedInvoiceCell *>(screen->tableView()->cellForRowAtIndexPath({1, 0}));
    ASSERT_TRUE(line);
    ASSERT_TRUE(tapOnWindow(line, QPoint(line->width() / 2, 10)));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Fetched anew after the tick, because the amount is typed into this cell's field and it has
    // to be the one on screen.
    line = qobject_cast<RQRelatedInvoiceCell *>(screen->tableView()->cellForRowAtIndexPath({1, 0}));
    ASSERT_TRUE(line && line->isSelect());
    // At the end of the amount, where a thumb puts the cursor to correct it.
    ASSERT_TRUE(tapOnWindow(line->amountField(), QPoint(line->amountField()->width() - 2, line->amountField()->height() / 2)));
    XKeyboardNumberView *keypad = nullptr;
    // The keypad is looked for below all top-level widgets, since it need not belong to the form.
    // Hidden ones are passed over, so the wait ends when one is really on screen.
    ASSERT_TRUE(waitUntil([&] {
        for (QWidget *top : QApplication::topLevelWidgets())
            for (auto *shown : top->findChildren<XKeyboardNumberView *>())
                if (shown->isVisible())
                    keypad = shown;
        return keypad != nullptr;
    }));
    EXPECT_EQ(keypad->keyboardType(), XKeyboardNumberView::KeyboardTypeDecimal);
    // "21.00" has five characters. With the cursor at the end, five deletes empty the field.
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(tapOnWindow(keypad->button(XKeyboardNumberView::kKeyDelete)));
    EXPECT_EQ(line->amountField()->text(), QString());
    // 99 would pass the balance of 21.00, so the field falls back to the balance itself.
    for (const quint64 key : {quint64(9), quint64(9)})
        ASSERT_TRUE(tapOnWindow(keypad->button(key)));
    EXPECT_EQ(line->amountField()->text(), QStringLiteral("21.00")) << "capped at the balance";
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(tapOnWindow(keypad->button(XKeyboardNumberView::kKeyDelete)));
    // 7, the decimal point and 5 give "7.5", which lies below the balance and stays as typed, with
    // no zero added.
    for (const quint64 key : {quint64(7), XKeyboardNumberView::kKeyOther, quint64(5)})
        ASSERT_TRUE(tapOnWindow(keypad->button(key)));
    EXPECT_EQ(line->amountField()->text(), QStringLiteral("7.5"));
    // Done ends the editing before the choice is confirmed.
    ASSERT_TRUE(tapOnWindow(keypad->button(XKeyboardNumberView::kKeyDone)));
    screen->confirm();
    ASSERT_TRUE(chosen.has_value());
    ASSERT_EQ(chosen->size(), 1);
    // The amount goes back as the text that was typed, "7.5" and not "7.50".
    EXPECT_EQ(chosen->first().value(QLatin1String("detail_originalCurrencySum")).toString(), QStringLiteral("7.5"));
}

TEST_F(LookupInvoiceChoiceTest, SearchNarrowsAndClearingBringsEveryInvoiceBack)
{
    auto *screen = new TVXInvoiceChoiceViewController();
    screen->setRequestUrl(QStringLiteral("qryInvoiceChoiceData"));
    showScreen(screen);
    ASSERT_TRUE(waitUntil([&] { return screen->invoices().size() == 24; }));
    // A seller's name taken from a loaded row, so the search is certain to have something to find.
    const QString seller = screen->invoices().at(3).row.value(QLatin1String("seller_name")).toString();
    screen->filterSearchText(seller);
    // Checked first, because the loop below would pass without looking at anything if the list
    // were empty.
    ASSERT_FALSE(screen->shown().isEmpty());
    // shown() holds indexes into invoices(); the search narrows the indexes and leaves the
    // invoices themselves in place.
    for (int index : screen->shown())
        EXPECT_EQ(screen->invoices().at(index).row.value(QLatin1String("seller_name")).toString(), seller);
    screen->filterSearchText(QString());
    EXPECT_EQ(screen->shown().size(), 24);
    // Without a block the screen only shows: headers do not open.
    screen->didClickOpenButton(0);
    EXPECT_FALSE(screen->invoices().first().open);
}

} // namespace

namespace {

// Replaces the clock of the associated-record picker, which is set apart from the option
// chooser's. It is static too, so TearDown has to put it back.
class LookupAssociationTest : public LookupTestFixture
{
protected:
    void SetUp() override
    {
        LookupTestFixture::SetUp();
        // Holds a pointer to this fixture, hence the reset before the base class's TearDown.
        RQAssociationDataViewController::setClock([this] { return m_seconds; });
    }
    void TearDown() override
    {
        RQAssociationDataViewController::setClock({});
        LookupTestFixture::TearDown();
    }
    // Seconds for the picker's filter, moved only by the tests.
    double m_seconds = 1000;
};

// Typing filters the loaded records at most once a second, the first change at once; the end of
// editing filters the whole text (the payee list pages nothing, so nothing is asked).
TEST_F(LookupAssociationTest, TypingFiltersAtMostOnceASecond)
{
    auto *picker = new RQAssociationDataViewController();
    picker->setRequestUrl(QStringLiteral("qryPayeeListApp.ajax"));
    // The column code decides how the picker works. This column does not page, so a search stays
    // within the loaded records.
    picker->setColumnCode(QStringLiteral("payment_receiveName"));
    showScreen(picker);
    ASSERT_TRUE(waitUntil([&] { return !picker->data().isEmpty(); })) << hudText().toStdString();
    // The full count, kept before any filtering, so that a narrowed list can be recognised.
    const qsizetype all = picker->data().size();
    const QString name = picker->data().last().row.value(QLatin1String("label")).toString();
    // The name is typed in two parts, its first character and the rest, so it needs at least two.
    ASSERT_GE(name.size(), 2);
    // True when the list has shrunk and each record left contains the text somewhere in its
    // values, joined with "&" so that two fields do not run into one match.
    const auto matching = [&](const QString &text) {
        return picker->data().size() < all
               && std::all_of(picker->data().cbegin(), picker->data().cend(), [&](const RQAssociationDataViewController::Record &record) {
                      QStringList parts;
                      for (const QJsonValue &value : record.row)
                          parts << RQLookupText::valueText(value);
                      return parts.join(QLatin1Char('&')).contains(text);
                  });
    };
    // Counted after the list has loaded; from here on the number must not change.
    const int asked = m_session.backend().requestCount(QStringLiteral("qryPayeeListApp"));
    auto *search = picker->findChild<QLineEdit *>();
    ASSERT_TRUE(tvx::test::tapAndType(search, name.left(1)));
    ASSERT_TRUE(matching(name.left(1)));
    const qsizetype afterFirst = picker->data().size();
    // Half a second is too soon for another run, so typing the rest of the name leaves the list as
    // it was.
    m_seconds += 0.5;
    ASSERT_TRUE(tvx::test::typeIntoFocus(name.mid(1)));
    EXPECT_EQ(picker->data().size(), afterFirst);
    ASSERT_TRUE(tvx::test::pressKeyInFocus(Qt::Key_Return));
    EXPECT_TRUE(matching(name));
    // Not strictly fewer: the first character alone may already have left just the records with
    // the full name.
    EXPECT_LE(picker->data().size(), afterFirst);
    EXPECT_EQ(m_session.backend().requestCount(QStringLiteral("qryPayeeListApp")), asked);
}

TEST(AssociationAddresses, ActionAndParametersOfAnAjaxUrl)
{
    // The ".ajax" ending is dropped and the part behind "?" is split into parameters.
    const auto plain = RQAssociationDataViewController::detailRequestOf(QStringLiteral("qryLoanBillLines.ajax?billNo=JK1&kind=loan"));
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(plain->first, QStringLiteral("qryLoanBillLines"));
    EXPECT_EQ(plain->second.value(QStringLiteral("billNo")).toString(), QStringLiteral("JK1"));
    EXPECT_EQ(plain->second.value(QStringLiteral("kind")).toString(), QStringLiteral("loan"));
    // Escaped values are read back once: the request road escapes what it sends.
    const auto escaped = RQAssociationDataViewController::detailRequestOf(
        QStringLiteral("qryLoanBillLines.ajax?name=%E5%BC%A0%E4%B8%89&memo=a%26b%3Dc&&rate=5%"));
    ASSERT_TRUE(escaped.has_value());
    EXPECT_EQ(escaped->second.value(QStringLiteral("name")).toString(), QStringLiteral("张三"));
    EXPECT_EQ(escaped->second.value(QStringLiteral("memo")).toString(), QStringLiteral("a&b=c"));
    EXPECT_EQ(escaped->second.value(QStringLiteral("rate")).toString(), QStringLiteral("5%"));
    EXPECT_EQ(escaped->second.size(), 3);
    // A folder in the path is allowed, and without "?" the parameters are simply empty.
    const auto bare = RQAssociationDataViewController::detailRequestOf(QStringLiteral("loan/lines.ajax"));
    ASSERT_TRUE(bare.has_value());
    EXPECT_TRUE(bare->second.isEmpty());
    // Refused are another host, a path that climbs upwards, and an address starting with "//",
    // which also names a host.
    for (const char *refused : {"https://elsewhere.example/lines.ajax?a=1", "../lines.ajax", "//host/lines.ajax"})
        EXPECT_FALSE(RQAssociationDataViewController::detailRequestOf(QString::fromLatin1(refused)).has_value()) << refused;
}

TEST_F(LookupAssociationTest, RecordsOpenOnceAndALoanLineComesBackLabelled)
{
    auto *picker = new RQAssociationDataViewController();
    picker->setRequestUrl(QStringLiteral("qryLoanBillSelection.ajax"));
    picker->setColumnCode(QStringLiteral("rever_jkBillNo"));
    std::optional<QJsonObject> chosen;
    picker->setBlock([&](const QJsonObject &row) { chosen = row; });
    showScreen(picker);
    ASSERT_TRUE(waitUntil([&] { return picker->data().size() == 36; }));
    // The first opening loads the record's lines, so it is waited for. Closing and opening again
    // needs no wait.
    picker->didClickOpenButton(1);
    ASSERT_TRUE(waitUntil([&] { return picker->data().at(1).open; }));
    picker->didClickOpenButton(1);
    EXPECT_FALSE(picker->data().at(1).open);
    picker->didClickOpenButton(1);
    EXPECT_TRUE(picker->data().at(1).open);
    // Opened twice, asked once: the lines are kept while the record is closed.
    EXPECT_EQ(m_session.backend().requestCount(QStringLiteral("qryLoanBillLines")), 1);
    // The parameter comes out of the record's address and is sent as a field of its own.
    EXPECT_EQ(m_session.backend().lastRequest(QStringLiteral("qryLoanBillLines")).field(QStringLiteral("kind")), QStringLiteral("loan"));
    const QString billNo = picker->data().at(1).row.value(QLatin1String("main_billNo")).toString();
    picker->pickLine(1, 0);
    ASSERT_TRUE(chosen.has_value());
    // A loan line is given back with "label" and "value" added, both set to the bill number of the
    // record it belongs to.
    EXPECT_EQ(chosen->value(QLatin1String("label")).toString(), billNo);
    EXPECT_EQ(chosen->value(QLatin1String("value")).toString(), billNo);
    ASSERT_TRUE(waitUntil([&] { return navigation()->viewControllers().size() == 1; }));
}

// Only the applicant, businessman and invoice-line columns page; they ask ten rows at a time.
TEST_F(LookupAssociationTest, OnlyThePagedColumnsSendPages)
{
    for (const char *code : {"main_reqUser", "standard_businesser", "detail_invoice_detail_id", "rever_dzBillNo"}) {
        auto *picker = new RQAssociationDataViewController();
        picker->setRequestUrl(QStringLiteral("qryReqUserSelection.ajax"));
        picker->setColumnCode(QString::fromLatin1(code));
        showScreen(picker);
        ASSERT_TRUE(waitUntil([&] { return !picker->data().isEmpty(); })) << code;
        // Compared as a QByteArray, which looks at the characters; two plain char pointers would
        // only compare addresses.
        const bool paged = QByteArray(code) != "rever_dzBillNo";
        const DemoRequestRecord asked = m_session.backend().lastRequest(QStringLiteral("qryReqUserSelection"));
        EXPECT_EQ(asked.hasField(QStringLiteral("pageNum")), paged) << code;
        EXPECT_EQ(asked.field(QStringLiteral("pageSize")), paged ? QStringLiteral("10") : QString()) << code;
        EXPECT_EQ(picker->hasMorePages().toBool(), paged) << code;
        // Without paging there is no footer, so dragging the list past its end cannot ask for
        // more.
        EXPECT_EQ(picker->tableView()->refreshFooter() != nullptr, paged) << code;
    }
}

// The applicant column against the demo back end's 260 employees: each page replaces the one
// shown, a page that fails leaves the list and is asked again by the next load-more, a finished
// search asks the server from page 1 with the text as "main_reqUser".
TEST_F(LookupAssociationTest, ApplicantsPageOneAtATimeAndSearchOnTheServer)
{
    auto *picker = new RQAssociationDataViewController();
    picker->setTitle(QStringLiteral("申请人"));
    picker->setRequestUrl(QStringLiteral("qryReqUserSelection.ajax"));
    picker->setColumnCode(QStringLiteral("main_reqUser"));
    std::optional<QJsonObject> chosen;
    picker->setBlock([&](const QJsonObject &row) { chosen = row; });
    showScreen(picker);
    ASSERT_TRUE(waitUntil([&] { return picker->data().size() == 10; }));
    EXPECT_EQ(picker->head().size(), 3);
    // Reads the list as it stands at the moment of the call, so the same function serves before
    // and after each page.
    auto label = [&](int section) { return picker->data().at(section).row.value(QLatin1String("label")).toString(); };
    const QString firstOfPageOne = label(0);

    // Load more, as the footer does when the list is dragged past its end: page 2 in place of page 1.
    picker->beginRefreshing(BaseTableViewController::RefreshFooter);
    // Pages are equally long, so the size proves nothing by itself. The wait asks for the page
    // number in the request, the end of the refresh and another first row.
    ASSERT_TRUE(waitUntil([&] {
        return m_session.backend().lastRequest(QStringLiteral("qryReqUserSelection")).field(QStringLiteral("pageNum")) == QStringLiteral("2")
               && !picker->isRefreshing() && picker->data().size() == 10 && label(0) != firstOfPageOne;
    }));
    const QString firstOfPageTwo = label(0);

    // A failed page keeps page 2 on screen and asks page 3 again next time.
    m_session.backend().injectFault(QStringLiteral("qryReqUserSelection"), DemoFault::httpError(), 1);
    picker->beginRefreshing(BaseTableViewController::RefreshFooter);
    ASSERT_TRUE(waitUntil([&] { return !hudText().isEmpty() && !picker->isRefreshing(); }));
    EXPECT_EQ(label(0), firstOfPageTwo);
    // pageNum is the last page that arrived, not the last one asked for. That is why the next
    // attempt asks for 3 and not 4.
    EXPECT_EQ(picker->pageNum(), 2);
    // Clears the failure text left by the page that did not load.
    RQProgressHUB::dismiss();
    picker->beginRefreshing(BaseTableViewController::RefreshFooter);
    ASSERT_TRUE(waitUntil([&] { return !picker->isRefreshing() && label(0) != firstOfPageTwo; }));
    EXPECT_EQ(m_session.backend().lastRequest(QStringLiteral("qryReqUserSelection")).field(QStringLiteral("pageNum")), QStringLiteral("3"));
    EXPECT_EQ(picker->data().size(), 10);

    // A search finished with Return asks the server from page 1 ("秀" is in 15 of the names).
    const QString part = QStringLiteral("秀");
    auto *search = picker->findChild<QLineEdit *>();
    ASSERT_TRUE(search);
    const int before = m_session.backend().requestCount(QStringLiteral("qryReqUserSelection"));
    ASSERT_TRUE(tvx::test::tapAndType(search, part));
    ASSERT_TRUE(tvx::test::pressKeyInFocus(Qt::Key_Return));
    // Exactly one request more: typing asks nothing, the end of the editing does.
    ASSERT_TRUE(waitUntil([&] { return m_session.backend().requestCount(QStringLiteral("qryReqUserSelection")) == before + 1; }));
    const DemoRequestRecord searched = m_session.backend().lastRequest(QStringLiteral("qryReqUserSelection"));
    EXPECT_EQ(searched.field(QStringLiteral("main_reqUser")), part);
    EXPECT_EQ(searched.field(QStringLiteral("pageNum")), QStringLiteral("1"));
    // The page number starts over with the search; otherwise the next load would go on counting
    // from page 3.
    EXPECT_EQ(picker->pageNum(), 1);
    ASSERT_TRUE(waitUntil([&] { return picker->data().size() == 10 && label(0).contains(part); }));

    // The search pages on with its text: the other five matches replace the first ten.
    picker->beginRefreshing(BaseTableViewController::RefreshFooter);
    // 15 matches at ten a page leave five for page 2, and they stand alone because a page replaces
    // the one before.
    ASSERT_TRUE(waitUntil([&] { return picker->data().size() == 5 && !picker->isRefreshing(); }));
    for (int i = 0; i < picker->data().size(); ++i)
        EXPECT_TRUE(label(i).contains(part)) << label(i).toStdString();
    EXPECT_EQ(m_session.backend().lastRequest(QStringLiteral("qryReqUserSelection")).field(QStringLiteral("main_reqUser")), part);

    // An applicant is a record without lines: tapping it hands it back and closes the picker.
    const QJsonObject first = picker->data().first().row;
    picker->didClickOpenButton(0);
    ASSERT_TRUE(chosen.has_value());
    // The row comes back as the server sent it, with nothing added, unlike a loan line.
    EXPECT_EQ(*chosen, first);
    ASSERT_TRUE(waitUntil([&] { return navigation()->viewControllers().size() == 1; }));
}

TEST_F(LookupAssociationTest, ThePayeeListNamesEachPayeesBankCard)
{
    auto *picker = new RQAssociationDataViewController();
    picker->setRequestUrl(QStringLiteral("qryPayeeListApp.ajax"));
    picker->setColumnCode(QStringLiteral("payment_receiveName"));
    std::optional<QJsonObject> chosen;
    picker->setBlock([&](const QJsonObject &row) { chosen = row; });
    showScreen(picker);
    ASSERT_TRUE(waitUntil([&] { return !picker->data().isEmpty(); })) << hudText().toStdString();
    // Collected over the whole list, since a single record cannot show that both kinds of payee
    // are there.
    QStringList kinds;
    for (const RQAssociationDataViewController::Record &record : picker->data()) {
        EXPECT_FALSE(record.row.value(QLatin1String("label")).toString().isEmpty());
        EXPECT_FALSE(record.row.value(QLatin1String("value")).toString().isEmpty());
        // Twelve characters are the least an account number may have here.
        EXPECT_GE(record.row.value(QLatin1String("payment_bankaccountid")).toString().size(), 12);
        EXPECT_FALSE(record.row.value(QLatin1String("payment_bankName")).toString().isEmpty());
        kinds << record.row.value(QLatin1String("payeeKind")).toString();
    }
    EXPECT_TRUE(kinds.contains(QStringLiteral("员工")));
    EXPECT_TRUE(kinds.contains(QStringLiteral("供应商")));
    EXPECT_FALSE(picker->head().isEmpty());
    // A payee is a record without lines: opening it picks it.
    const QJsonObject last = picker->data().last().row;
    // didClickOpenButton takes an int, while the size is a qsizetype, hence the cast. The last
    // record is at size - 1.
    picker->didClickOpenButton(int(picker->data().size()) - 1);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, last);
}

TEST_F(LookupAssociationTest, AFailedListSaysWhyInTheHud)
{
    // Every list a bill field opens: records, options and invoices.
    const std::function<BaseTableViewController *(const QString &)> screens[] = {
        [](const QString &url) {
            auto *screen = new RQAssociationDataViewController();
            screen->setRequestUrl(url);
            screen->setColumnCode(QStringLiteral("payment_receiveName"));
            return screen;
        },
        [](const QString &url) {
            auto *screen = new RQBillDataChooseController();
            screen->setRequestUrl(url);
            screen->setCOL_CODE(QStringLiteral("detail_expenseType"));
            return screen;
        },
        [](const QString &url) {
            auto *screen = new TVXInvoiceChoiceViewController();
            screen->setRequestUrl(url);
            return screen;
        },
    };
    // The action to ask, the reply to script and the text the HUD must show. An empty reply means
    // that nothing is scripted.
    struct Case
    {
        const char *action;
        QJsonObject reply;
        const char *shown;
    };
    const Case cases[] = {
        {"qryPayeeListApp", DemoEnvelope::failure(QStringLiteral("AP4004"), QStringLiteral("演示服务器不支持接口 qryPayeeListApp")),
         "演示服务器不支持接口 qryPayeeListApp"},
        {"qryExpenseTypeApp", DemoEnvelope::failure(QStringLiteral("AP4000"), QStringLiteral("费用类型查询失败")), "费用类型查询失败"},
        // An address that is not one of our gateway's actions is never asked.
        {"../payees", QJsonObject(), "请求服务器失败, 请重试"},
    };
    for (const auto &make : screens) {
        for (const Case &c : cases) {
            // The refused address needs no reply, as it never gets as far as the back end.
            if (!c.reply.isEmpty())
                m_session.backend().scriptReply(QString::fromLatin1(c.action), c.reply, 1);
            BaseTableViewController *screen = make(QString::fromLatin1(c.action));
            // The class name and the action together tell which of the nine runs has failed.
            const std::string name = screen->metaObject()->className() + std::string(" ") + c.action;
            showScreen(screen);
            RQWarningView *warning = nullptr;
            // The view is read again on each round, because it may be created only after the first
            // look.
            ASSERT_TRUE(waitUntil([&] {
                warning = screen->warningView();
                return warning && warning->currentLoadingState() != RQWarningView::Loading && warning->currentLoadingState() != 0;
            })) << name;
            // The HUD says why; the refusal (code -1) leaves the list its no-data picture.
            EXPECT_EQ(hudText(), QString::fromUtf8(c.shown)) << name;
            EXPECT_EQ(warning->currentLoadingState(), RQWarningView::NoData) << name;
            // Closed without animation, so the next screen starts from a clean stack. The HUD is
            // taken down too, or its old text could be taken for the next screen's.
            navigation()->popViewControllerAnimated(false);
            RQProgressHUB::dismiss();
            m_session.backend().clearScriptedReplies();
        }
    }
}

} // namespace

namespace {

class LookupChooserOrderTest : public LookupTestFixture
{
};

TEST_F(LookupChooserOrderTest, AnOlderPageArrivingLateIsNotShown)
{
    // Only the first page is held back; the second request is answered at once and so overtakes
    // it.
    m_session.backend().injectFault(QStringLiteral("qryWfTaskAllEmp"), DemoFault::delay(150), 1);
    auto *chooser = new RQBillDataChooseController();
    chooser->setRequestUrl(QStringLiteral("qryWfTaskAllEmp"));
    chooser->setMultiSelect(true);
    chooser->setHasMorePages(true);
    showScreen(chooser);
    // The first request has to be at the back end before the second is sent, otherwise the delay
    // might fall on the wrong one.
    ASSERT_TRUE(waitUntil([&] { return m_session.backend().requestCount(QStringLiteral("qryWfTaskAllEmp")) == 1; }));
    // The next page is asked while the first is still on its way and answers first.
    chooser->refreshViewBeginRefreshingAction(BaseTableViewController::RefreshFooter);
    // Waits until no request is left running. By then the late first page has arrived too and has
    // had its chance to overwrite the list.
    ASSERT_TRUE(waitUntil([&] { return RQHTTPManager::shareManager()->operations().isEmpty(); }));
    ASSERT_EQ(chooser->dataSource().size(), 15);
    // With 15 people to a page, E00016 is the first of page 2, so the late page 1 was dropped.
    EXPECT_EQ(chooser->dataSource().at(0).toObject().value(QLatin1String("id")).toString(), QStringLiteral("E00016"));
}

} // namespace

namespace {

class LookupSpinnerTest : public LookupTestFixture
{
};

// A list being loaded shows the spinner without text, gone with the reply: the associated-data
// picker, the invoice chooser and a payee tab of the template bill.
TEST_F(LookupSpinnerTest, ListsShowTheSpinnerUntilTheirReplyComes)
{
    // Each case has its own way to build the screen and to tell whether its list has arrived, as
    // the three share no data source.
    const struct {
        const char *action;
        std::function<BaseViewController *()> make;
        std::function<bool(BaseViewController *)> loaded;
    } cases[] = {
        {"qryPayeeListApp",
         [] {
             auto *picker = new RQAssociationDataViewController();
             picker->setRequestUrl(QStringLiteral("qryPayeeListApp.ajax"));
             picker->setColumnCode(QStringLiteral("payment_receiveName"));
             return picker;
         },
         [](BaseViewController *screen) { return !static_cast<RQAssociationDataViewController *>(screen)->data().isEmpty(); }},
        {"qryInvoiceChoiceData",
         [] {
             auto *chooser = new TVXInvoiceChoiceViewController();
             chooser->setRequestUrl(QStringLiteral("qryInvoiceChoiceData"));
             return chooser;
         },
         [](BaseViewController *screen) { return !static_cast<TVXInvoiceChoiceViewController *>(screen)->invoices().isEmpty(); }},
        {"qryPayerEmpList",
         [] {
             // Builds a screen with several tabs; the list looked at is the one in its first tab.
             return RQSearchPayerViewControllerNew::segmentPayerWithType(1, QStringLiteral("qryPaymentInfoReceiveType.ajax"), {}, {});
         },
         [](BaseViewController *screen) {
             // The tab's data source may not exist before the reply, so both the tab and the
             // source are checked before the list is read.
             auto *tab = qobject_cast<RQSearchPayerViewControllerNew *>(static_cast<SegmentViewController *>(screen)->viewControllers().at(0));
             return tab && tab->dataSource() && !tab->dataSource()->dataList.isEmpty();
         }},
    };
    for (const auto &c : cases) {
        const QString action = QString::fromLatin1(c.action);
        // The list's answer is held back long enough to be seen waiting for.
        m_session.backend().injectFault(action, DemoFault::delay(3000), 1);
        BaseViewController *screen = c.make();
        showScreen(screen);
        // Also ends if the list is already there, so that the next line reports it instead of the
        // wait running out.
        ASSERT_TRUE(waitUntil([&] { return m_session.backend().requestCount(action) == 1 || c.loaded(screen); })) << c.action;
        ASSERT_FALSE(c.loaded(screen)) << c.action;
        ASSERT_TRUE(RQProgressHUB::hudView()) << c.action;
        EXPECT_TRUE(RQProgressHUB::isVisible()) << c.action;
        EXPECT_EQ(RQProgressHUB::hudView()->mode(), RQHUDView::Spinner) << c.action;
        // The spinner stands alone: visible, but with no text.
        EXPECT_EQ(hudText(), QString()) << c.action;
        // The reply is held back by 3000, so this wait gets a limit of 10000 in place of the usual
        // one.
        ASSERT_TRUE(waitUntil([&] { return c.loaded(screen); }, 10000)) << c.action;
        EXPECT_FALSE(RQProgressHUB::isVisible()) << c.action;
        // Leaves no fault behind for the next screen.
        m_session.backend().clearFaults();
    }
}

} // namespace
