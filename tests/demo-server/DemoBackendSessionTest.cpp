// Session checks: invalid, ended and expired sessions, and the renewal of an expired one.
#include "DemoBackend.h"
#include "DemoEnvelope.h"
#include "DemoTestClient.h"

#include <QJsonArray>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Every test starts signed in as demo, with a client that sends both the token and the
// credentials.
class DemoSessionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(backend.listen()) << qPrintable(backend.errorString());
        // signIn opens the session without a request, so these tests do not depend on the login
        // action.
        const QJsonObject user = backend.signIn(QStringLiteral("demo"));
        token = user.value(QLatin1String("accesstoken")).toString();
        // Needed besides the token: an expired session is renewed only when the request also
        // carries the account's valid credentials.
        client.setAccount(QStringLiteral("demo"), QStringLiteral("demo123"));
        client.setAccessToken(token);
    }

    // Asks on the mobile path for something that needs a session. The corpid stays TVX-C001
    // whichever session is in use.
    DemoTestClient::Result businessInfo() { return client.post(QStringLiteral("getUserBusiessInfo"), {{"corpid", "TVX-C001"}}, true); }

    DemoBackend backend;
    DemoTestClient client{backend};
    QString token;
};

TEST_F(DemoSessionTest, ActiveSessionGetsItsCorporationsBusinessInformation)
{
    const auto result = businessInfo();
    ASSERT_EQ(result.rspCode(), DemoEnvelope::Success);
    EXPECT_EQ(result.rspData().value(QLatin1String("permissiondata")).toObject().value(QLatin1String("trainflag")).toString(),
              QStringLiteral("0"));
    EXPECT_FALSE(result.rspData().value(QLatin1String("dvtcitycodeversion")).toString().isEmpty());

    // The second corporation of the two-corporation account has train booking not opened.
    const QJsonObject other = backend.signIn(QStringLiteral("twocorp"), QStringLiteral("TVX-C002"));
    // Only the token changes. businessInfo still sends TVX-C001, so a different trainflag below
    // shows that the session decides on the corporation and not the field.
    client.setAccessToken(other.value(QLatin1String("accesstoken")).toString());
    const auto second = businessInfo();
    EXPECT_EQ(second.rspData().value(QLatin1String("permissiondata")).toObject().value(QLatin1String("trainflag")).toString(),
              QStringLiteral("2"));
}

TEST_F(DemoSessionTest, StorageAddressIsTheServersOwnUploadEndpointForTheSession)
{
    const auto result = client.post(QStringLiteral("getUploadStorageURLApp"));
    ASSERT_EQ(result.rspCode(), DemoEnvelope::Success);
    // rspData is a bare string in this reply, not an object, so it is read from the envelope
    // directly.
    EXPECT_EQ(result.json().value(QLatin1String("rspData")).toString(), backend.storageUploadUrl(token));
    EXPECT_EQ(backend.storageUploadUrl(token), backend.baseUrl() + DemoBackend::StorageUploadPath + QStringLiteral("?token=") + token);
}

TEST_F(DemoSessionTest, SessionRefusalsCarryTheirResultCodes)
{
    struct Row {
        const char *name;
        // Brings the session of the row, given by its token, into the state to be refused.
        std::function<void(DemoBackend &, const QString &)> prepare;
        QString sentToken;
        QString rspCode;
    };
    // In these rows token only means "the session made for this row"; the loop puts the real value
    // in its place. The first two rows prepare nothing, since they send no token or one that
    // belongs to no session.
    const Row rows[] = {
        {"no token", [](DemoBackend &, const QString &) {}, QString(), DemoEnvelope::SessionInvalid},
        {"unknown token", [](DemoBackend &, const QString &) {}, QStringLiteral("ffffffffffffffffffffffffffffffff"), DemoEnvelope::SessionInvalid},
        {"made invalid", [](DemoBackend &b, const QString &t) { b.invalidateSession(t); }, token, DemoEnvelope::SessionInvalid},
        {"ended", [](DemoBackend &b, const QString &t) { b.endSession(t); }, token, DemoEnvelope::SessionEnded},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Drops the session of the row before, and in the first round the one from SetUp. The
        // token member is stale from here on.
        backend.reset();
        const QString fresh = backend.signIn(QStringLiteral("demo")).value(QLatin1String("accesstoken")).toString();
        row.prepare(backend, fresh);
        client.setAccessToken(row.sentToken == token ? fresh : row.sentToken);
        // Two unrelated actions are tried, as the check should apply to each action that needs a
        // session.
        for (const char *action : {"getUserBusiessInfo", "getUploadStorageURLApp"}) {
            const auto result = client.post(QString::fromLatin1(action));
            EXPECT_EQ(result.json().value(QLatin1String("msgType")).toString(), QStringLiteral("E")) << action;
            EXPECT_EQ(result.rspCode(), row.rspCode) << action;
            EXPECT_FALSE(result.rspData().contains(QLatin1String("userInfo"))) << action;
        }
    }
}

// An expired session is answered with an error code that already carries the new user record. The
// requested data is not delivered, so the client has to take over the new token and ask again.
TEST_F(DemoSessionTest, ExpiredSessionIsRenewedWithANewUserRecord)
{
    backend.expireSession(token);
    const auto expired = businessInfo();
    ASSERT_EQ(expired.rspCode(), DemoEnvelope::SessionExpired);
    const QJsonObject user = expired.rspData().value(QLatin1String("userInfo")).toObject();
    const QString renewed = user.value(QLatin1String("accesstoken")).toString();
    EXPECT_FALSE(renewed.isEmpty());
    EXPECT_NE(renewed, token);
    EXPECT_EQ(user.value(QLatin1String("corpid")).toString(), QStringLiteral("TVX-C001"));
    EXPECT_EQ(user.value(QLatin1String("employeeId")).toString(), QStringLiteral("TVX-E0001"));
    // The backend remembers which token replaced which, so that the old one can lead to the
    // renewal again.
    EXPECT_EQ(backend.renewedToken(token), renewed);
    EXPECT_EQ(backend.sessionState(renewed), DemoSessionStore::State::Active);

    client.setAccessToken(renewed);
    EXPECT_EQ(businessInfo().rspCode(), DemoEnvelope::Success);
}

TEST_F(DemoSessionTest, RequestsRacingWithOneExpiredTokenGetTheSameRenewal)
{
    backend.expireAllSessions();
    QList<QNetworkReply *> replies;
    // All four requests are started before the first reply is awaited, and the common fields give
    // each the same expired token.
    for (int i = 0; i < 4; ++i) {
        DemoTestClient::Fields fields = client.commonFields();
        replies.append(client.start(backend.mobileUrl(QStringLiteral("getUserBusiessInfo")), fields));
    }
    // A set keeps equal tokens once, so a size of 1 at the end means that all four replies named
    // the same renewal.
    QSet<QString> renewedTokens;
    for (QNetworkReply *reply : replies) {
        const auto result = client.wait(reply);
        ASSERT_EQ(result.rspCode(), DemoEnvelope::SessionExpired);
        renewedTokens.insert(result.rspData().value(QLatin1String("userInfo")).toObject().value(QLatin1String("accesstoken")).toString());
    }
    EXPECT_EQ(renewedTokens.size(), 1);
    EXPECT_EQ(backend.sessionTokens().size(), 2); // the expired one and its single renewal
}

TEST_F(DemoSessionTest, ExpiredSessionWithoutValidCredentialsIsInvalid)
{
    struct Row {
        const char *name;
        QString account;
        QString password;
    };
    // The second row has a correct password, but for an account that does not own the session.
    // Being able to log in is not enough to renew somebody else's session.
    const Row rows[] = {
        {"wrong password", QStringLiteral("demo"), QStringLiteral("wrong")},
        {"other account", QStringLiteral("twocorp"), QStringLiteral("demo123")},
        {"no credentials", QString(), QString()},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The same token is used in each round, which works because a refused renewal must leave
        // no new session behind.
        backend.expireSession(token);
        client.setAccount(row.account, row.password);
        EXPECT_EQ(businessInfo().rspCode(), DemoEnvelope::SessionInvalid);
        EXPECT_TRUE(backend.renewedToken(token).isEmpty());
    }
}

TEST_F(DemoSessionTest, PublicActionsIgnoreTheSessionAndTheCheckCanBeSwitchedOff)
{
    // An ended session would be refused by a protected action, so success here means that the
    // token is not looked at.
    backend.endSession(token);
    EXPECT_EQ(client.post(QStringLiteral("queryAppVersionApp")).rspCode(), DemoEnvelope::Success);
    EXPECT_EQ(client.post(QStringLiteral("logOperationApp")).rspCode(), DemoEnvelope::Success);

    client.setAccessToken(QString());
    backend.setSessionCheckEnabled(false);
    EXPECT_EQ(client.post(QStringLiteral("getUploadStorageURLApp")).rspCode(), DemoEnvelope::Success);
    // reset() also switches the session check back on, so the request that has just succeeded
    // without a token now fails.
    backend.reset();
    EXPECT_EQ(client.post(QStringLiteral("getUploadStorageURLApp")).rspCode(), DemoEnvelope::SessionInvalid);
}

TEST_F(DemoSessionTest, SessionsOutlivingTheirLifetimeExpireOnTheirOwn)
{
    // Set after SetUp has signed in, so the new lifetime has to apply to sessions that already
    // exist.
    backend.setSessionLifetime(1);
    EXPECT_EQ(businessInfo().rspCode(), DemoEnvelope::Success);
    // Slightly longer than the lifetime of one second. qWait keeps handling events meanwhile,
    // where a plain sleep would block them.
    QTest::qWait(1100);
    const auto expired = businessInfo();
    ASSERT_EQ(expired.rspCode(), DemoEnvelope::SessionExpired);
    // The renewal was made by the request above. It lives for only one second as well, so the next
    // call has to follow at once.
    client.setAccessToken(backend.renewedToken(token));
    EXPECT_EQ(businessInfo().rspCode(), DemoEnvelope::Success);
}

TEST_F(DemoSessionTest, ResetDropsEverySession)
{
    backend.reset();
    // No value means that the token is unknown, which is different from expired. The request below
    // therefore gets no renewal, even though it carries valid credentials.
    EXPECT_FALSE(backend.sessionState(token).has_value());
    EXPECT_EQ(businessInfo().rspCode(), DemoEnvelope::SessionInvalid);
}

} // namespace
