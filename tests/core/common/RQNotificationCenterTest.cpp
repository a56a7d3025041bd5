/*
 * Exercises the notification centre's delivery rules: order, filtering by object, observer
 * lifetime, removal and threading. Handlers append to local logs or counters, which are then
 * compared with the exact expected sequence. Posts from the GUI thread run their handlers before
 * returning, so those logs can be read at once, while posts from a worker have to be waited for.
 * The observers are local QObjects, and their registrations are keyed by observer, name and
 * optional object.
 */
#include "RQNotificationCenter.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Records deliveries as "name:object" text, so one list comparison checks the name, object, order
// and number of calls. The two slots cover member handlers with and without the notification
// argument.
class Recorder : public QObject
{
public:
    QStringList seen;
    void onNote(const RQNotification &note) { seen.append(note.name + QLatin1Char(':') + note.object.toString()); }
    void onBare() { seen.append(QStringLiteral("bare")); }
};

TEST(RQNotificationCenter, PostFromGuiThreadIsDeliveredAtOnceInOrder)
{
    // Declared before the observers, so it is destroyed after them and the lambdas' references to
    // it stay valid while they are registered.
    QStringList log;
    QObject first;
    QObject second;
    RQNotificationCenter::addObserver(&first, kNotificationKeyTokenInvalid,
                                      [&log](const RQNotification &note) { log.append("first " + note.object.toString()); });
    RQNotificationCenter::addObserver(&second, kNotificationKeyTokenInvalid,
                                      [&log](const RQNotification &) { log.append("second"); });
    RQNotificationCenter::addObserver(&second, kNotificationKeyAutoLoginSuccess,
                                      [&log](const RQNotification &note) { log.append(note.name); });

    // the request road: the caller's block first, then the notifications, all before returning
    log.append("block");
    // Two observers share this name and run in registration order. The logout post further down
    // has no observer in this test, so it adds nothing to the log.
    RQNotificationCenter::postNotificationName(kNotificationKeyTokenInvalid, QStringLiteral("登录已失效"));
    RQNotificationCenter::postNotificationName(kNotificationKeyAutoLoginSuccess);
    RQNotificationCenter::postNotificationName(kNotificationKeyLoginOut);
    EXPECT_EQ(log, (QStringList{"block", "first 登录已失效", "second", "kNotificationKeyAutoLoginSuccess"}));
}

TEST(RQNotificationCenter, SenderObjectFiltersAndMemberHandlers)
{
    Recorder recorder;
    // Bound to "plan-1", so the posts with "plan-2" and with no object are both dropped. The
    // refresh registration names no object and therefore accepts a post that carries 5.
    RQNotificationCenter::addObserver(&recorder, &Recorder::onNote, kNotificationTripPlanChanged, QStringLiteral("plan-1"));
    RQNotificationCenter::addObserver(&recorder, &Recorder::onBare, kNotificationRefresh);

    RQNotificationCenter::postNotificationName(kNotificationTripPlanChanged, QStringLiteral("plan-2"));
    RQNotificationCenter::postNotificationName(kNotificationTripPlanChanged);
    RQNotificationCenter::postNotificationName(kNotificationTripPlanChanged, QStringLiteral("plan-1"));
    RQNotificationCenter::postNotificationName(kNotificationRefresh, 5);
    EXPECT_EQ(recorder.seen, (QStringList{"kNotificationTripPlanChanged:plan-1", "bare"}));
}

TEST(RQNotificationCenter, DestroyedObserverIsNeverCalled)
{
    int calls = 0;
    auto observer = std::make_unique<QObject>();
    RQNotificationCenter::addObserver(observer.get(), kNotificationKeyLoginSuccess, [&calls](const RQNotification &) { ++calls; });
    RQNotificationCenter::postNotificationName(kNotificationKeyLoginSuccess);
    // Destroying the QObject is enough to end its registration; no removeObserver call comes
    // first. The count stays at 1 after the second post.
    observer.reset();
    RQNotificationCenter::postNotificationName(kNotificationKeyLoginSuccess);
    EXPECT_EQ(calls, 1);

    // an observer that closes another screen during delivery: the closed one is skipped
    QObject closer;
    auto closed = std::make_unique<QObject>();
    int closedCalls = 0;
    // The closer must be registered before the observer it destroys. Delivery follows registration
    // order, so the other way round the second handler would already have run and closedCalls
    // would be 1. It also shows that a post must recheck each observer just before calling it, not
    // only when delivery starts.
    RQNotificationCenter::addObserver(&closer, kNotificationKeyLoginOut, [&closed](const RQNotification &) { closed.reset(); });
    RQNotificationCenter::addObserver(closed.get(), kNotificationKeyLoginOut, [&closedCalls](const RQNotification &) { ++closedCalls; });
    RQNotificationCenter::postNotificationName(kNotificationKeyLoginOut);
    EXPECT_FALSE(closed);
    EXPECT_EQ(closedCalls, 0);
    // The handler holds a reference to the local pointer, so it is removed while that pointer
    // still exists.
    RQNotificationCenter::removeObserver(&closer);
}

TEST(RQNotificationCenter, RemovingObservers)
{
    Recorder recorder;
    // The same observer and handler are registered twice for one name, once for all objects and
    // once for "a". Before the removal, a post with "a" would match both.
    RQNotificationCenter::addObserver(&recorder, &Recorder::onNote, kNotificationInvoiceSearch);
    RQNotificationCenter::addObserver(&recorder, &Recorder::onNote, kNotificationInvoiceSearch, QStringLiteral("a"));
    RQNotificationCenter::addObserver(&recorder, &Recorder::onNote, kNotificationInvoiceVettingSearch);

    RQNotificationCenter::removeObserver(&recorder, kNotificationInvoiceSearch, QStringLiteral("a"));
    RQNotificationCenter::postNotificationName(kNotificationInvoiceSearch, QStringLiteral("a"));
    EXPECT_EQ(recorder.seen, (QStringList{"kNotificationInvoiceSearch:a"})) << "only the object-bound one went";

    // Removal by name leaves this observer's other names alone: the search post adds nothing, but
    // the vetting post still arrives. Removal with just the observer then drops what is left, so
    // the size stays 2.
    RQNotificationCenter::removeObserver(&recorder, kNotificationInvoiceSearch);
    RQNotificationCenter::postNotificationName(kNotificationInvoiceSearch);
    RQNotificationCenter::postNotificationName(kNotificationInvoiceVettingSearch, QStringLiteral("v"));
    EXPECT_EQ(recorder.seen, (QStringList{"kNotificationInvoiceSearch:a", "kNotificationInvoiceVettingSearch:v"}));

    RQNotificationCenter::removeObserver(&recorder);
    RQNotificationCenter::postNotificationName(kNotificationInvoiceVettingSearch);
    EXPECT_EQ(recorder.seen.size(), 2);
}

TEST(RQNotificationCenter, PostFromWorkerThreadArrivesOnGuiThreadInOrder)
{
    QObject observer;
    QStringList received;
    bool allOnGuiThread = true;
    // The handler writes plain locals without a lock. That is sound only because delivery happens
    // on the GUI thread, which is also what the flag verifies.
    RQNotificationCenter::addObserver(&observer, kNotificationTickOffUser, [&](const RQNotification &note) {
        allOnGuiThread = allOnGuiThread && QThread::currentThread() == QCoreApplication::instance()->thread();
        received.append(note.object.toString());
    });
    std::unique_ptr<QThread> worker(QThread::create([] {
        for (int i = 0; i < 5; ++i)
            RQNotificationCenter::postNotificationName(kNotificationTickOffUser, QString::number(i));
    }));
    worker->start();
    // The GUI thread is blocked here while the worker posts. A post that waited for its handlers
    // would hold up the worker until this times out, so posting from another thread must queue and
    // return. The wait that follows lets the queued deliveries arrive.
    ASSERT_TRUE(worker->wait(5000));
    ASSERT_TRUE(tvx::test::waitUntil([&] { return received.size() == 5; }));
    EXPECT_EQ(received, (QStringList{"0", "1", "2", "3", "4"}));
    EXPECT_TRUE(allOnGuiThread);
}

} // namespace
