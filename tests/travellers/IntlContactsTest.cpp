#include "TravellerTestFixture.h"

#include "BaseNavigationController.h"
#include "BottomButtonView.h"
#include "DemoFault.h"
#include "PassengerEntityListRequest.h"
#include "RQAddCertificatesController.h"
#include "RQAddIntlContactController.h"
#include "XKeyboardManager.h"
#include "XKeyboardNumberView.h"
#include "_XKeyboardNumberViewButton.h"
#include "RQButton.h"
#include "RQContactCertificatesCell.h"
#include "RQContactCertificatesController.h"
#include "RQContactSearchBar.h"
#include "RQIndexPath.h"
#include "RQIntlContactCell.h"
#include "RQIntlContactController.h"
#include "RQNotificationCenter.h"
#include "RQProgressHUB.h"
#include "RQScreenRegistry.h"
#include "RQTableView.h"
#include "RQTextField.h"
#include "TestGeometry.h"
#include "TestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>

namespace {

PassengerEntity intlTraveller(const QString &chinese, const QString &given, const QString &family)
{
    PassengerEntity person;
    person.chineseName = chinese;
    person.englishName = given;
    person.familyName = family;
    return person;
}

TEST(IntlContactRows, NameDepartmentAndNumberLines)
{
    EXPECT_EQ(RQIntlContactCell::nameText(intlTraveller(QStringLiteral("张三"), QStringLiteral("SAN"), QStringLiteral("ZHANG"))),
              QStringLiteral("张三  SAN\u00B7ZHANG"));
    EXPECT_EQ(RQIntlContactCell::nameText(intlTraveller(QStringLiteral("张三"), QStringLiteral("SAN"), QStringLiteral(""))),
              QStringLiteral("张三"));
    PassengerEntity colleague;
    colleague.deptname = QStringLiteral("null");
    EXPECT_EQ(RQIntlContactCell::departmentText(colleague), QStringLiteral("暂无部门信息"));
    colleague.deptname = QStringLiteral("财务部");
    colleague.corpname = QStringLiteral("托维克斯演示集团");
    EXPECT_EQ(RQIntlContactCell::departmentText(colleague), QStringLiteral("托维克斯演示集团-财务部"));
    EXPECT_EQ(RQIntlContactCell::numberText(colleague), QStringLiteral("暂无工号信息 - 暂无职级信息"));
}

TEST(IntlContactForm, ChecksRunInOrder)
{
    PassengerEntity full = intlTraveller(QStringLiteral("李安娜"), QStringLiteral("ANNA MARIE"), QStringLiteral("LI"));
    full.nationality = QStringLiteral("中国");
    full.gender = QStringLiteral("女");
    full.birthday = QStringLiteral("1990-04-12");
    full.setMobileNumber(QStringLiteral("19912345678"));
    EXPECT_EQ(RQAddIntlContactController::flightCheckMessage(full), QString()) << "a given name of two words passes";

    struct FlightCase
    {
        const char *name;
        std::function<void(PassengerEntity &)> change;
        QString message;
    };
    const QList<FlightCase> cases = {
        {"all empty", [](PassengerEntity &p) { p = PassengerEntity(); }, QStringLiteral("请填写中文姓名")},
        {"no birthday or mobile", [](PassengerEntity &p) { p.birthday.clear(); p.setMobileNumber(QString()); }, QStringLiteral("请选择生日日期")},
        {"latin in chinese name", [](PassengerEntity &p) { p.chineseName = QStringLiteral("李A"); }, QStringLiteral("请填写正确的中文名")},
        {"middle dot allowed", [](PassengerEntity &p) { p.chineseName = QStringLiteral("阿依·买买提"); }, QString()},
        {"apostrophe", [](PassengerEntity &p) { p.englishName = QStringLiteral("O'NEIL"); }, QStringLiteral("请填写正确的英文名")},
        {"mobile 12", [](PassengerEntity &p) { p.setMobileNumber(QStringLiteral("12012345678")); }, QStringLiteral("请填写正确的手机号码")},
        {"mobile 16", [](PassengerEntity &p) { p.setMobileNumber(QStringLiteral("16612345678")); }, QString()},
        {"eleven characters", [](PassengerEntity &p) { p.chineseName = QStringLiteral("一二三四五六七八九十百"); }, QStringLiteral("中文姓名不能超过10位")},
    };
    for (const FlightCase &row : cases) {
        PassengerEntity entity = full;
        row.change(entity);
        EXPECT_EQ(RQAddIntlContactController::flightCheckMessage(entity), row.message) << row.name;
    }
    EXPECT_EQ(RQAddIntlContactController::trainCheckMessage(intlTraveller(QStringLiteral("一二三四五六七八九十百"), {}, {})),
              QStringLiteral("中文姓名不能超过10位"));
    EXPECT_EQ(RQAddIntlContactController::trainCheckMessage(intlTraveller(QStringLiteral("李A"), {}, {})), QStringLiteral("请填写正确的中文名"));
}

TEST(CertificateForm, TypesAndChecks)
{
    EXPECT_EQ(RQAddCertificatesController::typeItems(2).size(), 4);
    EXPECT_EQ(RQAddCertificatesController::typeCodeOfItem(2, 3), QStringLiteral("6"));
    EXPECT_EQ(RQAddCertificatesController::typeCodeOfItem(1, 4), QStringLiteral("5"));
    EXPECT_EQ(RQAddCertificatesController::typeItems(0).size(), 6);

    RQCertificateEntity document;
    document.type = QStringLiteral("1");
    document.idNumber = QStringLiteral("E12345678");
    document.setNationality(QStringLiteral("中国"));
    struct CertificateCase
    {
        const char *name;
        qint64 formType;
        std::function<void(RQCertificateEntity &)> change;
        QString message;
    };
    const QList<CertificateCase> cases = {
        {"no expiry", 1, [](RQCertificateEntity &) {}, QStringLiteral("请选择有效日期")},
        {"train skips expiry", 2, [](RQCertificateEntity &) {}, QString()},
        {"chinese before length", 2, [](RQCertificateEntity &d) { d.idNumber = QStringLiteral("E1234567890123456789中"); }, QStringLiteral("证件号码不能包含中文")},
        {"21 characters", 2, [](RQCertificateEntity &d) { d.idNumber = QStringLiteral("E12345678901234567890"); }, QStringLiteral("证件号码不能超过20位")},
        {"bad id card", 2, [](RQCertificateEntity &d) { d.type = QStringLiteral("6"); d.idNumber = QStringLiteral("110101199003071234"); }, QStringLiteral("身份证号码不合法")},
        {"good id card", 2, [](RQCertificateEntity &d) { d.type = QStringLiteral("6"); d.idNumber = QStringLiteral("110101199003071233"); }, QString()},
    };
    for (const CertificateCase &row : cases) {
        RQCertificateEntity entity = document;
        row.change(entity);
        EXPECT_EQ(RQAddCertificatesController::checkMessage(entity, row.formType), row.message) << row.name;
    }
    EXPECT_FALSE(RQContactCertificatesController::showsDocumentType(1, QStringLiteral("6")));
    EXPECT_FALSE(RQContactCertificatesController::showsDocumentType(2, QStringLiteral("4")));
    EXPECT_TRUE(RQContactCertificatesController::showsDocumentType(0, QStringLiteral("5")));
}

class IntlContactsTest : public TravellerTest
{
protected:
    RQIntlContactController *openContacts(qint64 type)
    {
        pushScreen(QStringLiteral("confirmation"));
        auto *contacts = new RQIntlContactController();
        contacts->setType(type);
        show(contacts);
        EXPECT_TRUE(tvx::test::waitUntil([contacts] { return !contacts->defaultEntityList().dataList.isEmpty(); }));
        flush();
        return contacts;
    }

    static QWidget *rowAt(BaseTableViewController *screen, int row)
    {
        return screen->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(row, 0));
    }

    static int rowOfName(RQIntlContactController *contacts, const QString &chineseName)
    {
        const QList<PassengerEntity> &rows = contacts->dataSource().dataList;
        for (int i = 0; i < rows.size(); ++i) {
            if (rows.at(i).chineseName == chineseName)
                return i;
        }
        return -1;
    }

    void listenForChoice()
    {
        RQNotificationCenter::addObserver(m_window.get(), QString::fromLatin1(kSelectIntlPassengerNote), [this](const RQNotification &note) {
            const QVariantMap traveller = note.object.toMap().value(QString::fromLatin1(kSelectIntlPassengerNote)).toMap();
            m_chosen = BaseEntity::dataWithJsonDictonary<PassengerEntity>(traveller);
        });
    }

    std::optional<PassengerEntity> m_chosen;
};

TEST_F(IntlContactsTest, AnOutsidersDocumentIsChosenAndTheListReturnsToItsOpener)
{
    listenForChoice();
    RQIntlContactController *contacts = openContacts(1);
    EXPECT_EQ(contacts->title(), QStringLiteral("常用乘机人"));
    EXPECT_EQ(contacts->searchBar()->searchField()->placeholderText(), QStringLiteral("搜索乘机人"));
    const int anna = rowOfName(contacts, QStringLiteral("李安娜"));
    ASSERT_GE(anna, 0);
    tap(rowAt(contacts, anna));
    auto *documents = qobject_cast<RQContactCertificatesController *>(topScreen());
    ASSERT_TRUE(documents);
    ASSERT_TRUE(tvx::test::waitUntil([documents] { return !documents->dataSource().isEmpty(); }));
    EXPECT_EQ(m_session->backend().lastRequest(QStringLiteral("queryCertificateinfoListApp")).field(QStringLiteral("interContactId")),
              QStringLiteral("IC-0001"));
    flush();
    EXPECT_EQ(documents->title(), QStringLiteral("乘机人证件"));
    EXPECT_EQ(documents->dataSource().size(), 2) << "a flight list shows no identity card";
    auto *passport = qobject_cast<RQContactCertificatesCell *>(rowAt(documents, 0));
    ASSERT_TRUE(passport);
    EXPECT_EQ(passport->certificateNumberLabel()->text(), QStringLiteral("E12345678")) << "an outsider's number in full";
    EXPECT_EQ(passport->certificateDetailLabel()->text(), QStringLiteral("2031-05-01  中国"));

    tap(passport);
    ASSERT_TRUE(m_chosen.has_value());
    EXPECT_EQ(m_chosen->certificateEntity.idNumber, QStringLiteral("E12345678"));
    EXPECT_EQ(m_chosen->passengerName(), QStringLiteral("李安娜"));
    EXPECT_TRUE(tvx::test::waitUntil([this] { return topScreen() && topScreen()->objectName() == QStringLiteral("confirmation"); }));
}

TEST_F(IntlContactsTest, AColleaguesDocumentsAreMaskedAndTheColleagueIsSaved)
{
    bool saved = false;
    PassengerEntity colleague;
    colleague.empid = QStringLiteral("TVX-E0002");
    PassengerEntityListRequest::saveNewInternationalPerson(colleague, false, m_window.get(),
                                                           [&saved](bool success, const QString &, const RQError &) { saved = success; });
    ASSERT_TRUE(tvx::test::waitUntil([&saved] { return saved; }));
    listenForChoice();
    RQIntlContactController *contacts = openContacts(2);
    const int row = rowOfName(contacts, QStringLiteral("孙思洋"));
    ASSERT_GE(row, 0);
    tap(rowAt(contacts, row));
    auto *documents = qobject_cast<RQContactCertificatesController *>(topScreen());
    ASSERT_TRUE(documents);
    ASSERT_TRUE(tvx::test::waitUntil([documents] { return !documents->dataSource().isEmpty(); }));
    EXPECT_EQ(m_session->backend().lastRequest(QStringLiteral("queryCertificateinfoListApp")).field(QStringLiteral("interContactId")),
              QStringLiteral("TVX-A0002")) << "a colleague's documents by account id";
    flush();
    EXPECT_FALSE(documents->isOutCompany());
    auto *card = qobject_cast<RQContactCertificatesCell *>(rowAt(documents, 0));
    ASSERT_TRUE(card);
    EXPECT_EQ(card->certificateNumberLabel()->text(), QStringLiteral("510107**********66"));
    EXPECT_TRUE(card->rightUtilityButtons().isEmpty()) << "a colleague's documents cannot be deleted";
    const int saves = m_session->backend().requestCount(QStringLiteral("addInternationalFlightPersonApp"));
    tap(card);
    ASSERT_TRUE(m_chosen.has_value());
    EXPECT_EQ(m_chosen->certificateEntity.type, QStringLiteral("6"));
    EXPECT_TRUE(tvx::test::waitUntil([this, saves] {
        return m_session->backend().requestCount(QStringLiteral("addInternationalFlightPersonApp")) == saves + 1;
    }));
}

TEST_F(IntlContactsTest, ALateReplyNeverReplacesALaterSearch)
{
    RQIntlContactController *contacts = openContacts(1);
    const int wholeQueries = m_session->backend().requestCount(QStringLiteral("queryInternationalFlightPersonApp"));
    m_session->backend().injectFault(QStringLiteral("queryFlightPersonsInfoApp"), DemoFault::delay(400), 1);
    tap(contacts->searchBar()->searchField());
    tvx::test::typeIntoFocus(QStringLiteral("S"));   // "S": answered late
    tvx::test::typeIntoFocus(QStringLiteral("安"));  // "S安": nobody
    ASSERT_TRUE(tvx::test::waitUntil([this] { return m_session->backend().requestCount(QStringLiteral("queryFlightPersonsInfoApp")) == 2; }));
    ASSERT_TRUE(tvx::test::waitUntil([contacts] { return !contacts->searchBar()->isSpinning(); }));
    // The late reply of "S" came after the one of "S安" and was set aside.
    for (int i = 0; i < 10; ++i)
        flush();
    EXPECT_TRUE(contacts->searchEntityList().dataList.isEmpty());

    // Emptying the bar shows the whole list at once, without asking again.
    tvx::test::pressKeyInFocus(Qt::Key_Backspace);
    tvx::test::pressKeyInFocus(Qt::Key_Backspace);
    EXPECT_EQ(contacts->dataSource().dataList.size(), contacts->defaultEntityList().dataList.size());
    EXPECT_EQ(m_session->backend().requestCount(QStringLiteral("queryInternationalFlightPersonApp")), wholeQueries);
}

TEST_F(IntlContactsTest, ANewTravellerGetsItsFirstDocumentAndTheListReloads)
{
    // The keyboard manager puts its bar over the mobile number's keypad, as it does from the start.
    XKeyboardManager::load();
    const auto managerOff = qScopeGuard([] { XKeyboardManager::sharedManager()->setEnable(false); });
    RQIntlContactController *contacts = openContacts(0);
    const qsizetype before = contacts->defaultEntityList().dataList.size();
    contacts->pressRightBarButton(nullptr);
    flush();
    auto *form = qobject_cast<RQAddIntlContactController *>(topScreen());
    ASSERT_TRUE(form);
    EXPECT_EQ(form->title(), QStringLiteral("添加联系人"));
    ASSERT_TRUE(form->fieldOfRow(3));
    EXPECT_EQ(form->fieldOfRow(3)->text(), QStringLiteral("中国"));
    const QList<std::pair<int, QString>> typed = {{0, QStringLiteral("王小明")}, {1, QStringLiteral("WANG")},
                                                  {2, QStringLiteral("XIAO MING")}, {6, QStringLiteral("13912345678")}};
    for (const auto &[row, text] : typed) {
        tap(form->fieldOfRow(row));
        tvx::test::typeIntoFocus(text);
    }
    // The picture shows the form at rest.
    for (auto *keypad : m_window->findChildren<XKeyboardNumberView *>()) {
        if (keypad->isVisible()) {
            ASSERT_TRUE(tvx::test::tapOnWindow(keypad->button(XKeyboardNumberView::kKeyDone)));
        }
    }
    form->chooseGender(QStringLiteral("男"));
    form->chooseBirthday(QDate(1992, 3, 4));
    RQProgressHUB::dismiss();
    saveWindow(QStringLiteral("people-international-form.png"));
    // Typing the mobile number again, the list brings 保存 above the keypad and its bar with the
    // field, and one tap on it saves.
    auto *mobile = qobject_cast<RQTextField *>(form->fieldOfRow(6));
    ASSERT_TRUE(mobile);
    tap(mobile);
    ASSERT_TRUE(mobile->hasFocus());
    flush();
    QWidget *keypad = mobile->inputView();
    QWidget *bar = mobile->inputAccessoryView();
    ASSERT_TRUE(keypad && keypad->isVisible() && bar && bar->isVisible());
    RQButton *save = qobject_cast<BottomButtonView *>(form->tableView()->tableFooterView())->button();
    const QRect barRect = tvx::test::windowRect(bar);
    EXPECT_LE(barRect.bottom(), tvx::test::windowRect(keypad).top());
    const QRect saveRect = tvx::test::windowRect(save);
    EXPECT_LE(saveRect.bottom(), barRect.top() - 1) << "保存 at " << saveRect.y() << ", the bar at " << barRect.y();
    EXPECT_EQ(tvx::test::visibleRect(save), saveRect);
    EXPECT_GE(tvx::test::windowRect(mobile).top(), tvx::test::windowRect(form->tableView()->viewport()).top());
    ASSERT_TRUE(tvx::test::tapOnWindow(save));
    ASSERT_TRUE(tvx::test::waitUntil([this] { return qobject_cast<RQAddCertificatesController *>(topScreen()) != nullptr; }))
        << hudText().toStdString() << " / " << form->dataEntity().chineseName.toStdString() << " / "
        << form->dataEntity().englishName.toStdString() << " / " << form->dataEntity().mobilenumber().toStdString();
    const DemoRequestRecord sent = m_session->backend().lastRequest(QStringLiteral("addInternationalFlightPersonApp"));
    EXPECT_EQ(sent.field(QStringLiteral("nationalityKey")), QStringLiteral("CN"));
    EXPECT_EQ(sent.field(QStringLiteral("gender")), QStringLiteral("M"));
    EXPECT_EQ(sent.field(QStringLiteral("englishName")), QStringLiteral("XIAO MING"));
    EXPECT_EQ(sent.field(QStringLiteral("phoneNumber")), QStringLiteral("13912345678"));
    ASSERT_TRUE(tvx::test::waitUntil([contacts, before] { return contacts->defaultEntityList().dataList.size() == before + 1; }));

    XKeyboardManager::sharedManager()->setEnable(false);
    auto *documentForm = qobject_cast<RQAddCertificatesController *>(topScreen());
    EXPECT_EQ(documentForm->rowCount(), 4);
    documentForm->chooseTypeItem(0);
    tap(documentForm->fieldOfRow(1));
    tvx::test::typeIntoFocus(QStringLiteral("E99887766"));
    documentForm->chooseValidityDate(QDate(2033, 1, 1));
    RQProgressHUB::dismiss();
    saveWindow(QStringLiteral("people-certificate-form.png"));
    tap(qobject_cast<BottomButtonView *>(documentForm->tableView()->tableFooterView())->button());
    ASSERT_TRUE(tvx::test::waitUntil([this, contacts] { return topScreen() == contacts; })) << "back to the list, past the contact form";
    const DemoRequestRecord document = m_session->backend().lastRequest(QStringLiteral("addCertificateinfoApp"));
    EXPECT_EQ(document.field(QStringLiteral("idNumber")), QStringLiteral("E99887766"));
    EXPECT_TRUE(document.field(QStringLiteral("interContactId")).startsWith(QStringLiteral("IC-")));
}

// On 添加乘机人 the mobile number types on the number keypad, the names on the keyboard.
TEST_F(IntlContactsTest, TheMobileNumberOfANewTravellerTypesOnTheKeypad)
{
    RQIntlContactController *contacts = openContacts(1);
    contacts->pressRightBarButton(nullptr);
    flush();
    auto *form = qobject_cast<RQAddIntlContactController *>(topScreen());
    ASSERT_TRUE(form);
    EXPECT_EQ(form->title(), QStringLiteral("添加乘机人"));
    const auto shownKeypad = [this]() -> XKeyboardNumberView * {
        for (auto *keypad : m_window->findChildren<XKeyboardNumberView *>()) {
            if (keypad->isVisible())
                return keypad;
        }
        return nullptr;
    };
    ASSERT_TRUE(form->fieldOfRow(6));
    tap(form->fieldOfRow(6));
    XKeyboardNumberView *keypad = shownKeypad();
    ASSERT_TRUE(keypad);
    for (const quint64 key : {quint64(1), quint64(3), quint64(9)})
        ASSERT_TRUE(tvx::test::tapOnWindow(keypad->button(key)));
    EXPECT_EQ(form->fieldOfRow(6)->text(), QStringLiteral("139"));
    ASSERT_TRUE(tvx::test::tapOnWindow(keypad->button(XKeyboardNumberView::kKeyDone)));
    EXPECT_FALSE(shownKeypad());
    EXPECT_EQ(form->dataEntity().mobilenumber(), QStringLiteral("139"));
    for (const int row : {0, 1, 2}) {
        tap(form->fieldOfRow(row));
        EXPECT_TRUE(form->fieldOfRow(row)->hasFocus()) << row;
        EXPECT_FALSE(shownKeypad()) << row;
    }
}

TEST_F(IntlContactsTest, TheUsersOwnDocumentIsAddedThroughTheFormOpenedByName)
{
    RQAddCertificatesController::registerScreen();
    int successes = 0;
    const std::function<void()> success = [&successes] { ++successes; };
    ASSERT_TRUE(RQScreenRegistry::pushScreen(m_navigation, RQAddCertificatesController::kScreenName,
                                             {{QStringLiteral("isPersonCenter"), true}, {QStringLiteral("successBlock"), QVariant::fromValue(success)}}));
    flush();
    auto *form = qobject_cast<RQAddCertificatesController *>(topScreen());
    ASSERT_TRUE(form);
    EXPECT_EQ(form->fieldOfRow(3)->text(), QStringLiteral("中国"));
    form->chooseTypeItem(5);
    tap(form->fieldOfRow(1));
    tvx::test::typeIntoFocus(QStringLiteral("110101199003071233"));
    tap(qobject_cast<BottomButtonView *>(form->tableView()->tableFooterView())->button());
    EXPECT_EQ(hudText(), QStringLiteral("请选择有效日期"));
    form->chooseValidityDate(QDate(2036, 1, 1));
    tap(qobject_cast<BottomButtonView *>(form->tableView()->tableFooterView())->button());
    ASSERT_TRUE(tvx::test::waitUntil([&successes] { return successes == 1; }));
    const DemoRequestRecord sent = m_session->backend().lastRequest(QStringLiteral("addCertificateApp"));
    EXPECT_EQ(sent.field(QStringLiteral("type")), QStringLiteral("6"));
    EXPECT_EQ(sent.field(QStringLiteral("interContactId")), QStringLiteral(""));
    EXPECT_TRUE(tvx::test::waitUntil([this] { return topScreen() == m_root; }));
}

} // namespace
