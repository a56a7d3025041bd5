#include "LoginTestFixture.h"

#include "RQAccountRequest.h"
#include "TestSupport.h"
#include "UserInfo.h"

using tvx::test::waitUntil;

// What each account action puts in its form: empty texts for missing values where the server
// expects the key, no key where it does not.
TEST_F(LoginTest, AccountActionsSendTheirFormFields)
{
    m_session->signIn(QStringLiteral("demo"));
    int done = 0;
    auto data = [&done](bool, const QJsonValue &, const RQError &) { ++done; };
    auto reply = [&done](bool, const ResponseData &, const RQError &) { ++done; };
    auto result = [&done](bool, const RQError &) { ++done; };

    RQAccountRequest::requestUpdateUserInfo(QStringLiteral("Li"), QString(), QString(), QString(), QString(), QString(), nullptr, data);
    RQAccountRequest::requestFeedBackWithPhoneNumber(QStringLiteral("13800138000"), QString(), QStringLiteral("很好用"), nullptr, result);
    RQAccountRequest::getImageCodeUrlWithUserName(QString(), nullptr, data);
    RQAccountRequest::requestUpLoadHeadImageFileCode(QStringLiteral("TVXF1"), QString(), nullptr, reply);
    RQAccountRequest::resetOldPassword(QStringLiteral("old"), QStringLiteral("new"), nullptr, reply);
    ASSERT_TRUE(waitUntil([&done] { return done == 5; }));

    const DemoBackend &backend = m_session->backend();
    const DemoRequestRecord update = backend.lastRequest(QStringLiteral("updateUserInfoApp"));
    EXPECT_EQ(update.field(QStringLiteral("firstName")), "Li");
    for (const char *key : {"secondName", "nationality", "nationalityKey", "birthday"}) {
        EXPECT_TRUE(update.hasField(QString::fromLatin1(key))) << key;
        EXPECT_EQ(update.field(QString::fromLatin1(key)), "") << key;
    }

    const DemoRequestRecord feedback = backend.lastRequest(QStringLiteral("doFeedbackApp"));
    EXPECT_FALSE(feedback.hasField(QStringLiteral("email")));
    EXPECT_EQ(feedback.field(QStringLiteral("contentType")), "0");
    EXPECT_FALSE(feedback.field(QStringLiteral("personnelName")).isEmpty());

    const DemoRequestRecord code = backend.lastRequest(QStringLiteral("getCheckcodeApp"));
    EXPECT_TRUE(code.hasField(QStringLiteral("username")));
    EXPECT_EQ(code.field(QStringLiteral("username")), "");
    EXPECT_TRUE(code.field(QStringLiteral("imecode")).contains('&'));

    const DemoRequestRecord head = backend.lastRequest(QStringLiteral("saveAttachmentInfoApp"));
    EXPECT_EQ(head.field(QStringLiteral("busType")), "002");
    EXPECT_FALSE(head.hasField(QStringLiteral("fileSize")));
    EXPECT_FALSE(head.field(QStringLiteral("busId")).isEmpty());

    const DemoRequestRecord change = backend.lastRequest(QStringLiteral("changePasswordApp"));
    EXPECT_EQ(change.field(QStringLiteral("oldPwd")), "old");
    EXPECT_EQ(change.field(QStringLiteral("newPwd")), "new");
}

// "updateUserInfoApp" always carries its six keys. The gender goes as "F" for 女 or F, "M" for
// anything else; a request without one carries the signed-in user's, so changing an English name
// never changes the gender the server holds.
TEST_F(LoginTest, ProfileUpdateAlwaysCarriesTheGender)
{
    m_session->signIn(QStringLiteral("demo"));
    struct Row
    {
        const char *name;
        QString given;
        QString stored;
        QString sent;
    };
    const QList<Row> rows = {
        {"女 given", QStringLiteral("女"), QStringLiteral("M"), QStringLiteral("F")},
        {"F given", QStringLiteral("F"), QStringLiteral("M"), QStringLiteral("F")},
        {"男 given", QStringLiteral("男"), QStringLiteral("F"), QStringLiteral("M")},
        {"anything else given", QStringLiteral("x"), QStringLiteral("F"), QStringLiteral("M")},
        {"none given, a woman", QString(), QStringLiteral("F"), QStringLiteral("F")},
        {"none given, stored as 女", QString(), QStringLiteral("女"), QStringLiteral("F")},
        {"none given, a man", QString(), QStringLiteral("M"), QStringLiteral("M")},
        {"none given, none stored", QString(), QString(), QStringLiteral("M")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        UserInfo user = *UserInfo::userInfo();
        user.gender = row.stored;
        UserInfo::_updateUserInfo(user);
        const int before = m_session->backend().requestCount(QStringLiteral("updateUserInfoApp"));
        bool done = false;
        RQAccountRequest::requestUpdateUserInfo(QStringLiteral("Li"), QString(), QString(), QString(), QString(), row.given,
                                                nullptr, [&done](bool, const QJsonValue &, const RQError &) { done = true; });
        ASSERT_TRUE(waitUntil([&done] { return done; }));
        ASSERT_EQ(m_session->backend().requestCount(QStringLiteral("updateUserInfoApp")), before + 1);
        const DemoRequestRecord sent = m_session->backend().lastRequest(QStringLiteral("updateUserInfoApp"));
        EXPECT_EQ(sent.field(QStringLiteral("gender")), row.sent);
        for (const char *key : {"firstName", "secondName", "nationality", "nationalityKey", "birthday", "gender"})
            EXPECT_TRUE(sent.hasField(QString::fromLatin1(key))) << key;
    }
}
