// Logging in the demo employees with the RSA-encrypted password, and the corporation choice.
#include "DemoBackend.h"
#include "DemoEnvelope.h"
#include "DemoTestClient.h"

#include <QJsonArray>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Every test gets its own fixture object, so sessions and remembered logins of one test never
// reach the next. The client is built from the backend, so it must stay declared after it: members
// are constructed in declaration order and destroyed in reverse.
class DemoLoginTest : public ::testing::Test
{
protected:
    // A fatal failure in SetUp keeps the test body from running, so a server that cannot listen
    // shows up as one clear error and not as a row of failed requests.
    void SetUp() override { ASSERT_TRUE(backend.listen()) << qPrintable(backend.errorString()); }

    // Encrypts the clear password for each call and posts the login. With an empty corpId the
    // corpid field is left out altogether, not sent empty, which is the state of a user who has
    // not chosen a corporation yet.
    DemoTestClient::Result login(const QString &account, const QString &password, const QString &corpId = QString())
    {
        DemoTestClient::Fields fields{{"account", account}, {"password", DemoTestClient::encryptPassword(password)},
                                      {"pwdflag", "1"}};
        if (!corpId.isEmpty())
            fields.append({"corpid", corpId});
        return client.post(QStringLiteral("unionLoginApp"), fields);
    }

    DemoBackend backend;
    DemoTestClient client{backend};
};

// The expected values are read from the same fixture the reply is checked against, so names and
// ids in the fixture can change without touching this test.
TEST_F(DemoLoginTest, DemoAccountLogsInWithOneCorporationAndAFreshSession)
{
    const auto result = login(QStringLiteral("demo"), QStringLiteral("demo123"));
    ASSERT_EQ(result.rspCode(), DemoEnvelope::Success);
    EXPECT_EQ(result.json().value(QLatin1String("msgType")).toString(), QStringLiteral("N"));

    const QJsonObject fixture = backend.fixture(QStringLiteral("login-one-corporation.json"));
    // first() needs a non-empty array, so the fixture must list at least one corporation.
    const QJsonObject corporation = fixture.value(QLatin1String("corporations")).toArray().first().toObject();
    const QJsonArray corpInfo = result.rspData().value(QLatin1String("corpInfo")).toArray();
    // Fatal on purpose, because first() below must not run on an empty array.
    ASSERT_EQ(corpInfo.size(), 1);
    EXPECT_EQ(corpInfo.first().toObject().value(QLatin1String("id")), corporation.value(QLatin1String("id")));
    EXPECT_EQ(corpInfo.first().toObject().value(QLatin1String("name")), corporation.value(QLatin1String("name")));

    const QJsonObject user = result.rspData().value(QLatin1String("userInfo")).toObject();
    const QJsonObject fixtureUser = corporation.value(QLatin1String("userInfo")).toObject();
    // Whole JSON values are compared, so a number sent as a string fails too. The key is printed
    // because the loop would otherwise not tell which field differed.
    for (const char *key : {"id", "employeeId", "name", "depatementId", "depatementName", "userDepatement", "empMobileNo"})
        EXPECT_EQ(user.value(QLatin1String(key)), fixtureUser.value(QLatin1String(key))) << key;
    // These two are not in the list above because they are expected from the enclosing corporation
    // and not from its userInfo.
    EXPECT_EQ(user.value(QLatin1String("corpid")), corporation.value(QLatin1String("id")));
    EXPECT_EQ(user.value(QLatin1String("corpname")), corporation.value(QLatin1String("name")));
    EXPECT_EQ(user.value(QLatin1String("loginname")).toString(), QStringLiteral("demo"));
    EXPECT_FALSE(user.contains(QLatin1String("machineInfo"))); // no earlier login

    // The length pins the token's form; looking it up in the backend then shows that it belongs to
    // a live session and is not just well-formed text.
    const QString token = user.value(QLatin1String("accesstoken")).toString();
    EXPECT_EQ(token.size(), 32);
    EXPECT_EQ(backend.sessionState(token), DemoSessionStore::State::Active);
}

TEST_F(DemoLoginTest, PasswordSignArrivesInEveryTransportForm)
{
    // One cipher text serves the second and third rows, so these two differ only in how the text
    // travels.
    const QByteArray base64 = DemoTestClient::rsaBase64("demo123");
    ASSERT_FALSE(base64.isEmpty());
    struct Row {
        const char *name;
        QString value;
    };
    // The first row is escaped twice, once by encryptPassword and once by the form encoding, so
    // one layer of escaping is still there after form decoding. In the last row the backend
    // receives real spaces, as from a sender that left '+' bare: "ab+c" arrives as "ab c" and has
    // to be read as "ab+c" again.
    const Row rows[] = {
        {"escaped by the app, then form-encoded", DemoTestClient::encryptPassword(QStringLiteral("demo123"))},
        {"plain Base64, form-encoded", QString::fromLatin1(base64)},
        {"'+' left unescaped becomes a space", QString::fromLatin1(base64).replace(QLatin1Char('+'), QLatin1Char(' '))},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const auto result = client.post(QStringLiteral("unionLoginApp"), {{"account", "demo"}, {"password", row.value}});
        EXPECT_EQ(result.rspCode(), DemoEnvelope::Success);
    }
}

// The client has no account set here. That matters for the two rows that leave a field out,
// because a login can also take its credentials from the common fields.
TEST_F(DemoLoginTest, WrongCredentialsAreRefused)
{
    struct Row {
        const char *name;
        DemoTestClient::Fields fields;
    };
    // This is the right password for demo, so the rows that use it can fail on the account alone.
    const QString good = DemoTestClient::encryptPassword(QStringLiteral("demo123"));
    // All the rows expect the same result code, so the reply does not tell an unknown account from
    // a wrong password. The last two rows send text that is no cipher at all, and expect a normal
    // refusal for it.
    const Row rows[] = {
        {"wrong password", {{"account", "demo"}, {"password", DemoTestClient::encryptPassword(QStringLiteral("demo124"))}}},
        {"unknown account", {{"account", "nobody"}, {"password", good}}},
        {"no account", {{"password", good}}},
        {"no password", {{"account", "demo"}}},
        {"not a cipher", {{"account", "demo"}, {"password", "ZGVtbzEyMw=="}}},
        {"password in clear", {{"account", "demo"}, {"password", "demo123"}}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const auto result = client.post(QStringLiteral("unionLoginApp"), row.fields);
        EXPECT_EQ(result.json().value(QLatin1String("msgType")).toString(), QStringLiteral("E"));
        EXPECT_EQ(result.rspCode(), DemoEnvelope::LoginRejected);
        EXPECT_FALSE(result.rspData().contains(QLatin1String("userInfo")));
    }
    // Checked once after the loop: none of the refused logins may have left a session behind.
    EXPECT_TRUE(backend.sessionTokens().isEmpty());
}

// The request itself names neither account nor password. Only the common fields filled through
// setAccount can carry them, so success shows that the backend looks there as well.
TEST_F(DemoLoginTest, LoginFallsBackToTheCommonSign)
{
    client.setAccount(QStringLiteral("demo"), QStringLiteral("demo123"));
    const auto result = client.post(QStringLiteral("unionLoginApp"), {{"pwdflag", "1"}});
    EXPECT_EQ(result.rspCode(), DemoEnvelope::Success);
}

// The choice takes two complete logins. The first proves the password and only returns the list;
// the second repeats the credentials and adds the chosen corpid.
TEST_F(DemoLoginTest, TwoCorporationsAreOfferedThenTheChosenOneLogsIn)
{
    const auto first = login(QStringLiteral("twocorp"), QStringLiteral("demo123"));
    ASSERT_EQ(first.rspCode(), DemoEnvelope::Success);
    const QJsonArray offered = first.rspData().value(QLatin1String("corpInfo")).toArray();
    ASSERT_EQ(offered.size(), 2);
    EXPECT_FALSE(first.rspData().contains(QLatin1String("userInfo")));
    // Offering the list must not open a session, since it is not yet known which corporation it
    // would belong to.
    EXPECT_TRUE(backend.sessionTokens().isEmpty());

    const QJsonArray fixtureCorporations =
        backend.fixture(QStringLiteral("login-two-corporations.json")).value(QLatin1String("corporations")).toArray();
    // Position i in the offer is compared with position i in the fixture, so the order of the
    // corporations is part of the expectation.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const QString id = offered.at(i).toObject().value(QLatin1String("id")).toString();
        EXPECT_EQ(id, fixtureCorporations.at(i).toObject().value(QLatin1String("id")).toString());
        const auto chosen = login(QStringLiteral("twocorp"), QStringLiteral("demo123"), id);
        ASSERT_EQ(chosen.rspCode(), DemoEnvelope::Success);
        // Exactly one corporation in the reply, so the client does not ask again.
        const QJsonArray corpInfo = chosen.rspData().value(QLatin1String("corpInfo")).toArray();
        ASSERT_EQ(corpInfo.size(), 1);
        EXPECT_EQ(corpInfo.first().toObject().value(QLatin1String("id")).toString(), id);
        const QJsonObject user = chosen.rspData().value(QLatin1String("userInfo")).toObject();
        EXPECT_EQ(user.value(QLatin1String("corpid")).toString(), id);
        // The user record keeps the full list of two, while the corpInfo beside it in the reply is
        // cut down to the chosen one.
        EXPECT_EQ(user.value(QLatin1String("corpInfo")).toArray().size(), 2);
        // Each corporation has its own userInfo in the fixture; the department shows that the
        // record of the chosen one was used.
        EXPECT_EQ(user.value(QLatin1String("depatementId")),
                  fixtureCorporations.at(i).toObject().value(QLatin1String("userInfo")).toObject().value(QLatin1String("depatementId")));
    }

    // The credentials are right and only the id is unknown, so this expects its own code and not
    // LoginRejected.
    const auto unknown = login(QStringLiteral("twocorp"), QStringLiteral("demo123"), QStringLiteral("NO-SUCH-CORP"));
    EXPECT_EQ(unknown.rspCode(), DemoEnvelope::UnknownCorporation);
}

TEST_F(DemoLoginTest, SecondLoginNamesTheDeviceOfThePreviousOne)
{
    // The reply is not needed. This login only has to leave its device behind for the next one to
    // report.
    login(QStringLiteral("demo"), QStringLiteral("demo123"));
    const auto second = login(QStringLiteral("demo"), QStringLiteral("demo123"));
    const QJsonObject machine = second.rspData().value(QLatin1String("userInfo")).toObject().value(QLatin1String("machineInfo")).toObject();
    EXPECT_EQ(machine.value(QLatin1String("machineCode")).toString(), QStringLiteral("0123456789ABCDEF"));
    EXPECT_EQ(machine.value(QLatin1String("machine")).toString(), QStringLiteral("Linux 测试机"));
    EXPECT_FALSE(machine.value(QLatin1String("loginTime")).toString().isEmpty());

    // reset() must forget the remembered device too, so the login after it looks like a first one.
    backend.reset();
    const auto afterReset = login(QStringLiteral("demo"), QStringLiteral("demo123"));
    EXPECT_FALSE(afterReset.rspData().value(QLatin1String("userInfo")).toObject().contains(QLatin1String("machineInfo")));
}

// signIn returns the user record that a login would carry, or an empty object when it refuses, so
// callers have to test for empty before they use the token.
TEST_F(DemoLoginTest, SignInGivesTestsASessionWithoutTheLoginRequest)
{
    const QJsonObject user = backend.signIn(QStringLiteral("twocorp"), QStringLiteral("TVX-C002"));
    ASSERT_FALSE(user.isEmpty());
    EXPECT_EQ(user.value(QLatin1String("corpid")).toString(), QStringLiteral("TVX-C002"));
    EXPECT_EQ(backend.sessionState(user.value(QLatin1String("accesstoken")).toString()), DemoSessionStore::State::Active);
    EXPECT_TRUE(backend.signIn(QStringLiteral("nobody")).isEmpty());
    // The account exists, but TVX-C002 is not one of its corporations, and that is refused just
    // like an unknown account.
    EXPECT_TRUE(backend.signIn(QStringLiteral("demo"), QStringLiteral("TVX-C002")).isEmpty());
}

// Neither an account nor a token is set and loginname is empty, as before a first login. The key
// is spelled "vesion" in the reply, and readers must use that spelling.
TEST_F(DemoLoginTest, VersionCheckAnswersBeforeAnybodySignedIn)
{
    const auto result = client.post(QStringLiteral("queryAppVersionApp"), {{"apptype", "1"}, {"loginname", ""}});
    ASSERT_EQ(result.rspCode(), DemoEnvelope::Success);
    EXPECT_TRUE(result.rspData().contains(QLatin1String("vesion")));
}

} // namespace
