// Scripted replies, injected faults and the request log that tests steer the server with.
#include "DemoBackend.h"
#include "DemoEnvelope.h"
#include "DemoTestClient.h"
#include "TestSupport.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

class DemoFaultTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(backend.listen()) << qPrintable(backend.errorString());
        client.setAccount(QStringLiteral("demo"), QStringLiteral("demo123"));
        client.setAccessToken(backend.signIn(QStringLiteral("demo")).value(QLatin1String("accesstoken")).toString());
    }

    DemoTestClient::Result version() { return client.post(QStringLiteral("queryAppVersionApp")); }

    DemoBackend backend;
    DemoTestClient client{backend};
};

TEST_F(DemoFaultTest, EachFaultShapesTheReplyAsNamed)
{
    struct Row {
        const char *name;
        DemoFault fault;
        std::function<void(const DemoTestClient::Result &)> check;
    };
    const Row rows[] = {
        {"http 500", DemoFault::httpError(),
         [](const auto &r) {
             EXPECT_EQ(r.status, 500);
             EXPECT_NE(r.error, QNetworkReply::NoError);
         }},
        {"closed without reply", DemoFault::closeWithoutReply(),
         [](const auto &r) {
             EXPECT_EQ(r.status, 0);
             EXPECT_EQ(r.error, QNetworkReply::RemoteHostClosedError);
             EXPECT_TRUE(r.body.isEmpty());
         }},
        {"malformed json", DemoFault::malformedJson(),
         [](const auto &r) {
             EXPECT_EQ(r.status, 200);
             QJsonParseError error;
             QJsonDocument::fromJson(r.body, &error);
             EXPECT_NE(error.error, QJsonParseError::NoError);
         }},
        {"json array", DemoFault::jsonArray(),
         [](const auto &r) {
             EXPECT_EQ(r.status, 200);
             EXPECT_TRUE(r.document().isArray());
         }},
        {"empty body", DemoFault::emptyBody(),
         [](const auto &r) {
             EXPECT_EQ(r.status, 200);
             EXPECT_EQ(r.error, QNetworkReply::NoError);
             EXPECT_TRUE(r.body.isEmpty());
         }},
        {"wrong types", DemoFault::wrongTypes(),
         [](const auto &r) {
             EXPECT_EQ(r.rspCode(), DemoEnvelope::Success);
             EXPECT_TRUE(r.rspData().value(QLatin1String("forceflag")).isDouble());
             EXPECT_TRUE(r.rspData().value(QLatin1String("remark")).isString());
             EXPECT_TRUE(r.json().value(QLatin1String("rspTime")).isString());
         }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        backend.injectFault(QStringLiteral("queryAppVersionApp"), row.fault, 1);
        const auto faulty = version();
        ASSERT_TRUE(faulty.finished);
        row.check(faulty);
        EXPECT_EQ(backend.lastRequest().fault, row.fault.name());
        // The fault was for one request only.
        EXPECT_EQ(version().rspCode(), DemoEnvelope::Success);
    }
}

TEST_F(DemoFaultTest, WrongTypesSwapNumbersAndTextsInTheWholePayload)
{
    backend.scriptReply(QStringLiteral("getUploadStorageURLApp"),
                        DemoEnvelope::success(QJsonObject{{"count", 3}, {"id", "42"}, {"flag", true},
                                                          {"rows", QJsonArray{QJsonObject{{"amount", 1.5}}}}}));
    backend.injectFault(QStringLiteral("getUploadStorageURLApp"), DemoFault::wrongTypes());
    const QJsonObject data = client.post(QStringLiteral("getUploadStorageURLApp")).rspData();
    EXPECT_EQ(data.value(QLatin1String("count")), QJsonValue(QStringLiteral("3")));
    EXPECT_EQ(data.value(QLatin1String("id")), QJsonValue(42));
    EXPECT_EQ(data.value(QLatin1String("flag")), QJsonValue(QStringLiteral("true")));
    EXPECT_EQ(data.value(QLatin1String("rows")).toArray().first().toObject().value(QLatin1String("amount")),
              QJsonValue(QStringLiteral("1.5")));
}

TEST_F(DemoFaultTest, DelayHoldsTheReplyPastTheClientsTimeout)
{
    backend.injectFault(QStringLiteral("queryAppVersionApp"), DemoFault::delay(1500), 2);

    QNetworkRequest request{QUrl(backend.gatewayUrl(QStringLiteral("queryAppVersionApp")))};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    request.setTransferTimeout(300);
    const auto timedOut = client.wait(client.network().post(request, DemoTestClient::encodeForm(client.commonFields())));
    EXPECT_EQ(timedOut.error, QNetworkReply::OperationCanceledError);

    QElapsedTimer timer;
    timer.start();
    const auto late = version();
    EXPECT_GE(timer.elapsed(), 1400);
    EXPECT_EQ(late.rspCode(), DemoEnvelope::Success);

    timer.restart();
    EXPECT_EQ(version().rspCode(), DemoEnvelope::Success);
    EXPECT_LT(timer.elapsed(), 1000);
}

// A held reply waits for the test's word, however long that takes, and then comes whole.
TEST_F(DemoFaultTest, AHeldReplyComesOnlyWhenReleased)
{
    backend.injectFault(QStringLiteral("queryAppVersionApp"), DemoFault::hold(), 1);
    QNetworkReply *held = client.start(backend.gatewayUrl(QStringLiteral("queryAppVersionApp")), client.commonFields());
    ASSERT_TRUE(tvx::test::waitUntil([&] { return backend.heldReplyCount() == 1; }));
    // Others go by meanwhile.
    EXPECT_EQ(version().rspCode(), DemoEnvelope::Success);
    EXPECT_FALSE(held->isFinished());
    backend.releaseHeldReplies();
    EXPECT_EQ(backend.heldReplyCount(), 0);
    const auto reply = client.wait(held);
    EXPECT_EQ(reply.rspCode(), DemoEnvelope::Success);
}

TEST_F(DemoFaultTest, FaultsForTheNextRequestsHitWhateverComes)
{
    backend.injectFault(QStringLiteral("getUploadStorageURLApp"), DemoFault::emptyBody());
    backend.injectFaultForNext(2, DemoFault::httpError());
    EXPECT_EQ(version().status, 500);
    EXPECT_EQ(client.post(QStringLiteral("getUploadStorageURLApp")).status, 500);
    // Then the per-action fault, which stays until cleared, and nothing for other actions.
    EXPECT_TRUE(client.post(QStringLiteral("getUploadStorageURLApp")).body.isEmpty());
    EXPECT_TRUE(client.post(QStringLiteral("getUploadStorageURLApp")).body.isEmpty());
    EXPECT_EQ(version().rspCode(), DemoEnvelope::Success);
    backend.clearFaults();
    EXPECT_EQ(client.post(QStringLiteral("getUploadStorageURLApp")).rspCode(), DemoEnvelope::Success);
}

TEST_F(DemoFaultTest, ScriptedRepliesAreUsedInOrderThenTheActionAnswersAgain)
{
    const QJsonObject first{{"msgType", "N"}, {"rspCode", "000000"}, {"rspData", "first"}};
    const QJsonObject failing{{"msgType", "E"}, {"rspCode", "JAVACO007"}, {"rspMsg", "MyBatisSystemException"}};
    backend.scriptReply(QStringLiteral("queryAppVersionApp"), first, 1);
    backend.scriptReply(QStringLiteral("queryAppVersionApp"), failing, 2);

    EXPECT_EQ(version().json(), first); // exactly as scripted: no server time added
    EXPECT_EQ(version().json(), failing);
    EXPECT_EQ(version().json(), failing);
    EXPECT_EQ(version().rspData().value(QLatin1String("vesion")).toString(), QStringLiteral("1.0.0"));
}

TEST_F(DemoFaultTest, RawAndFixtureScriptsAndUnknownActions)
{
    backend.scriptRawReply(QStringLiteral("queryAppVersionApp"), "not json at all", 502, "text/plain", 1);
    const auto raw = version();
    EXPECT_EQ(raw.status, 502);
    EXPECT_EQ(raw.body, QByteArray("not json at all"));

    ASSERT_TRUE(backend.scriptFixtureReply(QStringLiteral("queryAppVersionApp"), QStringLiteral("app-version-update-forced.json")));
    EXPECT_EQ(version().rspData().value(QLatin1String("forceflag")).toString(), QStringLiteral("0"));
    EXPECT_FALSE(backend.scriptFixtureReply(QStringLiteral("queryAppVersionApp"), QStringLiteral("no-such-fixture.json")));
    backend.clearScriptedReplies(QStringLiteral("queryAppVersionApp"));
    EXPECT_EQ(version().rspData().value(QLatin1String("forceflag")).toString(), QStringLiteral("1"));

    // An action the server does not know yet answers once scripted.
    backend.scriptReply(QStringLiteral("searchFieldDataApp"), DemoEnvelope::success(QJsonArray{1, 2}));
    EXPECT_EQ(client.post(QStringLiteral("searchFieldDataApp")).json().value(QLatin1String("rspData")).toArray().size(), 2);
}

TEST_F(DemoFaultTest, ScriptedRepliesStillPassTheSessionCheck)
{
    backend.scriptReply(QStringLiteral("searchFieldDataApp"), DemoEnvelope::success(QStringLiteral("rows")));
    backend.expireAllSessions();
    const auto expired = client.post(QStringLiteral("searchFieldDataApp"));
    ASSERT_EQ(expired.rspCode(), DemoEnvelope::SessionExpired);
    client.setAccessToken(expired.rspData().value(QLatin1String("userInfo")).toObject().value(QLatin1String("accesstoken")).toString());
    EXPECT_EQ(client.post(QStringLiteral("searchFieldDataApp")).json().value(QLatin1String("rspData")).toString(), QStringLiteral("rows"));
}

TEST_F(DemoFaultTest, LogRecordsEveryRequestAndAnnouncesIt)
{
    QSignalSpy spy(&backend, &DemoBackend::requestReceived);
    const QDateTime before = QDateTime::currentDateTimeUtc();
    version();
    client.post(QStringLiteral("getUserBusiessInfo"), {{"corpid", "TVX-C001"}}, true);
    ASSERT_EQ(backend.requestCount(), 2);
    EXPECT_EQ(spy.count(), 2);
    EXPECT_EQ(backend.requestCount(QStringLiteral("getUserBusiessInfo")), 1);
    const DemoRequestRecord record = backend.lastRequest();
    EXPECT_EQ(record.action, QStringLiteral("getUserBusiessInfo"));
    EXPECT_EQ(record.service, QStringLiteral("dvmobile"));
    EXPECT_EQ(record.field(QStringLiteral("corpid")), QStringLiteral("TVX-C001"));
    EXPECT_EQ(record.field(QStringLiteral("accesstoken")), client.accessToken());
    EXPECT_EQ(record.structuredFields().value(QLatin1String("corpid")).toString(), QStringLiteral("TVX-C001"));
    EXPECT_EQ(record.rspCode, DemoEnvelope::Success);
    EXPECT_GE(record.receivedAt, before.addMSecs(-1));
    EXPECT_TRUE(record.fault.isEmpty());
    EXPECT_EQ(spy.first().first().value<DemoRequestRecord>().action, QStringLiteral("queryAppVersionApp"));

    backend.clearRequests();
    EXPECT_EQ(backend.requestCount(), 0);
    EXPECT_TRUE(backend.lastRequest().action.isEmpty());
}

TEST_F(DemoFaultTest, ResetClearsScriptsFaultsAndLog)
{
    backend.scriptReply(QStringLiteral("queryAppVersionApp"), DemoEnvelope::failure("X", "x"));
    backend.injectFault(QStringLiteral("getUploadStorageURLApp"), DemoFault::httpError());
    backend.injectFaultForNext(5, DemoFault::emptyBody());
    backend.setAuthenticatorCheckEnabled(false);
    version();
    backend.reset();
    EXPECT_EQ(backend.requestCount(), 0);
    EXPECT_EQ(version().rspCode(), DemoEnvelope::Success);
    client.setAccessToken(backend.signIn(QStringLiteral("demo")).value(QLatin1String("accesstoken")).toString());
    EXPECT_EQ(client.post(QStringLiteral("getUploadStorageURLApp")).status, 200);
    const auto unauthenticated = client.wait(client.start(backend.gatewayUrl(QStringLiteral("queryAppVersionApp")), {}));
    EXPECT_EQ(unauthenticated.rspCode(), DemoEnvelope::AuthenticatorRejected);
}

} // namespace
