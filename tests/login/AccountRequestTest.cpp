#include "LoginTestFixture.h"

#include "RQAccountRequest.h"
#include "TestSupport.h"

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
    // Nothing made up or blanked over what the server keeps.
    EXPECT_FALSE(update.hasField(QStringLiteral("gender")));
    EXPECT_EQ(update.field(QStringLiteral("firstName")), "Li");
    EXPECT_FALSE(update.hasField(QStringLiteral("birthday")));
    EXPECT_FALSE(update.hasField(QStringLiteral("secondName")));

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
