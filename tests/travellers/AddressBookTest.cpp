#include "TravellerTestFixture.h"

#include "AlertViewController.h"
#include "RQAddressBook.h"
#include "RQCallButton.h"
#include "RQContactSections.h"
#include "RQIndexPath.h"
#include "RQDDContactCell.h"
#include "RQLoadContactController.h"
#include "RQTableView.h"
#include "RQScreenRegistry.h"
#include "RegistryOpenerScreen.h"
#include "TestSupport.h"

#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>

namespace {

const char kAddressBookCards[] =
    "BEGIN:VCARD\nVERSION:3.0\nFN:张三\nTEL;TYPE=CELL:(138) 0013-8001\nTEL:010-6552 1234\nEND:VCARD\n"
    "BEGIN:VCARD\nVERSION:3.0\nN:;Anna;;;\nTEL:+49 151\xC2\xA0" "2345 6789\nEND:VCARD\n"
    "BEGIN:VCARD\nVERSION:3.0\nFN:1号店\nTEL:400-007-1111\nEND:VCARD\n"
    "BEGIN:VCARD\nVERSION:3.0\nFN:+Plus\nTEL:13900000000\nEND:VCARD\n"
    "BEGIN:VCARD\nVERSION:3.0\nFN:Émile\nEND:VCARD\n"
    "BEGIN:VCARD\nVERSION:3.0\nTEL:13911112222\nEND:VCARD\n"
    "BEGIN:VCARD\nVERSION:3.0\nNOTE:nobody\nEND:VCARD\n";

QString writeAddressBook()
{
    const QString path = tvx::test::profileDir() + QStringLiteral("/contacts-test.vcf");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(kAddressBookCards);
    return path;
}

TEST(AddressBookSections, CardsAreReadCleanedAndFiledByLetter)
{
    const QList<RQContactModel> people = RQAddressBook::parseVCard(QString::fromUtf8(kAddressBookCards));
    ASSERT_EQ(people.size(), 7);
    EXPECT_EQ(people.at(0).telArray, (QStringList{QStringLiteral("13800138001"), QStringLiteral("01065521234")}));
    EXPECT_EQ(people.at(1).name, QStringLiteral("Anna")) << "the given name alone without a family name";
    EXPECT_EQ(people.at(1).telArray.first(), QStringLiteral("+4915123456789"));

    const QList<RQContactSections::Section> sections = RQContactSections::sectionsOfPeople(people);
    QStringList letters;
    for (const auto &section : sections)
        letters << section.letter;
    EXPECT_EQ(letters, (QStringList{QStringLiteral("A"), QStringLiteral("Z"), QStringLiteral("#")}));
    QStringList others;
    for (const RQContactModel &person : sections.last().people)
        others << person.displayName();
    // A digit keeps its name under "#"; the nameless one with a number reads "无"; "+Plus" and
    // "Émile" without a number are not listed.
    EXPECT_EQ(others, (QStringList{QStringLiteral("1号店"), QStringLiteral("无")}));
}

TEST(AddressBookSections, EachNameIsFiledByItsFirstCharacter)
{
    struct Case
    {
        const char *name;
        bool hasNumber;
        const char *section; // empty: in no section
        const char *shownAs;
    };
    const Case cases[] = {
        {"张三", true, "Z", "张三"},
        {"Anna", true, "A", "Anna"},
        {"anna", false, "A", "anna"},
        {"1号店", true, "#", "1号店"},
        {"1号店", false, "#", "1号店"},
        {"+Bob", true, "", ""},
        {"(Bob)", true, "", ""},
        {"Élise", true, "#", "无"},
        {"Élise", false, "", ""},
        {"", true, "#", "无"},
        {"", false, "", ""},
        // U+3007 is three bytes long and has no pinyin initial; the emoji is four bytes long.
        {"〇号", true, "", ""},
        {"\U0001F600Tom", true, "", ""},
    };
    for (const Case &row : cases) {
        const QString name = QString::fromUtf8(row.name);
        SCOPED_TRACE(row.name);
        RQContactModel person;
        person.name = name;
        if (row.hasNumber)
            person.telArray << QStringLiteral("13800138000");
        const QList<RQContactSections::Section> sections = RQContactSections::sectionsOfPeople({person});
        if (QString::fromUtf8(row.section).isEmpty()) {
            EXPECT_TRUE(sections.isEmpty());
            continue;
        }
        ASSERT_EQ(sections.size(), 1);
        EXPECT_EQ(sections.first().letter, QString::fromUtf8(row.section));
        ASSERT_EQ(sections.first().people.size(), 1);
        EXPECT_EQ(sections.first().people.first().name, QString::fromUtf8(row.shownAs));
    }
}

class AddressBookTest : public TravellerTest
{
protected:
    RQLoadContactController *openPicker()
    {
        auto *picker = new RQLoadContactController();
        picker->setSelectBlock([this](const QString &name, const QString &number) {
            m_name = name;
            m_number = number;
        });
        show(picker);
        return picker;
    }

    QString m_name;
    QString m_number;
};

TEST_F(AddressBookTest, AskedOnceThenReadOffTheGuiThreadAndPicked)
{
    RQAddressBook::setFilePath(writeAddressBook());
    ASSERT_EQ(RQAddressBook::authorizationStatus(), RQAddressBook::NotDetermined);
    RQLoadContactController *picker = openPicker();
    ASSERT_TRUE(tvx::test::waitUntil([picker] { return picker->hasRead(); }));
    flush();
    EXPECT_EQ(RQAddressBook::authorizationStatus(), RQAddressBook::Authorized);
    EXPECT_EQ(picker->title(), QStringLiteral("手机联系人"));
    ASSERT_EQ(picker->tableView()->numberOfSections(), 3);
    auto *zhang = qobject_cast<RQDDContactCell *>(picker->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(0, 1)));
    ASSERT_TRUE(zhang);
    EXPECT_EQ(zhang->nameLabel()->text(), QStringLiteral("张三"));
    EXPECT_EQ(zhang->numLabel()->text(), QStringLiteral("13800138001"));
    tap(zhang);
    EXPECT_EQ(m_name, QStringLiteral("张三"));
    EXPECT_EQ(m_number, QStringLiteral("13800138001")) << "only the first number";
    EXPECT_TRUE(tvx::test::waitUntil([this] { return topScreen() == m_root; }));
}

// A finger held on a person for a second offers a call to the first number, as every number
// of the application does; lifting it then picks nobody, and the book stays open. A tap still picks.
TEST_F(AddressBookTest, AHeldPersonOffersACallAndIsNotPicked)
{
    RQAddressBook::setFilePath(writeAddressBook());
    RQAddressBook::setAuthorizationStatus(RQAddressBook::Authorized);
    RQLoadContactController *picker = openPicker();
    ASSERT_TRUE(tvx::test::waitUntil([picker] { return picker->hasRead(); }));
    flush();
    auto *zhang = qobject_cast<RQDDContactCell *>(picker->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(0, 1)));
    ASSERT_TRUE(zhang);
    ASSERT_EQ(zhang->nameLabel()->text(), QStringLiteral("张三"));
    QWidget *window = picker->window();
    const QPoint at = zhang->mapTo(window, zhang->rect().center());
    tvx::test::fingerOnWindow(window, QEvent::MouseButtonPress, at);
    ASSERT_TRUE(tvx::test::waitUntil([] { return RQCallButton::openQuestion() && RQCallButton::openQuestion()->isVisible(); }));
    AlertViewController *question = RQCallButton::openQuestion();
    EXPECT_EQ(question->titleLabel()->text(), QStringLiteral("拨打电话"));
    EXPECT_TRUE(question->messageLabel()->text().startsWith(QStringLiteral("13800138001"))) << question->messageLabel()->text().toStdString();
    tvx::test::fingerOnWindow(window, QEvent::MouseButtonRelease, at);
    flush();
    EXPECT_EQ(m_name, QString());
    EXPECT_EQ(topScreen(), picker);
    EXPECT_EQ(hudText(), QString());
    QPointer<AlertViewController> open(question);
    question->dismiss();
    ASSERT_TRUE(tvx::test::waitUntil([open] { return !open || !open->isVisible(); }));

    // A quick tap on the same person picks and leaves.
    tap(zhang);
    EXPECT_EQ(m_name, QStringLiteral("张三"));
    EXPECT_TRUE(tvx::test::waitUntil([this] { return topScreen() == m_root; }));
}

TEST_F(AddressBookTest, RefusedAccessLeavesAnEmptyListWithoutAWord)
{
    RQAddressBook::setFilePath(writeAddressBook());
    RQAddressBook::setAuthorizationStatus(RQAddressBook::Denied);
    RQLoadContactController *picker = openPicker();
    for (int i = 0; i < 5; ++i)
        flush();
    EXPECT_FALSE(picker->hasRead());
    EXPECT_EQ(picker->tableView()->numberOfSections(), 0);
    EXPECT_EQ(hudText(), QString());
}

TEST_F(AddressBookTest, AMissingBookIsNoRefusalAndIsReadOnceItIsThere)
{
    const QString path = tvx::test::profileDir() + QStringLiteral("/contacts-later.vcf");
    QFile::remove(path);
    RQAddressBook::setFilePath(path);
    ASSERT_EQ(RQAddressBook::authorizationStatus(), RQAddressBook::NotDetermined);
    RQLoadContactController *picker = openPicker();
    for (int i = 0; i < 5; ++i)
        flush();
    EXPECT_FALSE(picker->hasRead());
    EXPECT_EQ(picker->tableView()->numberOfSections(), 0);
    EXPECT_EQ(RQAddressBook::authorizationStatus(), RQAddressBook::NotDetermined) << "nothing was refused";
    ASSERT_TRUE(tvx::test::tapOnWindow(picker->leftBarButton()));
    ASSERT_TRUE(tvx::test::waitUntil([this] { return topScreen() == m_root; }));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kAddressBookCards);
    file.close();
    RQLoadContactController *again = openPicker();
    ASSERT_TRUE(tvx::test::waitUntil([again] { return again->hasRead(); }));
    EXPECT_EQ(again->tableView()->numberOfSections(), 3);
    EXPECT_EQ(RQAddressBook::authorizationStatus(), RQAddressBook::Authorized);
}

// A car order's contact row opens the book by its registry name and gets the name and the
// first number back.
TEST_F(AddressBookTest, OpenedByNameThePersonTappedGoesBackToTheOpener)
{
    RQLoadContactController::registerScreen();
    RQAddressBook::setFilePath(QStringLiteral(TVX_SOURCE_DIR "/demo-server/fixtures/people/contacts.vcf"));
    auto *opener = new RegistryOpenerScreen(RQLoadContactController::kScreenName);
    show(opener);
    tap(opener->openButton());
    ASSERT_TRUE(tvx::test::waitUntil([this] { return qobject_cast<RQLoadContactController *>(topScreen()) != nullptr; }));
    auto *book = qobject_cast<RQLoadContactController *>(topScreen());
    ASSERT_TRUE(tvx::test::waitUntil([book] { return book->hasRead(); }));
    QStringList letters;
    for (const auto &section : book->userSource())
        letters << section.letter;
    ASSERT_FALSE(letters.isEmpty());
    EXPECT_EQ(letters.first(), QStringLiteral("A"));
    EXPECT_EQ(letters.last(), QStringLiteral("#"));
    const int zhang = int(letters.indexOf(QStringLiteral("Z")));
    ASSERT_GE(zhang, 0);
    flush();
    auto *row = qobject_cast<RQDDContactCell *>(book->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(0, zhang)));
    ASSERT_TRUE(row);
    book->tableView()->ensureWidgetVisible(row);
    flush();
    const QString shownName = row->nameLabel()->text();
    tap(row);
    ASSERT_TRUE(tvx::test::waitUntil([this, opener] { return topScreen() == opener; }));
    ASSERT_EQ(opener->results().size(), 1);
    const QVariantMap person = opener->results().first().toMap();
    EXPECT_EQ(person.value(QStringLiteral("name")).toString(), shownName);
    const QString number = person.value(QStringLiteral("telNumber")).toString();
    EXPECT_FALSE(number.isEmpty());
    EXPECT_FALSE(number.contains(QLatin1Char('-')));
    RQScreenRegistry::unregisterScreen(RQLoadContactController::kScreenName);
}

} // namespace
