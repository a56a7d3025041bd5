#include "LoginTestFixture.h"

#include "RQAlertPersonalInfView.h"
#include "RQAlertTableView.h"
#include "RQLoginAlertView.h"
#include "RQTableView.h"
#include "UserInfo.h"

#include <QLineEdit>

TEST_F(LoginTest, ChooserHeightFollowsTheScreenRowLimit)
{
    const struct {
        int screenHeight;
        int names;
        int listHeight;
        bool scrolls;
    } rows[] = {
        {736, 12, 12 * 40 + 160, false},
        {736, 13, 12 * 40 + 160, true},
        {812, 7, 6 * 40 + 160, true},
        {667, 2, 2 * 40 + 160, false},
        {568, 9, 8 * 40 + 160, true},
    };
    for (const auto &row : rows) {
        QWidget screen;
        screen.resize(375, row.screenHeight);
        QStringList names;
        for (int i = 0; i < row.names; ++i)
            names << QStringLiteral("公司%1").arg(i);
        auto *chooser = new RQLoginAlertView(names, &screen);
        chooser->show();
        EXPECT_EQ(chooser->alertTableView()->height(), row.listHeight) << row.screenHeight << " " << row.names;
        EXPECT_EQ(chooser->alertTableView()->width(), 375 - 40);
        EXPECT_EQ(chooser->alertTableView()->tableView()->isScrollEnabled(), row.scrolls) << row.screenHeight << " " << row.names;
        EXPECT_EQ(chooser->alertTableView()->selectIndex(), 0);
    }
}

TEST_F(LoginTest, ProfilePromptChecksInOrderAndKeepsTheTypedValues)
{
    m_session->signIn(QStringLiteral("demo"));
    const struct {
        const char *phone;
        const char *email;
        const char *idCard;
        const char *text; // empty: accepted
    } rows[] = {
        {"", "a@b.cn", "1", "请输入您的手机号码"},
        {"12800138000", "a@b.cn", "1", "请输入正确的手机号码"},
        {"14700138000", "", "1", "请输入您的邮箱地址"},
        {"17700138000", "not-an-address", "1", "请输入正确的邮箱地址"},
        {"13800138000", "a@b.cn", "", "请输入您的证件号码"},
        {"13800138000", "a@b.cn", "310101199001010011", ""},
    };
    for (const auto &row : rows) {
        std::optional<UserInfo> accepted;
        RQAlertPersonalInfView *prompt = RQAlertPersonalInfView::showWithBlock([&accepted](UserInfo &user) { accepted = user; });
        prompt->phoneTextField()->setText(QString::fromUtf8(row.phone));
        prompt->emailTextField()->setText(QString::fromUtf8(row.email));
        prompt->idcardTextField()->setText(QString::fromUtf8(row.idCard));
        prompt->pressOKButton();
        const QString expected = QString::fromUtf8(row.text);
        if (expected.isEmpty()) {
            ASSERT_TRUE(accepted.has_value());
            EXPECT_EQ(accepted->empIdCardNo, "310101199001010011");
            EXPECT_TRUE(prompt->alertView() == nullptr || prompt->alertView()->isClosed());
        } else {
            EXPECT_EQ(hudText(), expected) << row.phone << " " << row.email;
            EXPECT_FALSE(accepted.has_value());
            prompt->pressCancelButton();
        }
        // The record in memory holds what was typed, also after a refusal.
        ASSERT_TRUE(UserInfo::userInfo().has_value());
        EXPECT_EQ(UserInfo::userInfo()->empMobileNo, QString::fromUtf8(row.phone));
        EXPECT_EQ(UserInfo::userInfo()->email, QString::fromUtf8(row.email));
        flush();
    }
    // A new prompt starts from the values typed last.
    RQAlertPersonalInfView *again = RQAlertPersonalInfView::showWithBlock([](UserInfo &) {});
    EXPECT_EQ(again->idcardTextField()->text(), "310101199001010011");
    again->pressCancelButton();
    flush();
    // Nothing was stored: read afresh, the record has its old number; a signed-in user keeps it.
    UserInfo::_updateUserInfo(std::nullopt);
    ASSERT_TRUE(UserInfo::userInfo().has_value());
    EXPECT_NE(UserInfo::userInfo()->empIdCardNo, "310101199001010011");
}
