#include "TravellerTestFixture.h"

#include "RQAddressBook.h"
#include "RQContactSections.h"
#include "RQIndexPath.h"
#include "RQLoadContactCell.h"
#include "RQLoadContactController.h"
#include "RQTableView.h"
#include "TestSupport.h"

#include <QFile>
#include <QLabel>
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
    // Everyone without a letter keeps their own name; the nameless one reads "无"; nobody
    // without name and number is listed.
    EXPECT_EQ(others, (QStringList{QStringLiteral("1号店"), QStringLiteral("+Plus"), QStringLiteral("Émile"), QStringLiteral("无")}));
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
    auto *zhang = qobject_cast<RQLoadContactCell *>(picker->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(0, 1)));
    ASSERT_TRUE(zhang);
    EXPECT_EQ(zhang->nameLabel()->text(), QStringLiteral("张三"));
    EXPECT_EQ(zhang->numLabel()->text(), QStringLiteral("13800138001"));
    tap(zhang);
    EXPECT_EQ(m_name, QStringLiteral("张三"));
    EXPECT_EQ(m_number, QStringLiteral("13800138001")) << "only the first number";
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

} // namespace
