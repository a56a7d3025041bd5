/*
 * Drives the two versions of the fast car form through taps and typing in a real window, and
 * checks what the rows show against what the form's entity holds. The fixture registers the
 * screens and signs in the demo user, then each test opens the first form by name; the second form
 * is reached through the first one's right bar button. Pickers and contact screens are pushed on
 * the shared navigation, so a test waits for the top screen to change before it goes on. Where a
 * confirm must send nothing, the demo backend's request count is compared before and after the
 * tap.
 */
#include "BaiduMapManager.h"
#include "BaseNavigationController.h"
#include "BottomButtonView.h"
#include "CarOrderScreens.h"
#include "DDOrderInformationController.h"
#include "DemoBackend.h"
#include "DemoScreenTest.h"
#include "PlaceholderTextView.h"
#include "QrnSelectDatePicker.h"
#include "QrnSelectPickerView.h"
#include "RQAddressBook.h"
#include "RQBaseButton.h"
#include "RQButton.h"
#include "RQCarAddressViewController.h"
#include "RQDDCarCell.h"
#include "RQDDCarFootCell.h"
#include "RQDDCarViewController.h"
#include "ScreenStandIns.h"
#include "RQFastCarFootCell.h"
#include "RQClock.h"
#include "RQDDContactController.h"
#include "RQDDPhoneCell.h"
#include "RQFastCarCell.h"
#include "RQFastCarViewController.h"
#include "RQFastContactViewController.h"
#include "RQGeocodeProvider.h"
#include "RQLoadContactController.h"
#include "RQNavigationItem.h"
#include "RQLocationSetting.h"
#include "RQPhoneContactCell.h"
#include "RQScreenRegistry.h"
#include "RQTableView.h"
#include "RQTextField.h"
#include "TestGeometry.h"
#include "TestReset.h"
#include "TestSupport.h"
#include "UserInfo.h"
#include "BookingTestScreens.h"

#include <QAbstractButton>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using tvx::test::tapOnWindow;
using tvx::test::waitUntil;

namespace {

// A namespace-scope object, so the hook is registered during static initialisation, before a test
// runs. Both calls go to static members, whose state would otherwise pass from one test to the
// next.
const tvx::test::ResetHookRegistration mapReset([] {
    BaiduMapManager::resetShare();
    RQCarAddressViewController::setCheckDelayMs(8000);
});

// One number is written with spaces and the other with hyphens; the tests expect both back as
// eleven plain digits.
const char kAddressBookCards[] =
    "BEGIN:VCARD\nVERSION:3.0\nFN:李娜\nN:李;娜;;;\nTEL;TYPE=CELL:139 1234 5678\nEND:VCARD\n"
    "BEGIN:VCARD\nVERSION:3.0\nFN:王芳\nN:王;芳;;;\nTEL;TYPE=CELL:186-1122-3344\nEND:VCARD\n";

// The located city and the places around the device, as told.
class ScriptedGeocoder : public RQGeocodeProvider
{
public:
    // The city and address are the same for whatever coordinate is asked; only the location echoes
    // the question. The completion runs from the event loop, after this call has returned, and the
    // answer is captured by value because the local is gone by then.
    void reverseGeocode(const RQGeoCoordinate &coordinate, Completion completion) override
    {
        RQReverseGeoCodeResult answer;
        answer.location = coordinate;
        answer.addressDetail.city = QStringLiteral("上海市");
        answer.address = QStringLiteral("上海市黄浦区中山东一路");
        answer.poiList = nearby;
        QTimer::singleShot(0, [completion, answer] { completion(answer, 0); });
    }
    void geocode(const QString &address, GeoCodeCompletion completion) override
    {
        // A fixed point for whatever address is asked, with code 0.
        GeoCodeResult answer{RQGeoCoordinate(31.2304, 121.4737), address};
        QTimer::singleShot(0, [completion, answer] { completion(answer, 0); });
    }
    bool poiSearch(const PoiSearch &, PoiCompletion completion) override
    {
        // A copy, so a later change to nearby does not alter an answer already on its way. An
        // empty list is reported through kNotFoundCode in the completion; the return value is true
        // either way.
        const QList<MapPoi> answer = nearby;
        QTimer::singleShot(0, [completion, answer] { completion(answer, answer.isEmpty() ? kNotFoundCode : 0); });
        return true;
    }

    QList<MapPoi> nearby;
};

// The name doubles as the address, and the city is the one ScriptedGeocoder reports for the
// device, so the places and the located city agree.
MapPoi place(const QString &name, double latitude, double longitude)
{
    MapPoi poi;
    poi.name = name;
    poi.address = name;
    poi.city = QStringLiteral("上海市");
    poi.pt = RQGeoCoordinate(latitude, longitude);
    return poi;
}

// "快车叫车", opened by its name, signed in as the demo employee.
class FastCarFormTest : public tvx::test::DemoScreenTest
{
protected:
    void SetUp() override
    {
        // The base goes first here and last in TearDown, so the screens are registered and
        // unregistered while the base's set-up stands. The sign-in has to come before a form
        // opens, as the form's first rows show the user's name.
        DemoScreenTest::SetUp();
        tvx::test::registerBookingChoosers();
        CarOrderScreens::registerScreens();
        m_session.signIn(QStringLiteral("demo"));
    }
    void TearDown() override
    {
        CarOrderScreens::unregisterScreens();
        DemoScreenTest::TearDown();
    }
    // Makes the form through the registry, by name and without arguments. A missing screen or one
    // of another class gives null and is not shown, which is why callers assert the result before
    // using it.
    RQDDCarViewController *openForm()
    {
        BaseViewController *screen = RQScreenRegistry::makeScreen(QString::fromLatin1(CarOrderScreens::kFastCar), {});
        auto *form = qobject_cast<RQDDCarViewController *>(screen);
        if (form)
            show(form);
        return form;
    }
    // Finds the button by its title anywhere below the bottom view, so it works for both forms.
    // Null when there is no bottom view or no button with that title.
    static QAbstractButton *confirmButton(BaseTableViewController *form)
    {
        if (!form->bottomView())
            return nullptr;
        for (QAbstractButton *button : form->bottomView()->findChildren<QAbstractButton *>()) {
            if (auto *base = qobject_cast<RQBaseButton *>(button); base && base->currentTitle() == QStringLiteral("确定"))
                return button;
        }
        return nullptr;
    }
    BaseTableViewCell *row(RQDDCarViewController *form, int index)
    {
        return form->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(index, 0));
    }
    // Reads the label on the screen, whereas the form's rowContent() gives the text meant for it.
    // The two forms use different cell classes, so both are tried; "<no row>" keeps a missing cell
    // apart from a row with empty content.
    QString shownContent(RQDDCarViewController *form, int index)
    {
        if (auto *cell = qobject_cast<RQDDCarCell *>(row(form, index)))
            return cell->contentLabel()->text();
        if (auto *cell = qobject_cast<RQFastCarCell *>(row(form, index)))
            return cell->contentLabel()->text();
        return QStringLiteral("<no row>");
    }
    template<class Screen>
    Screen *waitForTop()
    {
        Screen *screen = nullptr;
        // The cast also accepts subclasses, so waiting for a base class can be satisfied by a
        // derived screen. On a timeout the last cast was null, and null is returned.
        waitUntil([&] { return (screen = qobject_cast<Screen *>(m_navigation->topViewController())) != nullptr; });
        return screen;
    }
    // The contact form opened from the passenger row.
    RQDDContactController *openContactForm(RQDDCarViewController *form)
    {
        // Works from either form: the second one opens a subclass of this contact screen. The
        // screen can be on top before its rows are laid out, so the cells are waited for as well,
        // since the tests tap and read them next.
        if (!tapOnWindow(row(form, RQDDCarViewController::Passenger)))
            return nullptr;
        RQDDContactController *contact = waitForTop<RQDDContactController>();
        if (contact)
            waitUntil([&] { return contact->nameCell() && contact->phoneCell() && contact->nameCell()->isVisible(); });
        return contact;
    }
    // The address book with the two people of the cards.
    void installAddressBook()
    {
        // Written into the test profile directory and truncated, so a file left by an earlier test
        // does not add people.
        const QString path = tvx::test::profileDir() + QStringLiteral("/fast-car-contacts.vcf");
        QFile file(path);
        // ASSERT_TRUE compiles only in a function returning void, and a failure leaves this
        // helper, not the calling test.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(kAddressBookCards);
        // Closing flushes the cards to disk before the address book is given the path.
        file.close();
        RQAddressBook::setFilePath(path);
        RQAddressBook::setAuthorizationStatus(RQAddressBook::Authorized);
    }
};

TEST_F(FastCarFormTest, OpensWithTheUserLeavingNowAndItsConfirmSendsNothing)
{
    RQDDCarViewController *form = openForm();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->title(), "快车叫车");
    const QString name = UserInfo::userInfo()->name;
    ASSERT_FALSE(name.isEmpty());
    // Applicant and passenger both start as the signed-in user. The place rows hold prompts rather
    // than addresses, and the remark row is 100 high where the others are 50.
    const struct {
        int row;
        const char *title;
        QString content;
        double height;
    } rows[] = {
        {0, "申请人", name, 50},
        {1, "乘车人", name, 50},
        {2, "时间", QStringLiteral("即刻出发"), 50},
        {3, "出发地", QStringLiteral("选择出发地点"), 50},
        {4, "目的地", QStringLiteral("选择目的地点"), 50},
        {5, "预估价格", QStringLiteral("¥20"), 50},
        {6, "备注", QString(), 100},
    };
    for (const auto &expected : rows) {
        SCOPED_TRACE(expected.row);
        EXPECT_EQ(RQDDCarViewController::rowTitle(expected.row), QString::fromUtf8(expected.title));
        EXPECT_EQ(form->rowContent(expected.row), expected.content);
        EXPECT_EQ(form->tableViewHeightForRowAtIndexPath(form->tableView(), RQIndexPath{0, expected.row}), expected.height);
        // The remark row is an RQDDCarFootCell with an editor, read through remarkCell() and not
        // through shownContent().
        if (expected.row != RQDDCarViewController::kRemarkRow) {
            EXPECT_EQ(shownContent(form, expected.row), expected.content);
        }
    }
    EXPECT_EQ(form->entity().passengerPhone, UserInfo::userInfo()->empMobileNo);
    screenshot(QStringLiteral("fast-car-form.png"));

    // The applicant's row opens nothing.
    ASSERT_TRUE(tapOnWindow(row(form, RQDDCarViewController::Proposer)));
    // Nothing is expected to happen, so there is no condition to wait for; the event loop runs for
    // 300 ms to give a wrongly opened screen time to appear.
    QTest::qWait(300);
    EXPECT_EQ(m_navigation->topViewController(), form);

    // Snapshot of the row contents plus the phone and memo, which the check after the confirm
    // compares as one list. The deduced return type is a plain QStringList, so the caller gets a
    // copy and not a reference to the local.
    const auto shown = [&] {
        QStringList contents;
        for (int index = 0; index < RQDDCarViewController::kRowCount; ++index)
            contents << form->rowContent(index);
        return contents << form->entity().passengerPhone << form->entity().memo;
    };
    const QStringList before = shown();
    // Taken after the form has opened, so requests made while opening do not count against the
    // tap.
    const int requests = m_session.backend().requestCount();
    QAbstractButton *confirm = confirmButton(form);
    ASSERT_TRUE(confirm);
    ASSERT_TRUE(tapOnWindow(confirm));
    QTest::qWait(300);
    EXPECT_EQ(m_session.backend().requestCount(), requests);
    EXPECT_EQ(m_navigation->topViewController(), form);
    EXPECT_EQ(shown(), before);
}

TEST_F(FastCarFormTest, TheRemarkCountsTypedTextAndTurnsRedPastItsLimit)
{
    RQDDCarViewController *form = openForm();
    ASSERT_TRUE(form);
    ASSERT_TRUE(waitUntil([&] { return form->remarkCell() != nullptr; }));
    RQDDCarFootCell *remark = form->remarkCell();
    EXPECT_EQ(remark->textView()->placeholder(), "请填写出差事由");
    EXPECT_EQ(remark->textCountLabel()->text(), "0/100");
    // The limit itself is still allowed: 100 of 100 stays normal and 101 turns red. Nothing is cut
    // off, as the memo is expected to hold all 101 characters.
    const struct {
        int length;
        const char *count;
        bool red;
    } cases[] = {{100, "100/100", false}, {101, "101/100", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.length);
        // Without clearing, the second case would type onto the first and count 100 + 101 = 201.
        remark->setText(QString());
        // The tap gives the editor the focus that typeIntoFocus() types into.
        ASSERT_TRUE(tapOnWindow(remark->textView()));
        ASSERT_TRUE(tvx::test::typeIntoFocus(QString(c.length, QChar(u'差'))));
        EXPECT_EQ(remark->textCountLabel()->text(), QString::fromUtf8(c.count));
        EXPECT_EQ(remark->textCountLabel()->palette().color(QPalette::WindowText) == QColor(Qt::red), c.red);
        EXPECT_EQ(form->entity().memo.size(), c.length);
    }
}

// A reload makes the remark row anew from the kept text: each line starts where it did while
// typing, its first letter whole.
TEST_F(FastCarFormTest, TheRemarkKeepsItsPlaceWhenTheFormReloads)
{
    RQDDCarViewController *form = openForm();
    ASSERT_TRUE(form);
    ASSERT_TRUE(waitUntil([&] { return form->remarkCell() != nullptr; }));
    ASSERT_TRUE(tapOnWindow(form->remarkCell()->textView()));
    ASSERT_TRUE(tvx::test::typeIntoFocus(QString(101, QChar(u'差'))));
    // Gives the x position of each wrapped line's start, in the form's coordinates. The cell is
    // fetched on each call because the reload replaces it, and a list of numbers outlives the old
    // editor.
    const auto lineStarts = [&] {
        PlaceholderTextView *view = form->remarkCell()->textView();
        QList<int> starts;
        for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
            for (int line = 0; line < block.layout()->lineCount(); ++line) {
                QTextCursor at(block);
                // A line's textStart() counts from its block, while the cursor wants a position in
                // the whole document, hence the block's own position is added.
                at.setPosition(block.position() + block.layout()->lineAt(line).textStart());
                // cursorRect() is relative to the viewport and moves with its scrolling, so an
                // editor scrolled sideways would give other numbers than before the reload.
                starts << view->viewport()->mapTo(form, view->cursorRect(at).topLeft()).x();
            }
        }
        return starts;
    };
    const QList<int> typed = lineStarts();
    // The 101 characters have to wrap, or the comparison would cover the first line alone.
    ASSERT_GT(typed.size(), 1);
    // A chosen time reloads the form.
    QPointer<RQDDCarFootCell> typedRow = form->remarkCell();
    ASSERT_TRUE(tapOnWindow(row(form, RQDDCarViewController::Time)));
    QrnSelectDatePicker *picker = nullptr;
    // The picker is found among all widgets by its object name. Being visible is not enough: the
    // button's bottom right corner must lie inside the window, or the tap could land while the
    // picker is still partly below the edge.
    ASSERT_TRUE(waitUntil([&] {
        for (QWidget *widget : QApplication::allWidgets())
            if (widget->objectName() == QStringLiteral("fastCarTimePicker") && widget->isVisible())
                picker = qobject_cast<QrnSelectDatePicker *>(widget);
        if (!picker || !picker->pickerView()->confirmBtn()->isVisible())
            return false;
        QPushButton *button = picker->pickerView()->confirmBtn();
        return button->window()->rect().contains(button->mapTo(button->window(), button->rect().bottomRight()));
    }));
    ASSERT_TRUE(tapOnWindow(picker->pickerView()->confirmBtn()));
    // Waits for a different cell that exists and is visible; right after the old row goes,
    // remarkCell() may still be null.
    ASSERT_TRUE(waitUntil([&] { return form->remarkCell() != typedRow && form->remarkCell() && form->remarkCell()->isVisible(); }));
    EXPECT_EQ(form->remarkCell()->textView()->text().size(), 101);
    // A sideways scroll would cut the first letters of the lines; the line starts checked next
    // would shift with it.
    EXPECT_EQ(form->remarkCell()->textView()->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(lineStarts(), typed);
}

// The second form's remark row only writes its changes to the log: no count, no memo.
TEST_F(FastCarFormTest, TheSecondFormsRemarkKeepsNoCountAndNoMemo)
{
    RQDDCarViewController *form = openForm();
    ASSERT_TRUE(form);
    ASSERT_TRUE(tapOnWindow(form->rightBarButton()));
    RQFastCarViewController *second = waitForTop<RQFastCarViewController>();
    ASSERT_TRUE(second);
    // remarkCell() is typed as the first form's cell, so the cast shows that the second form put
    // its own subclass there.
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<RQFastCarFootCell *>(second->remarkCell()) != nullptr; }));
    RQDDCarFootCell *remark = second->remarkCell();
    ASSERT_TRUE(tapOnWindow(remark->textView()));
    ASSERT_TRUE(tvx::test::typeIntoFocus(QStringLiteral("拜访客户")));
    // The text does arrive in the editor, so the unchanged count and empty memo are not just the
    // result of failed typing.
    EXPECT_EQ(remark->textView()->text(), QStringLiteral("拜访客户"));
    EXPECT_EQ(remark->textCountLabel()->text(), "0/100");
    EXPECT_TRUE(second->entity().memo.isEmpty());
}

TEST_F(FastCarFormTest, TheTimeRowTakesTheChosenTimeAsMonthDayHourMinute)
{
    RQDDCarViewController *form = openForm();
    ASSERT_TRUE(form);
    // The clock is read on both sides of the tap because the exact opening moment is not known. If
    // the tap falls between 10:00:00 and 10:00:01, the earliest time must lie between 11:00:00 and
    // 11:00:01.
    const QDateTime before = RQClock::now();
    ASSERT_TRUE(tapOnWindow(row(form, RQDDCarViewController::Time)));
    const QDateTime after = RQClock::now();
    QrnSelectDatePicker *picker = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (QWidget *widget : QApplication::allWidgets())
            if (widget->objectName() == QStringLiteral("fastCarTimePicker") && widget->isVisible())
                picker = qobject_cast<QrnSelectDatePicker *>(widget);
        if (!picker || !picker->pickerView()->confirmBtn()->isVisible())
            return false;
        // Risen into its place at the bottom of the window.
        QPushButton *button = picker->pickerView()->confirmBtn();
        return button->window()->rect().contains(button->mapTo(button->window(), button->rect().bottomRight()));
    }));
    // It starts at, and goes no earlier than, an hour after it opened.
    EXPECT_GE(picker->minSelectDate(), before.addSecs(3600));
    EXPECT_LE(picker->minSelectDate(), after.addSecs(3600));
    EXPECT_EQ(picker->selectDate(), picker->minSelectDate());
    // Read before the confirm, while the picker is still open. 5 March, 9:07 in the morning,
    // becomes "03-05 09:07", without a year.
    const QString expected = picker->dateToConfirm().toString(QStringLiteral("MM-dd HH:mm"));
    ASSERT_TRUE(tapOnWindow(picker->pickerView()->confirmBtn()));
    // The entity leaves its default text first; the row on the screen is waited for separately at
    // the end.
    ASSERT_TRUE(waitUntil([&] { return form->entity().departureTime != QStringLiteral("即刻出发"); }));
    EXPECT_EQ(form->entity().departureTime, expected);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d-\\d\\d \\d\\d:\\d\\d$")).match(form->entity().departureTime).hasMatch());
    ASSERT_TRUE(waitUntil([&] { return shownContent(form, RQDDCarViewController::Time) == expected; }));
}

TEST_F(FastCarFormTest, ADestinationFromThePickerFillsItsRowAndLeavesTheStart)
{
    auto geocoder = std::make_shared<ScriptedGeocoder>();
    // Both places are scripted before the provider is handed over and the form opened, so the
    // picker's first search already finds them.
    geocoder->nearby = {place(QStringLiteral("外滩"), 31.2400, 121.4900), place(QStringLiteral("豫园"), 31.2270, 121.4920)};
    BaiduMapManager::setGeocodeProvider(geocoder);
    BaiduMapManager::setPositionTimeout(500);
    // The position comes from a recorded NMEA file in the resources, so the test does not depend
    // on where it runs. The file and permission are set before apply() is called.
    RQLocationSetting::setNmeaFile(QStringLiteral(":/places/demo-position.nmea"));
    RQLocationSetting::setPermission(RQLocationSetting::Undecided);
    RQLocationSetting::apply();

    RQDDCarViewController *form = openForm();
    ASSERT_TRUE(form);
    ASSERT_TRUE(tapOnWindow(row(form, RQDDCarViewController::To)));
    RQCarAddressViewController *picker = waitForTop<RQCarAddressViewController>();
    ASSERT_TRUE(picker);
    // selectedtype tells the two address rows apart: 1 for the destination here, 0 for the start
    // further down. seachType is 1 for both.
    EXPECT_EQ(picker->selectedtype, 1u);
    EXPECT_EQ(picker->seachType, 1u);
    // Locating and searching both have to finish before the list fills, so this wait gets its own
    // limit of 10000.
    ASSERT_TRUE(waitUntil([&] { return picker->placeList()->numberOfRowsInSection(0) >= 2; }, 10000));
    // Takes the last row, so with 2 rows the index is 1. Its name is read from the picker's own
    // data rather than assumed, as the test relies on neither the order nor the exact number of
    // places.
    const int chosenRow = picker->placeList()->numberOfRowsInSection(0) - 1;
    const QString chosen = picker->dataSouce().poiList.at(chosenRow).name;
    BaseTableViewCell *placeRow = picker->placeList()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(chosenRow, 0));
    ASSERT_TRUE(placeRow);
    ASSERT_TRUE(tapOnWindow(placeRow));
    // Tapping the row only marks the choice; the bar button then takes it back to the form.
    ASSERT_TRUE(tapOnWindow(picker->rightBarButton()));

    ASSERT_TRUE(waitUntil([&] { return m_navigation->topViewController() == form; }));
    EXPECT_EQ(form->entity().toAddr, chosen);
    // The entity's start stays empty although its row shows a prompt; the prompt is not stored as
    // an address.
    EXPECT_TRUE(form->entity().fromAddr.isEmpty());
    ASSERT_TRUE(waitUntil([&] { return shownContent(form, RQDDCarViewController::To) == chosen; }));
    EXPECT_EQ(shownContent(form, RQDDCarViewController::From), QStringLiteral("选择出发地点"));

    // The start is picked without a city: the picker locates again rather than keeping the
    // destination's.
    const tvx::test::StandInOpenings opened = tvx::test::recordOpenings(RQCarAddressViewController::kScreenName);
    ASSERT_TRUE(tapOnWindow(row(form, RQDDCarViewController::From)));
    ASSERT_TRUE(waitUntil([&] { return opened->size() == 1; }));
    // The whole map is compared, so an additional city argument would fail the test as well.
    EXPECT_EQ(opened->first().arguments,
              QVariantMap({{QStringLiteral("selectedtype"), quint64(0)}, {QStringLiteral("seachType"), quint64(1)}}));
}

TEST_F(FastCarFormTest, OnlyAnAddressBookChoiceReachesThePassenger)
{
    installAddressBook();
    RQDDCarViewController *form = openForm();
    ASSERT_TRUE(form);
    // A copy, so it keeps the original passenger while the form's entity changes.
    const RQDDEntity before = form->entity();

    // A number typed by hand is not handed back.
    RQDDContactController *contact = openContactForm(form);
    ASSERT_TRUE(contact);
    EXPECT_EQ(contact->title(), QStringLiteral("新增快车联系人"));
    EXPECT_EQ(contact->nameCell()->nameLabel()->text(), before.passenger);
    EXPECT_EQ(contact->phoneCell()->phoneTextField()->text(), before.passengerPhone);
    // Each row says what it holds, and every row reads whole.
    QStringList captions;
    for (const tvx::test::ShownText &shown : tvx::test::shownTexts(contact))
        captions << shown.text;
    EXPECT_TRUE(captions.contains(QStringLiteral("联系人"))) << captions.join(',').toStdString();
    EXPECT_TRUE(captions.contains(QStringLiteral("手机号"))) << captions.join(',').toStdString();
    // Faults are joined into one text, so a failure prints them instead of a bare false.
    EXPECT_EQ(tvx::test::listed(tvx::test::rowFaults(contact->nameCell())), "");
    EXPECT_EQ(tvx::test::listed(tvx::test::rowFaults(contact->phoneCell())), "");
    screenshot(QStringLiteral("fast-car-contact.png"));
    ASSERT_TRUE(tvx::test::tapAndType(contact->phoneCell()->phoneTextField(), QStringLiteral("13700001111")));
    ASSERT_TRUE(tapOnWindow(contact->confirmButton()));
    ASSERT_TRUE(waitUntil([&] { return m_navigation->topViewController() == form; }));
    // The confirm did return to the form, so the unchanged passenger shows that the typed number
    // was dropped on the way.
    EXPECT_EQ(form->entity().passenger, before.passenger);
    EXPECT_EQ(form->entity().passengerPhone, before.passengerPhone);

    // A person chosen in the address book is.
    contact = openContactForm(form);
    ASSERT_TRUE(contact);
    ASSERT_TRUE(tapOnWindow(contact->nameCell()->contactBtn()));
    RQLoadContactController *book = waitForTop<RQLoadContactController>();
    ASSERT_TRUE(book);
    // Having read the file is not enough for a tap: the first row's cell must exist too.
    ASSERT_TRUE(waitUntil([&] { return book->hasRead() && book->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(0, 0)); }));
    screenshot(QStringLiteral("fast-car-address-book.png"));
    // Sections by family name: L (李娜) comes before W (王芳).
    ASSERT_TRUE(tapOnWindow(book->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(0, 1))));
    // The book returns to the contact form first, and the name appears there afterwards; the form
    // behind it changes only after that screen's own confirm.
    ASSERT_TRUE(waitUntil([&] { return m_navigation->topViewController() == contact; }));
    ASSERT_TRUE(waitUntil([&] { return contact->nameCell() && contact->nameCell()->nameLabel()->text() == QStringLiteral("王芳"); }));
    EXPECT_EQ(contact->phoneCell()->phoneTextField()->text(), QStringLiteral("18611223344"));
    ASSERT_TRUE(tapOnWindow(contact->confirmButton()));
    ASSERT_TRUE(waitUntil([&] { return m_navigation->topViewController() == form; }));
    EXPECT_EQ(form->entity().passenger, QStringLiteral("王芳"));
    EXPECT_EQ(form->entity().passengerPhone, QStringLiteral("18611223344"));
    // The applicant stays the signed-in user; choosing a passenger must not touch that row.
    EXPECT_EQ(form->entity().proposer, before.proposer);
    ASSERT_TRUE(waitUntil([&] { return shownContent(form, RQDDCarViewController::Passenger) == QStringLiteral("王芳"); }));
}

TEST_F(FastCarFormTest, TheSecondVersionHasItsOwnContactFormAndItsConfirmOnlyShowsTheOrderScreen)
{
    installAddressBook();
    RQDDCarViewController *form = openForm();
    ASSERT_TRUE(form);
    ASSERT_TRUE(form->rightBarButton());
    EXPECT_EQ(form->rightBarButton()->currentTitle(), RQDDCarViewController::kNewVersionTitle);
    ASSERT_TRUE(tapOnWindow(form->rightBarButton()));
    RQFastCarViewController *second = waitForTop<RQFastCarViewController>();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->title(), QStringLiteral("快车叫车"));
    // The second form has no bar button, so there is no way on to a further version from here.
    EXPECT_TRUE(second->navigationItem()->rightBarButtonItems().isEmpty());
    // Waits for the second form's own cell class, which shownContent() reads through its second
    // cast.
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<RQFastCarCell *>(row(second, RQDDCarViewController::Passenger)); }));
    EXPECT_EQ(shownContent(second, RQDDCarViewController::Proposer), UserInfo::userInfo()->name);
    EXPECT_EQ(shownContent(second, RQDDCarViewController::Time), QStringLiteral("即刻出发"));

    RQDDContactController *contact = openContactForm(second);
    // openContactForm() returns the base type for both forms; this cast proves that the second
    // form opened its own subclass.
    ASSERT_TRUE(qobject_cast<RQFastContactViewController *>(contact));
    ASSERT_TRUE(tapOnWindow(contact->nameCell()->contactBtn()));
    RQLoadContactController *book = waitForTop<RQLoadContactController>();
    ASSERT_TRUE(book);
    ASSERT_TRUE(waitUntil([&] { return book->hasRead() && book->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(0, 0)); }));
    // Row 0 of section 0 is the first card's person, since the sections are ordered by family
    // name. The number is written with spaces there and expected without them below.
    ASSERT_TRUE(tapOnWindow(book->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(0, 0))));
    ASSERT_TRUE(waitUntil([&] { return m_navigation->topViewController() == contact; }));
    ASSERT_TRUE(tapOnWindow(contact->confirmButton()));
    ASSERT_TRUE(waitUntil([&] { return m_navigation->topViewController() == second; }));
    EXPECT_EQ(second->entity().passenger, QStringLiteral("李娜"));
    EXPECT_EQ(second->entity().passengerPhone, QStringLiteral("13912345678"));

    // Taken right before the tap, so whatever the contact screens requested is already counted.
    const int requests = m_session.backend().requestCount();
    QAbstractButton *confirm = confirmButton(second);
    ASSERT_TRUE(confirm);
    ASSERT_TRUE(tapOnWindow(confirm));
    auto *information = waitForTop<DDOrderInformationController>();
    ASSERT_TRUE(information);
    // Checked once the order screen is on top: it was reached without the confirm sending a
    // request.
    EXPECT_EQ(m_session.backend().requestCount(), requests);
}

} // namespace
