/*
 * Runs a block, then turns nested event loops until its shared flag is set or the time is up.
 */
#include "RQRunLoop.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QtDebug>

bool RQRunLoop::performBlockAndWait(const std::function<void(const FinishedFlag &)> &block, double timeoutInterval)
{
    if (!block) {
        qWarning("performBlockAndWait: no block to run");
        return true;
    }
    if (timeoutInterval < 0) {
        qWarning("%lf is invalid for timeout interval", timeoutInterval);
        return true;
    }
    const FinishedFlag finished = std::make_shared<std::atomic_bool>(false);
    QElapsedTimer clock;
    clock.start();
    block(finished);
    const qint64 timeoutMs = qint64(timeoutInterval * 1000);
    // A flag set inside the block itself skips the wait. Setting it later does not end the current
    // slice, so the answer can come about 0.1 s late.
    while (!finished->load() && clock.elapsed() < timeoutMs) {
        QEventLoop loop;
        QTimer::singleShot(100, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return !finished->load();
}
