#pragma once

#include <QObject>
#include <functional>

// Keeps the signed-in user's own identity documents fresh: reloaded after every sign-in and
// automatic re-login, and once shortly after start when the user record holds none.
class RQCertificateUpdater
{
public:
    using DoneBlock = std::function<void(bool success, const QString &message)>;

    // Hears the sign-in notifications and schedules the start-up refresh; once per process.
    static void install();
    // Reloads the documents only when a user is signed in and the record holds none; otherwise
    // the block runs at once with success and no message.
    static void updateUserInfofCertificateEntityIfNeeded(DoneBlock block);
    // Reloads the documents whatever the record holds.
    static void updateUserInfofCertificateEntity();
    // Seconds between start and the refresh-if-needed (5).
    static constexpr int kStartDelayMs = 5000;
};
