#include "FprintdStandIn.h"
#include "PrivateDBus.h"
#include "RQFprintdFingerprintAuthenticator.h"
#include "RQModuleLoader.h"
#include "TestSupport.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

using tvx::test::waitUntil;

namespace {

using Reader = RQFingerprintAuthenticator;

// What a check replied; a success is expected to carry error code 0.
struct Outcome
{
    bool success = false;
    int errorCode = 0;
};

class FprintdAuthenticatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_bus.start()) << m_bus.errorString().toStdString();
        // Created but not yet published, so a case can still change fingers, reader or held
        // answers before a client finds the service.
        m_fprintd = std::make_unique<FprintdStandIn>(m_bus.address());
        m_fprintd->setEnrolledFingers(user(), {QStringLiteral("right-index-finger")});
    }

public:
    // The cases' steps reach these through the fixture.
    static QString user() { return RQFprintdFingerprintAuthenticator::systemUserName(); }

    // Built on first use, so a case that resets m_reader gets a fresh one with nothing remembered,
    // connected to the same bus. States are collected in the order they are emitted.
    RQFprintdFingerprintAuthenticator &reader()
    {
        if (!m_reader) {
            m_reader = std::make_unique<RQFprintdFingerprintAuthenticator>(m_bus.address());
            QObject::connect(m_reader.get(), &Reader::scanStateChanged, [this](int state) { m_states.push_back(state); });
        }
        return *m_reader;
    }

    // Comes back empty if no answer arrives in time; an empty optional equals no availability
    // value, so the caller's comparison then fails without a check of its own.
    std::optional<int> askAvailability()
    {
        std::optional<int> answer;
        reader().refreshAvailability([&answer](int availability) { answer = availability; });
        waitUntil([&] { return answer.has_value(); }, 30000);
        return answer;
    }

    // Starts a check; the outcome is filled in when it replies.
    void startCheck()
    {
        // Cleared first, or waitForOutcome would be satisfied by the reply to an earlier check.
        m_outcome.reset();
        reader().evaluate(QStringLiteral("密码登录"), QStringLiteral("通过验证指纹解锁Torvex"),
                          [this](bool success, int errorCode) { m_outcome = Outcome{success, errorCode}; });
    }

    bool waitForVerification(int starts)
    {
        return waitUntil([&] { return m_fprintd->count(QStringLiteral("VerifyStart")) == starts && m_fprintd->isVerifying(); });
    }

    bool waitForOutcome() { return waitUntil([&] { return m_outcome.has_value(); }, 30000); }

    PrivateDBus m_bus;
    std::unique_ptr<FprintdStandIn> m_fprintd;
    std::unique_ptr<RQFprintdFingerprintAuthenticator> m_reader;
    std::optional<Outcome> m_outcome;
    // A std::vector: comparing an emptied QList with an empty one hands memcmp a null pointer.
    std::vector<int> m_states;
};

TEST_F(FprintdAuthenticatorTest, TheReaderIsUsableOnlyWithPrintsOfTheSystemUser)
{
    struct Case {
        const char *name;
        bool published;
        bool hasReader;
        QStringList fingers;
        const char *unanswered;
        int availability;
    };
    const Case cases[] = {
        {"prints of the user", true, true, {"left-thumb"}, "", Reader::Usable},
        {"no prints of the user", true, true, {}, "", Reader::NotEnrolled},
        {"no reader", true, false, {"left-thumb"}, "", Reader::NotSupported},
        {"no service", false, true, {"left-thumb"}, "", Reader::NotSupported},
        {"the service never answers", true, true, {"left-thumb"}, "GetDefaultDevice", Reader::NotSupported},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The reader goes before its service is replaced, so no row can pass on an availability
        // learned in the row before.
        m_reader.reset();
        m_fprintd = std::make_unique<FprintdStandIn>(m_bus.address());
        m_fprintd->setHasReader(c.hasReader);
        m_fprintd->setEnrolledFingers(user(), c.fingers);
        // Prints of somebody else never count.
        m_fprintd->setEnrolledFingers(QStringLiteral("somebody-else"), {QStringLiteral("right-thumb")});
        // Looks at the first character, so only a row that names a method has answers held back.
        if (*c.unanswered)
            m_fprintd->holdAnswers(QString::fromLatin1(c.unanswered));
        if (c.published) {
            ASSERT_TRUE(m_fprintd->publish());
        }
        // The row whose GetDefaultDevice stays unanswered has to run into this timeout, and 500 ms
        // keeps that far below the limit in askAvailability.
        reader().setCallTimeoutMs(500);
        // Before the first answer the availability counts as unknown, which is different from
        // NotSupported.
        EXPECT_FALSE(reader().knowsAvailability());

        EXPECT_EQ(askAvailability(), c.availability);
        EXPECT_TRUE(reader().knowsAvailability());
        EXPECT_EQ(reader().availability(), c.availability);

        // A check where the reader is not usable fails at once, without claiming anything.
        if (c.availability != Reader::Usable) {
            startCheck();
            ASSERT_TRUE(waitForOutcome());
            EXPECT_FALSE(m_outcome->success);
            EXPECT_EQ(m_outcome->errorCode, Reader::NotAvailable);
            EXPECT_EQ(m_fprintd->count(QStringLiteral("Claim")), 0);
        }
    }
}

TEST_F(FprintdAuthenticatorTest, EachAnswerOfTheReaderEndsTheCheckAsItShould)
{
    // A status as VerifyStatus carries it: with done false the same verification goes on, with
    // done true it is over and another scan needs a new VerifyStart.
    struct Status {
        const char *result;
        bool done;
    };
    struct Case {
        const char *name;
        QList<Status> statuses;
        bool success;
        int errorCode;
        // Only hints given while the check goes on. Three wrong fingers give two NoMatch hints,
        // because the third ends the check with AuthenticationFailed instead.
        std::vector<int> states;
        int starts;
        bool readerGivenBack;
    };
    const Case cases[] = {
        {"match", {{"verify-match", true}}, true, 0, {}, 1, true},
        {"asked to scan again, then a match",
         {{"verify-retry-scan", false},
          {"verify-swipe-too-short", false},
          {"verify-finger-not-centered", false},
          {"verify-remove-and-retry", false},
          {"verify-match", true}},
         true, 0, {Reader::RetryScan, Reader::SwipeTooShort, Reader::FingerNotCentered, Reader::RemoveAndRetry}, 1, true},
        {"a wrong finger, then the right one", {{"verify-no-match", true}, {"verify-match", true}}, true, 0, {Reader::NoMatch}, 2, true},
        {"three wrong fingers",
         {{"verify-no-match", true}, {"verify-no-match", true}, {"verify-no-match", true}},
         false, Reader::AuthenticationFailed, {Reader::NoMatch, Reader::NoMatch}, 3, true},
        {"the reader fails", {{"verify-unknown-error", true}}, false, Reader::NotAvailable, {}, 1, true},
        {"the reader is unplugged", {{"verify-disconnected", true}}, false, Reader::NotAvailable, {}, 1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_reader.reset();
        // The list belongs to the fixture and outlives the reader, so the hints of the previous
        // row have to go.
        m_states.clear();
        m_fprintd = std::make_unique<FprintdStandIn>(m_bus.address());
        m_fprintd->setEnrolledFingers(user(), {QStringLiteral("right-index-finger")});
        ASSERT_TRUE(m_fprintd->publish());

        startCheck();
        int starts = 1;
        // With a wrong finger and then the right one, verify-no-match goes out in round 1, starts
        // becomes 2, and verify-match waits for the second VerifyStart. The retry statuses leave
        // starts at 1, so all five statuses of that row belong to one verification.
        for (const Status &status : c.statuses) {
            ASSERT_TRUE(waitForVerification(starts)) << m_fprintd->calls().join(' ').toStdString();
            m_fprintd->sendVerifyStatus(QString::fromLatin1(status.result), status.done);
            if (status.done && QLatin1String(status.result) == QLatin1String("verify-no-match"))
                ++starts;
        }
        ASSERT_TRUE(waitForOutcome());
        EXPECT_EQ(m_outcome->success, c.success);
        EXPECT_EQ(m_outcome->errorCode, c.errorCode);
        EXPECT_EQ(m_states, c.states);
        // fprintd's prints are the system user's, whoever signed in to the application.
        const QStringList calls = m_fprintd->calls();
        EXPECT_TRUE(calls.contains("ListEnrolledFingers(" + user() + ")")) << calls.join(' ').toStdString();
        EXPECT_TRUE(calls.contains("Claim(" + user() + ")")) << calls.join(' ').toStdString();
        EXPECT_TRUE(calls.contains("VerifyStart(any)")) << calls.join(' ').toStdString();
        EXPECT_EQ(m_fprintd->count(QStringLiteral("VerifyStart")), c.starts);
        if (c.readerGivenBack) {
            // The reply may come before the reader is released, so the release is waited for. The
            // last two calls must then be the stop followed by the release, in that order.
            EXPECT_TRUE(waitUntil([&] { return !m_fprintd->isClaimed(); })) << calls.join(' ').toStdString();
            EXPECT_EQ(m_fprintd->calls().mid(m_fprintd->calls().size() - 2), QStringList({"VerifyStop()", "Release()"}));
        } else {
            // An unplugged reader is asked nothing more.
            QTest::qWait(200);
            EXPECT_EQ(m_fprintd->count(QStringLiteral("Release")), 0) << m_fprintd->calls().join(' ').toStdString();
        }
    }
}

TEST_F(FprintdAuthenticatorTest, EndingTheCheckStopsTheVerificationAndGivesTheReaderBack)
{
    struct Case {
        const char *name;
        // Gets the fixture as a reference to the base class. C++ does not let a derived test reach
        // protected members that way, which is why the helpers and members above are public.
        std::function<void(FprintdAuthenticatorTest &)> end;
        int errorCode;
        bool givesBack;
    };
    const Case cases[] = {
        {"the prompt closed by the system", [](FprintdAuthenticatorTest &t) { t.reader().invalidate(); }, Reader::SystemCancel, true},
        {"the user's 取消", [](FprintdAuthenticatorTest &t) { t.reader().cancelCheck(Reader::UserCancel); }, Reader::UserCancel, true},
        {"the fallback button", [](FprintdAuthenticatorTest &t) { t.reader().cancelCheck(Reader::UserFallback); }, Reader::UserFallback, true},
        // fprintd takes the reader back itself from a client that leaves the bus.
        {"the application ends", [](FprintdAuthenticatorTest &t) { t.m_reader.reset(); }, Reader::SystemCancel, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_reader.reset();
        m_fprintd = std::make_unique<FprintdStandIn>(m_bus.address());
        m_fprintd->setEnrolledFingers(user(), {QStringLiteral("right-index-finger")});
        ASSERT_TRUE(m_fprintd->publish());

        startCheck();
        ASSERT_TRUE(waitForVerification(1));
        c.end(*this);
        // Deliberately not waited for: each way of ending has to deliver the reply before it
        // returns, even the one that destroys the reader.
        ASSERT_TRUE(m_outcome.has_value()) << "the reply comes with the end";
        EXPECT_FALSE(m_outcome->success);
        EXPECT_EQ(m_outcome->errorCode, c.errorCode);
        if (c.givesBack) {
            // Unlike the reply, giving the reader back takes calls over the bus, so this does need
            // a wait.
            EXPECT_TRUE(waitUntil([&] { return !m_fprintd->isClaimed(); }));
            EXPECT_EQ(m_fprintd->calls().mid(m_fprintd->calls().size() - 2), QStringList({"VerifyStop()", "Release()"}));
        }
    }
}

TEST_F(FprintdAuthenticatorTest, TheServiceVanishingMidVerifyEndsTheCheckAsNotAvailable)
{
    ASSERT_TRUE(m_fprintd->publish());
    startCheck();
    ASSERT_TRUE(waitForVerification(1));
    // No status is sent, so the check can only end because the service is gone; otherwise it would
    // hang until the wait runs out.
    m_fprintd->vanish();
    ASSERT_TRUE(waitForOutcome());
    EXPECT_FALSE(m_outcome->success);
    EXPECT_EQ(m_outcome->errorCode, Reader::NotAvailable);
    // Asking again must give a new answer: the user's print made the reader usable a moment ago,
    // but now nobody offers it.
    EXPECT_EQ(askAvailability(), Reader::NotSupported);
}

TEST_F(FprintdAuthenticatorTest, OnlyFprintdItselfCanAnswerTheCheck)
{
    ASSERT_TRUE(m_fprintd->publish());
    startCheck();
    ASSERT_TRUE(waitForVerification(1));

    // Another program on the bus sends a match on the reader's path.
    QDBusConnection other = QDBusConnection::connectToBus(m_bus.address(), QStringLiteral("another-program"));
    ASSERT_TRUE(other.isConnected());
    // Path, interface, signal name and arguments match a real success, so the sender is the only
    // difference the reader can go by.
    QDBusMessage forged = QDBusMessage::createSignal(FprintdStandIn::kDevicePath, FprintdStandIn::kDeviceInterface,
                                                     QStringLiteral("VerifyStatus"));
    forged << QStringLiteral("verify-match") << true;
    ASSERT_TRUE(other.send(forged));
    // Its round trip to the bus has passed the forged signal on before a call of its own returns.
    other.call(QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                              QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId")));
    // A signal that should be ignored leaves nothing to wait for, so a fixed pause gives a wrong
    // reply the time to show up.
    QTest::qWait(200);
    EXPECT_FALSE(m_outcome.has_value()) << "a forged match opened the lock";
    QDBusConnection::disconnectFromBus(QStringLiteral("another-program"));

    // The same status from the service itself succeeds, which shows that the check was still
    // running and listening all along.
    m_fprintd->sendVerifyStatus(QStringLiteral("verify-match"), true);
    ASSERT_TRUE(waitForOutcome());
    EXPECT_TRUE(m_outcome->success);
}

TEST_F(FprintdAuthenticatorTest, ANewCheckWaitsForTheReaderOfTheOneItReplaces)
{
    ASSERT_TRUE(m_fprintd->publish());
    std::optional<Outcome> first;
    // Calls evaluate directly with a variable of its own, since startCheck writes to m_outcome and
    // the two replies must be told apart.
    reader().evaluate({}, {}, [&first](bool success, int errorCode) { first = Outcome{success, errorCode}; });
    ASSERT_TRUE(waitForVerification(1));

    // fprintd gives the reader back slowly; a claim before that would be refused.
    m_fprintd->holdAnswers(QStringLiteral("Release"));
    startCheck();
    // No wait here: starting the second check ends the first with SystemCancel before evaluate
    // returns.
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->errorCode, Reader::SystemCancel);
    // The second listing of fingers shows that the new check is under way. After a further 300 ms
    // the only claim is still the first check's, so the new one is holding back for the release.
    ASSERT_TRUE(waitUntil([&] { return m_fprintd->count(QStringLiteral("ListEnrolledFingers")) == 2; }));
    QTest::qWait(300);
    EXPECT_EQ(m_fprintd->count(QStringLiteral("Claim")), 1) << m_fprintd->calls().join(' ').toStdString();

    // Answering the held Release frees the reader; the second check may now claim it and start
    // verification number 2.
    m_fprintd->answerHeld();
    ASSERT_TRUE(waitForVerification(2)) << m_fprintd->calls().join(' ').toStdString();
    m_fprintd->sendVerifyStatus(QStringLiteral("verify-match"), true);
    ASSERT_TRUE(waitForOutcome());
    EXPECT_TRUE(m_outcome->success);
}

TEST_F(FprintdAuthenticatorTest, AClaimLeftUnansweredFailsTheCheckAsNotAvailable)
{
    // Held before the service is published, so the very first claim already goes unanswered.
    m_fprintd->holdAnswers(QStringLiteral("Claim"));
    ASSERT_TRUE(m_fprintd->publish());
    reader().setCallTimeoutMs(300);
    startCheck();
    ASSERT_TRUE(waitForOutcome());
    EXPECT_FALSE(m_outcome->success);
    EXPECT_EQ(m_outcome->errorCode, Reader::NotAvailable);
    // Without a confirmed claim no verification may be started.
    EXPECT_EQ(m_fprintd->count(QStringLiteral("VerifyStart")), 0);
}

// The reader is asked for only when first used, and without the fingerprint module there is
// none: nothing is offered, and a check fails at once as not available, never waiting.
TEST_F(FprintdAuthenticatorTest, WithoutTheModuleThereIsNoReader)
{
    ASSERT_TRUE(m_fprintd->publish());
    // The variable belongs to the whole process, so its value is kept and put back after the
    // block.
    const QByteArray address = qgetenv(RQFprintdFingerprintAuthenticator::kBusAddressVariable);
    // Leads fromEnvironment to the private bus, where the calls can be counted, and not to the
    // machine's own fprintd.
    qputenv(RQFprintdFingerprintAuthenticator::kBusAddressVariable, m_bus.address().toUtf8());
    {
        const auto lazy = RQFprintdFingerprintAuthenticator::fromEnvironment();
        QTest::qWait(200);
        EXPECT_TRUE(m_fprintd->calls().isEmpty()) << "nothing is asked before the reader is used";
        // The first question asks fprintd.
        EXPECT_FALSE(lazy->knowsAvailability());
        EXPECT_TRUE(waitUntil([&] { return lazy->knowsAvailability(); }, 30000));
        EXPECT_EQ(lazy->availability(), Reader::Usable);
    }
    qputenv(RQFprintdFingerprintAuthenticator::kBusAddressVariable, address);
    // Calls made so far; the same number at the end shows that without the module the service was
    // not asked at all, although it is published and has a print of the user.
    const qsizetype asked = m_fprintd->calls().size();

    RQModuleLoader::setSearchFolders({QStringLiteral("/nonexistent-torvex-modules")});
    // The fixture's reader is built only here, after the folders changed. Its availability is
    // known at once, while the one above first had to ask.
    EXPECT_TRUE(reader().knowsAvailability());
    EXPECT_EQ(reader().availability(), Reader::NotSupported);
    EXPECT_EQ(askAvailability(), Reader::NotSupported);
    startCheck();
    EXPECT_FALSE(m_outcome.has_value()) << "the reply comes after the call, as the reader's does";
    ASSERT_TRUE(waitForOutcome());
    EXPECT_FALSE(m_outcome->success);
    EXPECT_EQ(m_outcome->errorCode, Reader::NotAvailable);
    // The search folders are static too; left as they are, later cases would find no module.
    RQModuleLoader::setSearchFolders({});
    EXPECT_EQ(m_fprintd->calls().size(), asked);
}

} // namespace
