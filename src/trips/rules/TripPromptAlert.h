#pragma once

#include <QObject>
#include <QString>
#include <functional>

// The questions the trip rules and requests ask the user, on the application's own alerts. The
// alert carries the object name given, so tests and screens can find and answer it. The answer
// is dropped when the context given is gone by then (the screen that asked has closed).
class TripPromptAlert
{
public:
    // A two-button question; the block gets true for the right-hand (ok) button.
    static void ask(const QString &objectName, const QString &title, const QString &message, const QString &cancelTitle,
                    const QString &okTitle, const QObject *context, std::function<void(bool ok)> block);
    // A reason typed by the user (at most maxLength characters); only a confirmed, non-empty
    // text reaches the block.
    static void askReason(const QString &objectName, const QString &title, const QString &placeholder, int maxLength,
                          const QObject *context, std::function<void(const QString &reason)> block);
    // A booking's reason on the reason input (RQCustomAlertView): type 0 the delay reason
    // ("delayReasonAlert"), 1 the over-standard reason ("overStandardReasonAlert"). A blank or too
    // long text keeps the input open with its message; cancelling answers nothing.
    static void askBookingReason(qint64 type, const QObject *context, std::function<void(const QString &reason)> block);
};
