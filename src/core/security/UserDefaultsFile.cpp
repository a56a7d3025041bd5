/*
 * Decides which INI file a settings object opens: the file itself, or a private temporary copy
 * while a run is held. hold() fills heldFolder and heldPath, open() looks at heldPath first, and
 * release() clears both. Reports take a separate path: reportTrouble() logs each one but passes on
 * just the first of a run, to the handler or into untoldReport until setTroubleHandler() collects
 * it. Each group of state has its own mutex, and handlers are called with neither locked.
 */
#include "UserDefaultsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtDebug>
#include <optional>
#include <utility>

namespace {

constexpr QFileDevice::Permissions kOwnerOnlyFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kOwnerOnlyFolder = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
constexpr QFileDevice::Permissions kOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
    | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

// Guards the three variables below. It is not recursive, so open() leaves its locked block before
// calling filePath(), which locks it again.
QMutex pathMutex;
QString overriddenPath;
std::unique_ptr<QTemporaryDir> heldFolder;
QString heldPath;

QMutex troubleMutex;
UserDefaultsFile::TroubleHandler troubleHandler;
std::optional<UserDefaultsFile::Report> untoldReport;
bool toldThisRun = false;

const char *troubleName(UserDefaultsFile::Trouble trouble)
{
    switch (trouble) {
    case UserDefaultsFile::Trouble::Damaged:
        return "damaged";
    case UserDefaultsFile::Trouble::Unreadable:
        return "unreadable";
    case UserDefaultsFile::Trouble::Unwritable:
        return "not writable";
    case UserDefaultsFile::Trouble::Shortened:
        return "missing settings of the last start, put back from its copy";
    }
    return "in trouble";
}

} // namespace

QString UserDefaultsFile::filePath()
{
    {
        QMutexLocker locker(&pathMutex);
        if (!overriddenPath.isEmpty())
            return overriddenPath;
    }
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/UserDefaults.ini");
}

void UserDefaultsFile::setFilePath(const QString &path)
{
    // Comes before the lock because release() takes the same mutex.
    release();
    QMutexLocker locker(&pathMutex);
    overriddenPath = path;
}

std::unique_ptr<QSettings> UserDefaultsFile::open()
{
    {
        QMutexLocker locker(&pathMutex);
        if (!heldPath.isEmpty())
            return std::make_unique<QSettings>(heldPath, QSettings::IniFormat);
    }
    return std::make_unique<QSettings>(filePath(), QSettings::IniFormat);
}

bool UserDefaultsFile::hold(const QByteArray &content)
{
    // An earlier hold ends first, so when a step below fails the run is not held and open() goes
    // to the file itself.
    release();
    // The copy holds the user's record like the file does: a folder only its owner can enter.
    auto folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/torvex-settings-XXXXXX"));
    if (!folder->isValid())
        return false;
    QFile::setPermissions(folder->path(), kOwnerOnlyFolder);
    const QString path = folder->filePath(QStringLiteral("UserDefaults.ini"));
    QFile copy(path);
    // Leaving early destroys the folder object, and QTemporaryDir removes the directory with it.
    if (!copy.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnlyFile) || copy.write(content) != content.size())
        return false;
    // Closing writes out buffered bytes before heldPath lets open() hand the copy to QSettings.
    copy.close();
    QMutexLocker locker(&pathMutex);
    heldFolder = std::move(folder);
    heldPath = path;
    return true;
}

void UserDefaultsFile::release()
{
    // Declared outside the locked block, so the directory is deleted after the mutex is free
    // again.
    std::unique_ptr<QTemporaryDir> ended;
    {
        QMutexLocker locker(&pathMutex);
        ended = std::move(heldFolder);
        heldPath.clear();
    }
}

bool UserDefaultsFile::isHeld()
{
    QMutexLocker locker(&pathMutex);
    return !heldPath.isEmpty();
}

// Deepest folder first. With the root /home/u/.config, a file in /home/u/.config/A/B gives A/B,
// then A, and stops before the root; a file in /tmp/x gives /tmp/x alone.
QStringList UserDefaultsFile::ownedFolders()
{
    const QString root = QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    QString folder = QFileInfo(filePath()).absolutePath();
    QStringList folders{folder};
    for (;;) {
        const QString parent = QFileInfo(folder).absolutePath();
        // The first test ends the climb at the top of the file system. The slash keeps a sibling
        // such as /home/u/.config-old from passing as a folder inside the root.
        if (parent == folder || parent == root || !parent.startsWith(root + QLatin1Char('/')))
            break;
        folders.append(parent);
        folder = parent;
    }
    return folders;
}

void UserDefaultsFile::restrictPermissions()
{
    // A held run leaves the file and its folders as they were found.
    if (isHeld())
        return;
    const QString path = filePath();
    const QStringList folders = ownedFolders();
    // The first folder is the deepest, so mkpath creates the others on the way.
    if (!QDir().mkpath(folders.first()))
        return;
    // Rights of others are taken away; the owner's are never added.
    const auto ownerOnly = [](const QString &entry, QFileDevice::Permissions owner) {
        // A folder at 0755 becomes 0700 and a file at 0644 becomes 0600, while a file at 0444 ends
        // as 0400, still read-only.
        const QFileDevice::Permissions now = QFileInfo(entry).permissions();
        if (now & kOthers)
            QFile::setPermissions(entry, now & owner);
    };
    for (const QString &folder : folders)
        ownerOnly(folder, kOwnerOnlyFolder);
    QFile file(path);
    if (!file.exists()) {
        // Made owner-only here: the settings writer keeps the rights of the file it replaces.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnlyFile))
            file.close();
        return;
    }
    ownerOnly(path, kOwnerOnlyFile);
}

void UserDefaultsFile::setTroubleHandler(TroubleHandler handler)
{
    std::optional<Report> untold;
    {
        QMutexLocker locker(&troubleMutex);
        troubleHandler = handler;
        // Clearing the handler leaves a waiting report in place for the next one.
        if (troubleHandler)
            untold = std::exchange(untoldReport, std::nullopt);
    }
    if (untold && handler)
        handler(*untold);
}

void UserDefaultsFile::reportTrouble(const Report &report)
{
    qWarning("UserDefaults: the settings file %s is %s%s", qPrintable(report.filePath), troubleName(report.trouble),
             report.keptCopy.isEmpty() ? "" : qPrintable(QStringLiteral("; its bytes are kept in ") + report.keptCopy));
    TroubleHandler handler;
    {
        QMutexLocker locker(&troubleMutex);
        if (toldThisRun)
            return;
        // Set even without a handler, so a later report of the run cannot replace the one waiting
        // in untoldReport.
        toldThisRun = true;
        handler = troubleHandler;
        if (!handler)
            untoldReport = report;
    }
    if (handler)
        handler(report);
}

// Also drops a report of the previous run that no handler has collected.
void UserDefaultsFile::beginRun()
{
    QMutexLocker locker(&troubleMutex);
    toldThisRun = false;
    untoldReport.reset();
}

bool UserDefaultsFile::save(QSettings &settings)
{
    settings.sync();
    // sync() gives no result of its own, so the status tells. AccessError alone counts as failure
    // here; a FormatError still returns true.
    if (settings.status() != QSettings::AccessError)
        return true;
    Report report;
    report.trouble = Trouble::Unwritable;
    // For settings opened during a hold this is the path of the private copy.
    report.filePath = settings.fileName();
    reportTrouble(report);
    return false;
}
