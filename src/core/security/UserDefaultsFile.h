#pragma once

#include <QString>
#include <memory>

class QSettings;

// Where the application's standard user defaults live: one INI file in the config location.
// The typed preferences and the record cipher's passphrase setting read the same file.
class UserDefaultsFile
{
public:
    // The INI file in use: the one set for tests, else "UserDefaults.ini" in the config location.
    static QString filePath();
    // Points every later open() at another file; an empty path returns to the default.
    static void setFilePath(const QString &path);
    // A settings object over the file. Objects over one file share one cache in a process.
    static std::unique_ptr<QSettings> open();
};
