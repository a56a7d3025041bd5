#include "ProfilePagesFixture.h"
#include "RQHUDView.h"

#include "AlertViewController.h"
#include "BaseTableViewCell.h"
#include "DemoEnvelope.h"
#include "LoginManager.h"
#include "QrnActionSheet.h"
#include "QrnSelectDatePicker.h"
#include "RQAddCertificatesController.h"
#include "RQAlbumPickerView.h"
#include "RQButtonsCell.h"
#include "RQCountDownButton.h"
#include "RQEditPersonDataController.h"
#include "RQCameraDevice.h"
#include "RQCameraFeed.h"
#include "RQCameraPickerController.h"
#include "RQHeadPhotoPicker.h"
#include "RQMyCenterViewController.h"
#include "RQNationalityController.h"
#include "RQPersonHeadView.h"
#include "RQPersonSettingCell.h"
#include "RQPersonSettingEntity.h"
#include "RQPersonSettingViewController.h"
#include "RQProgressHUB.h"
#include "RQScreenRegistry.h"
#include "RQTableView.h"
#include "RQTextField.h"
#include "TestSupport.h"
#include "UserInfo.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <functional>

namespace {

class PersonSettingTest : public ProfilePagesTest
{
protected:
    // Signs in, opens "我的" and taps its header, as the user reaches the page.
    RQPersonSettingViewController *openFromCentre(const QJsonArray &documents = {})
    {
        m_session->signIn();
        scriptDocuments(documents);
        auto *centre = open<RQMyCenterViewController>(RQScreenRegistry::kMyCenter);
        EXPECT_TRUE(centre);
        if (!centre)
            return nullptr;
        tapProfile(centre->headView()->actionBtn());
        auto *settings = qobject_cast<RQPersonSettingViewController *>(m_navigation->topViewController());
        EXPECT_TRUE(settings);
        if (settings) {
            EXPECT_TRUE(tvx::test::waitUntil(
                [this] { return m_session->backend().requestCount(QStringLiteral("queryEmpOtherCertApp")) > 0; }));
        }
        flush();
        return settings;
    }

    static QString valueOf(RQPersonSettingViewController *screen, const QString &caption)
    {
        auto *cell = qobject_cast<RQPersonSettingCell *>(rowCaptioned(screen, caption));
        return cell ? cell->textField()->text() : QStringLiteral("<no row>");
    }

    RQEditPersonDataController *editPage() const
    {
        return qobject_cast<RQEditPersonDataController *>(m_navigation->topViewController());
    }

    // Types into the edit page's field through the window and taps "确定".
    void confirmEdit(const QString &text)
    {
        RQEditPersonDataController *page = editPage();
        ASSERT_TRUE(page);
        ASSERT_TRUE(tvx::test::tapOnWindow(page->inputField()));
        tvx::test::replaceText(QApplication::focusWidget(), text);
        tapProfile(footerButton(page));
    }

    QList<RQButtonsCell *> buttonRows(RQPersonSettingViewController *screen)
    {
        QList<RQButtonsCell *> rows;
        RQTableView *table = screen->tableView();
        for (int section = 1; section < table->numberOfSections(); ++section) {
            const int last = table->numberOfRowsInSection(section) - 1;
            rows << qobject_cast<RQButtonsCell *>(table->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(last, section)));
        }
        return rows;
    }
};

TEST_F(PersonSettingTest, EnglishFamilyNameIsCheckedSentAndShown)
{
    RQPersonSettingViewController *settings = openFromCentre();
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->title(), QStringLiteral("个人设置"));
    EXPECT_EQ(valueOf(settings, QStringLiteral("中文姓名")), UserInfo::userInfo()->name);
    tapRow(settings, QStringLiteral("英文姓"));
    RQEditPersonDataController *page = editPage();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->title(), QStringLiteral("修改英文姓"));

    struct RefusedName
    {
        QString typed;
        QString hud;
    };
    const QList<RefusedName> refused = {
        {QString(21, QLatin1Char('a')), QStringLiteral("英文姓不能超过20位")},
        {QStringLiteral("Li-Na"), QStringLiteral("请填写正确的英文姓")},
        {QString(), QStringLiteral("请填写英文姓")},
    };
    for (const RefusedName &row : refused) {
        SCOPED_TRACE(row.typed.toStdString());
        confirmEdit(row.typed);
        EXPECT_EQ(hudText(), row.hud);
        EXPECT_EQ(editPage(), page);
    }
    EXPECT_EQ(m_session->backend().requestCount(QStringLiteral("updateUserInfoApp")), 0);

    confirmEdit(QStringLiteral("Zhang"));
    ASSERT_TRUE(tvx::test::waitUntil([&] { return m_navigation->topViewController() == settings; }));
    EXPECT_EQ(hudText(), QStringLiteral("修改成功"));
    EXPECT_EQ(RQProgressHUB::hudView()->mode(), RQHUDView::Info);
    const DemoRequestRecord sent = m_session->backend().lastRequest(QStringLiteral("updateUserInfoApp"));
    EXPECT_EQ(sent.field(QStringLiteral("firstName")), "Zhang");
    // The other keys go out empty, and the gender the user has.
    for (const char *key : {"secondName", "birthday", "nationality", "nationalityKey"})
        EXPECT_EQ(sent.field(QString::fromLatin1(key)), "") << key;
    EXPECT_EQ(sent.field(QStringLiteral("gender")), "M");
    flush();
    EXPECT_EQ(valueOf(settings, QStringLiteral("英文姓")), QStringLiteral("Zhang"));
    EXPECT_EQ(UserInfo::userInfo()->firstName, QStringLiteral("Zhang"));
    // The server keeps it: the next login hands it out, with the gender as it was.
    const QJsonObject next = m_session->backend().signIn(QStringLiteral("demo"));
    EXPECT_EQ(next.value(QStringLiteral("firstName")).toString(), QStringLiteral("Zhang"));
    EXPECT_EQ(next.value(QStringLiteral("gender")).toString(), QStringLiteral("M"));
}

TEST_F(PersonSettingTest, RowsKeepTheirPlaceAfterAnEdit)
{
    RQPersonSettingViewController *settings = openFromCentre();
    ASSERT_TRUE(settings);
    QWidget *window = m_navigation->window();
    // Where each row's caption and value sit across the window (the rows scroll, so only the
    // horizontal part is compared), with the row's own left and right edge.
    auto rowGeometry = [&] {
        QMap<QString, QList<int>> rows;
        for (BaseTableViewCell *cell : settings->tableView()->findChildren<BaseTableViewCell *>()) {
            auto *caption = cell->findChild<QLabel *>(QStringLiteral("headLabel"));
            if (!caption || !cell->isVisible())
                continue;
            const QRect row(cell->mapTo(window, QPoint(0, 0)), cell->size());
            QList<int> geometry = {row.left(), row.right(), caption->mapTo(window, QPoint(0, 0)).x(), caption->width()};
            if (auto *setting = qobject_cast<RQPersonSettingCell *>(cell)) {
                const QRect value(setting->textField()->mapTo(window, QPoint(0, 0)), setting->textField()->size());
                geometry << value.left() << value.right();
            }
            rows.insert(caption->text(), geometry);
        }
        return rows;
    };
    struct Edit
    {
        const char *name;
        std::function<void()> make;
    };
    const QList<Edit> edits = {
        {"英文名 on its edit page",
         [&] {
             tapRow(settings, QStringLiteral("英文名"));
             confirmEdit(QStringLiteral("Wei"));
         }},
        {"性别 from its sheet",
         [&] {
             // The reload that follows the last edit's reply can replace the row under a tap on a
             // busy machine; as a user would, tap again when no sheet came up.
             for (int attempt = 0; attempt < 3 && !m_window->findChild<QrnActionSheet *>(); ++attempt) {
                 tapRow(settings, QStringLiteral("性别"));
                 tvx::test::waitUntil([this] { return m_window->findChild<QrnActionSheet *>() != nullptr; }, 2000);
             }
             chooseSheetItem(1);
         }},
    };
    for (const Edit &edit : edits) {
        SCOPED_TRACE(edit.name);
        settings->tableView()->verticalScrollBar()->setValue(0);
        flush();
        const QMap<QString, QList<int>> before = rowGeometry();
        ASSERT_TRUE(before.contains(QStringLiteral("英文名")));
        // The rows run the full width of the window: nothing beside them takes a strip.
        EXPECT_EQ(before.value(QStringLiteral("英文名")).value(0), 0);
        EXPECT_EQ(before.value(QStringLiteral("英文名")).value(1), window->width() - 1);
        const int sent = m_session->backend().requestCount(QStringLiteral("updateUserInfoApp"));
        edit.make();
        ASSERT_TRUE(tvx::test::waitUntil([&] {
            return m_navigation->topViewController() == settings
                   && m_session->backend().requestCount(QStringLiteral("updateUserInfoApp")) == sent + 1;
        }));
        // The saved edit's HUD takes taps while it is up; the next edit starts once it is gone.
        ASSERT_TRUE(tvx::test::waitUntil([&] {
            const auto huds = window->findChildren<RQProgressHUB *>();
            return std::none_of(huds.begin(), huds.end(), [](RQProgressHUB *hud) { return hud->isVisible(); })
                   && window->findChildren<RQEditPersonDataController *>().isEmpty()
                   && settings->mapTo(window, QPoint(0, 0)).x() == 0;
        }, 10000));
        flush();
        settings->tableView()->verticalScrollBar()->setValue(0);
        flush();
        EXPECT_EQ(rowGeometry(), before);
    }
    EXPECT_EQ(valueOf(settings, QStringLiteral("英文名")), QStringLiteral("Wei"));
    EXPECT_EQ(valueOf(settings, QStringLiteral("性别")), QStringLiteral("女"));
}

TEST_F(PersonSettingTest, MobileNumberNeedsTheSmsCode)
{
    RQPersonSettingViewController *settings = openFromCentre();
    ASSERT_TRUE(settings);
    tapRow(settings, QStringLiteral("手机号码"));
    RQEditPersonDataController *page = editPage();
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->codeBtn());
    EXPECT_EQ(page->codeBtn()->currentTitle(), QStringLiteral("获取验证码"));

    // A number that cannot be one sends nothing and gives the button back.
    ASSERT_TRUE(tvx::test::tapAndType(page->inputField(), QStringLiteral("1661234567")));
    tapProfile(page->codeBtn());
    EXPECT_EQ(hudText(), QStringLiteral("请填写正确的手机号码"));
    EXPECT_TRUE(page->codeBtn()->isEnabled());
    EXPECT_EQ(m_session->backend().requestCount(QStringLiteral("sendPhoneCodeApp")), 0);

    ASSERT_TRUE(tvx::test::tapAndType(page->inputField(), QStringLiteral("8")));
    tapProfile(page->codeBtn());
    ASSERT_TRUE(tvx::test::waitUntil([&] { return page->codeBtn()->currentTitle() == QStringLiteral("60s后重新获取"); }));
    EXPECT_FALSE(page->codeBtn()->isEnabled());
    EXPECT_EQ(m_session->backend().lastRequest(QStringLiteral("sendPhoneCodeApp")).field(QStringLiteral("phone")),
              "16612345678");
    // Counting down, a second tap sends nothing.
    tapProfile(page->codeBtn());
    EXPECT_EQ(m_session->backend().requestCount(QStringLiteral("sendPhoneCodeApp")), 1);

    tapProfile(footerButton(page));
    EXPECT_EQ(hudText(), QStringLiteral("请填写验证码"));
    ASSERT_TRUE(tvx::test::tapAndType(page->codeField(), QStringLiteral("246810")));
    tapProfile(footerButton(page));
    ASSERT_TRUE(tvx::test::waitUntil([&] { return m_navigation->topViewController() == settings; }));
    flush();
    EXPECT_EQ(valueOf(settings, QStringLiteral("手机号码")), QStringLiteral("16612345678"));
    EXPECT_EQ(UserInfo::userInfo()->empMobileNo, QStringLiteral("16612345678"));
}

TEST_F(PersonSettingTest, EditPageChecksEachItem)
{
    m_session->signIn();
    struct EditCase
    {
        const char *name;
        qint64 type;
        QString typed;
        QString hud; // "修改中..." when the input goes out
    };
    const QString sending = QStringLiteral("修改中...");
    const QList<EditCase> cases = {
        {"family name of 20 letters", RQEditPersonDataController::EditFirstName, QString(20, QLatin1Char('b')), sending},
        {"family name with a blank", RQEditPersonDataController::EditFirstName, QStringLiteral("Li Na"), sending},
        {"given name of 21 letters", RQEditPersonDataController::EditSecondName, QString(21, QLatin1Char('c')),
         QStringLiteral("英文名不能超过20位")},
        {"given name with a digit", RQEditPersonDataController::EditSecondName, QStringLiteral("Na2"),
         QStringLiteral("请填写正确的英文名")},
        {"no given name", RQEditPersonDataController::EditSecondName, QString(), QStringLiteral("请填写英文名")},
        {"no mobile number", RQEditPersonDataController::EditPhone, QString(), QStringLiteral("请填写手机号码")},
        {"mobile number starting 12", RQEditPersonDataController::EditPhone, QStringLiteral("12012345678"),
         QStringLiteral("请填写正确的手机号码")},
        {"mobile number without code", RQEditPersonDataController::EditPhone, QStringLiteral("19912345678"),
         QStringLiteral("请填写验证码")},
        {"no e-mail", RQEditPersonDataController::EditEmail, QString(), QStringLiteral("请填写邮箱地址")},
        {"bad e-mail", RQEditPersonDataController::EditEmail, QStringLiteral("zhang@"), QStringLiteral("请填写正确的邮箱地址")},
        {"good e-mail", RQEditPersonDataController::EditEmail, QStringLiteral("zhang.wei@torvex.example"), sending},
        {"no ID number", RQEditPersonDataController::EditIdCard, QString(), QStringLiteral("请填写证件号码")},
        {"ID number with Chinese", RQEditPersonDataController::EditIdCard, QStringLiteral("E12中345"),
         QStringLiteral("证件号码不能包含中文")},
        {"ID number of letters and digits", RQEditPersonDataController::EditIdCard, QStringLiteral("E12345678"), sending},
        {"unknown item", 999, QStringLiteral("x"), QStringLiteral("填写数据有误,请检查您填写的数据")},
    };
    for (const EditCase &row : cases) {
        SCOPED_TRACE(row.name);
        auto *page = new RQEditPersonDataController(row.type);
        m_navigation->pushViewController(page, false);
        flush();
        ASSERT_TRUE(page->inputField());
        tvx::test::replaceText(page->inputField(), row.typed);
        const int before = m_session->backend().requestCount();
        page->footBtnClick();
        EXPECT_EQ(hudText(), row.hud);
        if (row.hud == sending) {
            EXPECT_TRUE(tvx::test::waitUntil([&] { return m_session->backend().requestCount() > before; }));
        }
        flush();
        m_navigation->popToRootViewControllerAnimated(false);
        flush();
    }
    EXPECT_EQ(m_session->backend().lastRequest(QStringLiteral("updateIdCardApp")).field(QStringLiteral("empIdCardNo")),
              "E12345678");
}

TEST_F(PersonSettingTest, GenderChangesAtOnceAndARefusalIsRolledBack)
{
    RQPersonSettingViewController *settings = openFromCentre();
    ASSERT_TRUE(settings);
    EXPECT_EQ(valueOf(settings, QStringLiteral("性别")), QStringLiteral("男"));
    tapRow(settings, QStringLiteral("性别"));
    chooseSheetItem(1);
    ASSERT_TRUE(tvx::test::waitUntil([&] { return m_session->backend().requestCount(QStringLiteral("updateUserInfoApp")) == 1; }));
    const DemoRequestRecord sent = m_session->backend().lastRequest(QStringLiteral("updateUserInfoApp"));
    EXPECT_EQ(sent.field(QStringLiteral("gender")), "F");
    EXPECT_EQ(sent.field(QStringLiteral("firstName")), "");
    ASSERT_TRUE(tvx::test::waitUntil([] { return UserInfo::userInfo()->gender == QStringLiteral("F"); }));
    EXPECT_EQ(valueOf(settings, QStringLiteral("性别")), QStringLiteral("女"));

    m_session->backend().scriptReply(QStringLiteral("updateUserInfoApp"),
                                     DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("性别不能修改")), 1);
    tapRow(settings, QStringLiteral("性别"));
    chooseSheetItem(0);
    ASSERT_TRUE(tvx::test::waitUntil([] { return hudText() == QStringLiteral("性别不能修改"); }));
    flush();
    EXPECT_EQ(valueOf(settings, QStringLiteral("性别")), QStringLiteral("女"));
    EXPECT_EQ(UserInfo::userInfo()->gender, QStringLiteral("F"));
}

// A gender (or birthday) change sends the nationality of the user record with its code: a name
// sent without its code would clear the code on the server.
TEST_F(PersonSettingTest, AGenderChangeSendsTheRecordsNationalityWithItsCode)
{
    const struct {
        const char *label;
        QString nationality;
        QString code;
        int genderItem;
    } rows[] = {
        {"a nationality with its code", QStringLiteral("中国"), QStringLiteral("CN"), 1},
        {"no nationality", QString(), QString(), 0},
    };
    ASSERT_TRUE(openFromCentre());
    for (const auto &row : rows) {
        SCOPED_TRACE(row.label);
        m_navigation->popViewControllerAnimated(false);
        flush();
        auto *centre = qobject_cast<RQMyCenterViewController *>(m_navigation->topViewController());
        ASSERT_TRUE(centre);
        std::optional<UserInfo> user = UserInfo::userInfo();
        ASSERT_TRUE(user);
        user->nationality = row.nationality;
        user->nationalityKey = row.code;
        ASSERT_TRUE(user->save());
        tapProfile(centre->headView()->actionBtn());
        auto *settings = qobject_cast<RQPersonSettingViewController *>(m_navigation->topViewController());
        ASSERT_TRUE(settings);
        flush();
        const int before = m_session->backend().requestCount(QStringLiteral("updateUserInfoApp"));
        tapRow(settings, QStringLiteral("性别"));
        chooseSheetItem(row.genderItem);
        ASSERT_TRUE(tvx::test::waitUntil(
            [&] { return m_session->backend().requestCount(QStringLiteral("updateUserInfoApp")) == before + 1; }));
        const DemoRequestRecord sent = m_session->backend().lastRequest(QStringLiteral("updateUserInfoApp"));
        EXPECT_EQ(sent.field(QStringLiteral("nationality")), row.nationality);
        EXPECT_EQ(sent.field(QStringLiteral("nationalityKey")), row.code);
        EXPECT_EQ(sent.field(QStringLiteral("gender")), row.genderItem == 1 ? "F" : "M");
        ASSERT_TRUE(tvx::test::waitUntil([] { return hudText() == QStringLiteral("修改成功"); }));
    }
}

TEST_F(PersonSettingTest, GenderTextAndNationalityChoice)
{
    const QList<QPair<QString, QString>> genders = {
        {QStringLiteral("M"), QStringLiteral("男")}, {QStringLiteral("男"), QStringLiteral("男")},
        {QStringLiteral("F"), QStringLiteral("女")}, {QStringLiteral("女"), QStringLiteral("女")},
        {QString(), QStringLiteral("女")},
    };
    for (const auto &[stored, shown] : genders)
        EXPECT_EQ(RQPersonSettingEntity::genderText(stored), shown) << stored.toStdString();

    RQPersonSettingViewController *settings = openFromCentre();
    ASSERT_TRUE(settings);
    // Without a code nothing goes out.
    settings->applyNationality(QString(), QStringLiteral("日本"));
    flush();
    EXPECT_EQ(m_session->backend().requestCount(QStringLiteral("updateUserInfoApp")), 0);
    settings->applyNationality(QStringLiteral("JP"), QStringLiteral("日本"));
    ASSERT_TRUE(tvx::test::waitUntil([] { return UserInfo::userInfo()->nationalityKey == QStringLiteral("JP"); }));
    const DemoRequestRecord sent = m_session->backend().lastRequest(QStringLiteral("updateUserInfoApp"));
    EXPECT_EQ(sent.field(QStringLiteral("nationality")), QStringLiteral("日本"));
    EXPECT_EQ(sent.field(QStringLiteral("nationalityKey")), "JP");
    EXPECT_EQ(valueOf(settings, QStringLiteral("国籍")), QStringLiteral("日本"));

    // The row opens the travellers' chooser.
    tapRow(settings, QStringLiteral("国籍"));
    auto *chooser = qobject_cast<RQNationalityController *>(m_navigation->topViewController());
    ASSERT_TRUE(chooser);
    EXPECT_EQ(chooser->title(), QStringLiteral("选择国籍"));
    m_navigation->popViewControllerAnimated(false);
    flush();

    // The birthday picker keeps to 1900-01-01 .. today.
    tapRow(settings, QStringLiteral("生日"));
    QrnSelectDatePicker *picker = nullptr;
    for (QWidget *widget : QApplication::allWidgets()) {
        if ((picker = qobject_cast<QrnSelectDatePicker *>(widget)))
            break;
    }
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->earliestDate().date(), QDate(1900, 1, 1));
    EXPECT_LE(picker->latestDate().date(), QDate::currentDate());
    picker->close();
    picker->deleteLater();
}

TEST_F(PersonSettingTest, DocumentsListWithTheirButtonsAndDeleteAtOnce)
{
    RQPersonSettingViewController *settings = openFromCentre();
    ASSERT_TRUE(settings);
    // No document: one section with the add button only, which opens the document form.
    ASSERT_EQ(settings->tableView()->numberOfSections(), 2);
    QList<RQButtonsCell *> rows = buttonRows(settings);
    ASSERT_EQ(rows.size(), 1);
    ASSERT_TRUE(rows.first());
    EXPECT_EQ(rows.first()->buttonType(), RQButtonsCell::AddOnly);
    settings->tableView()->ensureWidgetVisible(rows.first());
    flush();
    tapProfile(rows.first()->addBtn());
    EXPECT_TRUE(qobject_cast<RQAddCertificatesController *>(m_navigation->topViewController()));
    m_navigation->popViewControllerAnimated(false);
    flush();

    scriptDocuments(threeDocuments());
    settings->requestCertificateDatas();
    ASSERT_TRUE(tvx::test::waitUntil([&] { return settings->tableView()->numberOfSections() == 4; }));
    flush();
    rows = buttonRows(settings);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows.at(0)->buttonType(), RQButtonsCell::DeleteOnly);
    EXPECT_EQ(rows.at(1)->buttonType(), RQButtonsCell::DeleteOnly);
    EXPECT_EQ(rows.at(2)->buttonType(), RQButtonsCell::BothButtons);
    EXPECT_EQ(settings->valueOfRow(RQPersonSettingViewController::CertificateNumber, 1), QStringLiteral("E12345678"));

    // Delete the first: the button deletes at once, with no question.
    settings->tableView()->ensureWidgetVisible(rows.at(0));
    flush();
    ASSERT_TRUE(rows.at(0)->deleteBtn()->isVisible());
    QJsonArray remaining = threeDocuments();
    remaining.removeFirst();
    scriptDocuments(remaining);
    m_session->backend().scriptReply(QStringLiteral("deleteCertificateinfoByIdApp"), DemoEnvelope::success(QJsonValue(), QStringLiteral("删除成功")));
    tapProfile(rows.at(0)->deleteBtn());
    EXPECT_EQ(shownAlert(QStringLiteral("提示")), nullptr);
    ASSERT_TRUE(tvx::test::waitUntil([&] { return settings->dataSouce().certificateArray.size() == 2; }));
    EXPECT_EQ(hudText(), QStringLiteral("删除成功"));
    EXPECT_EQ(RQProgressHUB::hudView()->mode(), RQHUDView::Info);
    EXPECT_EQ(m_session->backend().lastRequest(QStringLiteral("deleteCertificateinfoByIdApp")).field(QStringLiteral("id")),
              "CERT-1");
    EXPECT_EQ(settings->tableView()->numberOfSections(), 3);
    EXPECT_EQ(settings->valueOfRow(RQPersonSettingViewController::CertificateNumber, 1), QStringLiteral("H09876543"));

    // Six documents leave no add button.
    QJsonArray six = threeDocuments();
    for (const QJsonValue &value : threeDocuments()) {
        QJsonObject document = value.toObject();
        document.insert(QStringLiteral("id"), document.value(QStringLiteral("id")).toString() + QStringLiteral("b"));
        six.append(document);
    }
    scriptDocuments(six);
    settings->requestCertificateDatas();
    ASSERT_TRUE(tvx::test::waitUntil([&] { return settings->tableView()->numberOfSections() == 7; }));
    flush();
    for (RQButtonsCell *row : buttonRows(settings))
        EXPECT_EQ(row->buttonType(), RQButtonsCell::DeleteOnly);
}

TEST_F(PersonSettingTest, PhotoFromAFileIsCroppedUploadedAndLinked)
{
    EXPECT_EQ(RQHeadPhotoPicker::fileSizeText(157000), QStringLiteral("153.000000"));

    RQPersonSettingViewController *settings = openFromCentre();
    ASSERT_TRUE(settings);
    auto *centre = qobject_cast<RQMyCenterViewController *>(m_navigation->viewControllers().value(1));
    ASSERT_TRUE(centre);

    // There is no camera, and then no album.
    RQCameraFeed::setFactory([] { return static_cast<RQCameraDevice *>(nullptr); });
    RQCameraFeed::setAvailable(false);
    RQHeadPhotoPicker::setPhotoLibraryAvailable(false);
    const struct
    {
        int item;
        QString message;
    } missing[] = {{0, QStringLiteral("设备不支持拍照功能")}, {1, QStringLiteral("相册不可用!")}};
    for (const auto &row : missing) {
        SCOPED_TRACE(row.item);
        tapRow(settings, QStringLiteral("头像设置"));
        chooseSheetItem(row.item);
        AlertViewController *alert = shownAlert(QStringLiteral("温馨提示"));
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->messageLabel()->text(), row.message);
        tapAlertButton(QStringLiteral("温馨提示"), QStringLiteral("确定"));
        flush();
    }
    RQHeadPhotoPicker::setPhotoLibraryAvailable(std::nullopt);
    QFile::remove(RQHeadPhotoPicker::pickedImagePath());

    // A cancelled file dialog changes nothing.
    RQHeadPhotoPicker::setFileChooser([](QWidget *) { return QString(); });
    tapRow(settings, QStringLiteral("头像设置"));
    chooseSheetItem(1);
    EXPECT_TRUE(settings->selectIamge().isNull());
    EXPECT_EQ(m_session->backend().requestCount(QStringLiteral("saveAttachmentInfoApp")), 0);

    const QString file = tvx::test::profileDir() + QStringLiteral("/wide-photo.png");
    QImage wide(300, 200, QImage::Format_RGB32);
    wide.fill(Qt::darkCyan);
    ASSERT_TRUE(wide.save(file));
    RQHeadPhotoPicker::setFileChooser([file](QWidget *) { return file; });
    const QStringList tempBefore = QDir::temp().entryList({QStringLiteral("tvx-head-*")});
    tapRow(settings, QStringLiteral("头像设置"));
    chooseSheetItem(1);
    EXPECT_EQ(settings->selectIamge().size(), QSize(200, 200));
    ASSERT_TRUE(tvx::test::waitUntil([] { return !UserInfo::userInfo()->imgUrl.isEmpty(); }));

    const QList<DemoBackend::StoredFile> stored = m_session->backend().storedFiles();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(QImage::fromData(stored.first().data).size(), QSize(200, 200));
    const DemoRequestRecord link = m_session->backend().lastRequest(QStringLiteral("saveAttachmentInfoApp"));
    EXPECT_EQ(link.field(QStringLiteral("fileCode")), stored.first().code);
    EXPECT_TRUE(link.field(QStringLiteral("fileSize")).endsWith(QStringLiteral(".000000")));
    EXPECT_TRUE(UserInfo::userInfo()->imgUrl.endsWith(stored.first().code));
    // The picture waited in a temporary file that is gone now; the photo picked is kept as
    // "image.png" in the Documents folder.
    EXPECT_EQ(QDir::temp().entryList({QStringLiteral("tvx-head-*")}), tempBefore);
    QImageReader kept(RQHeadPhotoPicker::pickedImagePath());
    EXPECT_EQ(kept.format(), QByteArray("png"));
    EXPECT_EQ(kept.size(), QSize(200, 200));
    // The next login hands the photo out.
    EXPECT_TRUE(m_session->backend().signIn(QStringLiteral("demo")).value(QStringLiteral("imgUrl")).toString().endsWith(stored.first().code));
}

TEST_F(PersonSettingTest, SigningOutClosesTheAlbum)
{
    RQPersonSettingViewController *settings = openFromCentre();
    ASSERT_TRUE(settings);
    RQHeadPhotoPicker::setFileChooser({}); // the real album
    const auto openDialog = [] {
        for (QWidget *widget : QApplication::allWidgets()) {
            if (auto *album = qobject_cast<RQAlbumPickerView *>(widget); album && album->isVisible())
                return album;
        }
        return static_cast<RQAlbumPickerView *>(nullptr);
    };
    bool seenOpen = false;
    bool forcedShut = false;
    // While the album is up, the session ends (the server or another device signs the user out).
    QTimer signOut;
    signOut.setInterval(50);
    QObject::connect(&signOut, &QTimer::timeout, [&] {
        if (!openDialog())
            return;
        seenOpen = true;
        signOut.stop();
        LoginManager::loginOut();
    });
    signOut.start();
    // Should the album stay, it is shut after a while so that the test ends. The timer goes with
    // the test: it must not fire into a later one.
    QTimer::singleShot(8000, &signOut, [&] {
        if (RQAlbumPickerView *album = openDialog()) {
            forcedShut = true;
            album->cancel();
        }
    });
    tapRow(settings, QStringLiteral("头像设置"));
    chooseSheetItem(1);
    EXPECT_TRUE(seenOpen);
    EXPECT_FALSE(forcedShut) << "the album closed by itself";
    EXPECT_EQ(openDialog(), nullptr);
    EXPECT_FALSE(UserInfo::isLogin());
    EXPECT_EQ(m_session->backend().requestCount(QStringLiteral("saveAttachmentInfoApp")), 0);
}

// A camera that shows the frame the test holds up; its still is that frame.
class HeadPhotoCamera : public RQCameraDevice
{
public:
    static inline HeadPhotoCamera *current = nullptr;
    HeadPhotoCamera() { current = this; }
    ~HeadPhotoCamera() override
    {
        if (current == this)
            current = nullptr;
    }
    void setHandlers(Handlers given) override { handlers = std::move(given); }
    void start() override { active = true; }
    void stop() override { active = false; }
    bool isActive() const override { return active; }
    void captureStill() override
    {
        QTimer::singleShot(0, [deliver = handlers.still, still = shown] { deliver(still); });
    }
    void show(const QImage &frame)
    {
        shown = frame;
        if (active && handlers.frame)
            handlers.frame(frame);
    }
    Handlers handlers;
    QImage shown;
    bool active = false;
};

// With a camera, "拍照获取" opens it; the round button takes the picture, cut to its centred
// square, which is kept, shown and uploaded as a picked photo is; the camera closes.
TEST_F(PersonSettingTest, PhotoFromTheCameraIsTakenSquareAndUploaded)
{
    RQCameraFeed::setFactory([] { return new HeadPhotoCamera(); });
    RQCameraFeed::setAvailable(true);
    QFile::remove(RQHeadPhotoPicker::pickedImagePath());
    RQPersonSettingViewController *settings = openFromCentre();
    ASSERT_TRUE(settings);
    tapRow(settings, QStringLiteral("头像设置"));
    chooseSheetItem(0);
    auto *camera = qobject_cast<RQCameraPickerController *>(m_navigation->topViewController());
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->title(), QStringLiteral("拍照"));
    ASSERT_TRUE(HeadPhotoCamera::current);
    ASSERT_TRUE(tvx::test::waitUntil([] { return HeadPhotoCamera::current && HeadPhotoCamera::current->active; }));
    QImage frame(640, 480, QImage::Format_RGB32);
    frame.fill(Qt::darkMagenta);
    HeadPhotoCamera::current->show(frame);
    ASSERT_TRUE(tvx::test::waitUntil([camera] { return !camera->previewLabel()->pixmap().isNull(); }));

    ASSERT_TRUE(tvx::test::tapOnWindow(camera->takeButton()));
    ASSERT_TRUE(tvx::test::waitUntil([this, settings] { return m_navigation->topViewController() == settings; }));
    EXPECT_EQ(settings->selectIamge().size(), QSize(480, 480));
    ASSERT_TRUE(tvx::test::waitUntil([] { return !UserInfo::userInfo()->imgUrl.isEmpty(); }));
    EXPECT_EQ(m_session->backend().requestCount(QStringLiteral("saveAttachmentInfoApp")), 1);
    EXPECT_EQ(QImageReader(RQHeadPhotoPicker::pickedImagePath()).size(), QSize(480, 480));
}

} // namespace
