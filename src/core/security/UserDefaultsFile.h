#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QSettings;

// Where the application's standard user defaults live: one INI file in the config location.
// The typed preferences and the record cipher's passphrase setting read the same file.
//
// The file holds the signed-in user's record, so it is kept owner-only. When it cannot be read
// or written, a run may be "held": every open() then reads and writes a private copy, and the
// file itself is left exactly as it was found.
class UserDefaultsFile
{
public:
    // The INI file in use: the one set for tests, else "UserDefaults.ini" in the config location.
    static QString filePath();
    // Points every later open() at another file (ending a hold); an empty path returns to the default.
    static void setFilePath(const QString &path);
    // A settings object over the file, or over this run's private copy while held. Objects over
    // one file share one cache in a process.
    static std::unique_ptr<QSettings> open();

    // From now on open() reads and writes a private copy (owner-only, in an owner-only folder)
    // that starts with `content`. False when no copy could be made.
    static bool hold(const QByteArray &content);
    // Back to the file itself; the private copy is removed.
    static void release();
    static bool isHeld();

    // The file owner-only (0600) and the folders made for it owner-only (0700): those from the
    // file's own up to the config root, or the file's own folder alone for a file elsewhere.
    // Also a file found with wider rights. A missing file is created empty and owner-only, so
    // the settings writer, which keeps an existing file's rights, never makes it readable to
    // others.
    static void restrictPermissions();
    static QStringList ownedFolders();

    // What went wrong with the file; logged as a warning each time, told to the user once a run.
    enum class Trouble {
        Damaged,    // parts could not be read; what could be read was kept
        Unreadable, // no right to read the file: this run is held
        Unwritable, // no right to write the file or its folder: changes stay in this run
        Shortened,  // readable, but settings of the last start were missing: put back from its copy
    };
    struct Report
    {
        Trouble trouble = Trouble::Damaged;
        QString filePath;
        // Where the damaged file's bytes were kept; empty when they could not be copied.
        QString keptCopy;
        // Settings missing from the file were taken from the copy made at the last start.
        bool fromBackup = false;
        // The damage took the sign-in (the user signs in again) / other settings.
        bool signInLost = false;
        bool othersLost = false;
    };
    using TroubleHandler = std::function<void(const Report &)>;
    // How the application tells the user. A report made before a handler is installed is
    // handed to it when it is installed.
    static void setTroubleHandler(TroubleHandler handler);
    static void reportTrouble(const Report &report);
    // A new run: the next trouble is told again.
    static void beginRun();

    // Writes these settings to the file now; a write that does not reach it is reported.
    static bool save(QSettings &settings);
};
