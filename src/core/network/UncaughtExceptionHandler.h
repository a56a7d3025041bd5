#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <exception>

// Hands a crash on to the system's default handling: restores the default action of the fatal
// signals and raises the signal again, or rethrows the exception. Not installed at launch; the
// crash reporter collects crashes.
class UncaughtExceptionHandler
{
public:
    static const QString kSignalExceptionName; // "UncaughtExceptionHandlerSignalExceptionName"
    static const QString kSignalKey;           // "UncaughtExceptionHandlerSignalKey"

    bool dismissed = false;

    // For a signal exception raises the signal under kSignalKey of userInfo; otherwise
    // rethrows `exception`, or aborts when there is none. Does not return.
    [[noreturn]] void handleException(const QString &name, const QVariantMap &userInfo,
                                      std::exception_ptr exception = std::current_exception());

    // Symbols of the stack frames 4 to 8 of the current call stack, as far as they exist.
    static QStringList backtrace();

    void alertViewClickedButtonAtIndex(int buttonIndex);
    void validateAndSaveCriticalApplicationData() {}
};
