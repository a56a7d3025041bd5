/*
 * Ends the process the way the system would have done without a handler, and reads a short piece
 * of the call stack as text. handleException first puts back the default terminate and signal
 * actions, because raising or rethrowing before that could lead straight back into an installed
 * handler.
 */
#include "UncaughtExceptionHandler.h"

#include <csignal>
#include <cstdlib>
#include <execinfo.h>

const QString UncaughtExceptionHandler::kSignalExceptionName = QStringLiteral("UncaughtExceptionHandlerSignalExceptionName");
const QString UncaughtExceptionHandler::kSignalKey = QStringLiteral("UncaughtExceptionHandlerSignalKey");

void UncaughtExceptionHandler::handleException(const QString &name, const QVariantMap &userInfo,
                                               std::exception_ptr exception)
{
    validateAndSaveCriticalApplicationData();
    dismissed = true;

    std::set_terminate(nullptr);
    for (int fatal : {SIGABRT, SIGILL, SIGSEGV, SIGFPE, SIGBUS, SIGPIPE})
        std::signal(fatal, SIG_DFL);

    if (name == kSignalExceptionName) {
        std::raise(userInfo.value(kSignalKey).toInt());
    } else if (exception) {
        std::rethrow_exception(exception);
    }
    // Reached without an exception, or when raise() returns: a missing kSignalKey reads as 0, and
    // signal 0 ends nothing.
    std::abort();
}

QStringList UncaughtExceptionHandler::backtrace()
{
    void *frames[128];
    const int count = ::backtrace(frames, 128);
    char **symbols = ::backtrace_symbols(frames, count);
    QStringList result;
    if (!symbols)
        return result;
    for (int i = 4; i < count && i < 9; ++i)
        result.append(QString::fromLocal8Bit(symbols[i]));
    // The texts lie in the same block as the array, so one free releases them all.
    std::free(symbols);
    return result;
}

void UncaughtExceptionHandler::alertViewClickedButtonAtIndex(int buttonIndex)
{
    if (buttonIndex == 0)
        dismissed = true;
}
