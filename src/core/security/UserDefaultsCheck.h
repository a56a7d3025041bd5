#pragma once

#include "UserDefaultsFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// Looks at the settings file at launch, before anything reads it, so that a file that is cut
// short, garbled, unreadable or unwritable is said and loses nothing that can be kept:
// - readable lines are kept and the rest left out (the damaged bytes are kept beside the file),
//   and settings missing from it are taken from the copy made at the last healthy start;
// - a file that cannot be read or written is left as it is and the run is held;
// - a healthy file is made owner-only and copied for the next start.
// - a readable file that lacks one of `lastingKeys` held by that copy, or that holds no key at
//   all, was cut at a line end or emptied: what it lacks is put back from the copy.
// The keys of a sign-in are never taken from that copy: a sign-out made since must stick.
class UserDefaultsCheck
{
public:
    // Nothing when the file is healthy or absent; otherwise what was found and done (also
    // reported through UserDefaultsFile::reportTrouble). `lastingKeys` are keys the application
    // writes and never removes (the server address), so their absence means the file lost them.
    static std::optional<UserDefaultsFile::Report> prepareAtLaunch(const QStringList &signInKeys,
                                                                   const QStringList &lastingKeys = {});

    // The copy made at the last healthy start, without the sign-in keys.
    static QString backupPath();

    // The lines of an INI text the settings reader can read as they were written: a line cut
    // short, one with bytes that are no text, one that is no key, section or comment, and the
    // keys under a broken section heading are left out (`damaged` then says so, and whether a
    // key of `signInKeys` or others went with them). With `leaveOutSignIn` the sign-in keys are
    // left out as well, without counting as damage.
    struct Lines
    {
        QByteArray text;
        bool damaged = false;
        bool signInLost = false;
        bool othersLost = false;
    };
    static Lines readableLines(const QByteArray &content, const QStringList &signInKeys = {}, bool leaveOutSignIn = false);
    // The keys (as "section/key", General's without a section) of an INI text's readable lines.
    static QStringList keysOf(const QByteArray &content);
    // `content` with the keys of `fallback` that it lacks added to their sections.
    static QByteArray withMissingKeys(const QByteArray &content, const QByteArray &fallback);
};
