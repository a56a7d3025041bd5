#pragma once

#include "ModuleInformation.h"
#include "RQIndexPath.h"

#include <QList>
#include <QString>
#include <optional>

// Posted by module management after saving an arrangement; the home page re-reads it.
inline constexpr char kReloadModuleNotification[] = "kReloadModuleNotification";

// The module catalogue shipped with the application, the user's arrangement of it (section 0
// the home page, section 1 the other modules) and the history of opened modules that decides
// the new mark. The arrangement and history files are one pair per installation in the
// Documents folder, shared by every screen's manager and every user of the device.
class ModuleManager
{
public:
    using Arrangement = QList<QList<qint64>>;

    ModuleManager();

    // The arrangement, built afresh (Algorithms below) while hasToReloadData is set.
    Arrangement &userModule();
    // Section 0 of the arrangement; empty when there is none.
    QList<qint64> homeModule();
    bool hasToReloadData() const { return m_hasToReloadData; }
    void setHasToReloadData(bool reload) { m_hasToReloadData = reload; }

    // The catalogue records in file order: the bundled catalogue parsed once per process, one put
    // in its place (setBundleModulePath) read anew at every call.
    QList<ModuleInformation> bundleModule() const;
    std::optional<ModuleInformation> moduleInformationWithType(qint64 type) const;
    // The record at (section, item); an item past the end of its section counts as the last
    // one; none for an empty or missing section or a type the catalogue no longer lists.
    std::optional<ModuleInformation> moduleInformationWithIndexPath(const RQIndexPath &indexPath);
    // The catalogue marks the module new and it has never been opened.
    bool isNewModuleWithType(qint64 type);

    // The history as stored now (empty when there is no file); also kept as this manager's.
    QList<qint64> moduleHistory();
    // Records an opened module (once) in the history file.
    void addHistoryModuleWithType(qint64 type);

    // Moves one type inside the arrangement; nothing is written. Positions outside the
    // arrangement change nothing.
    void moveItemAtIndexPath(const RQIndexPath &from, const RQIndexPath &to);
    // Writes the arrangement to its file.
    bool save();
    // Writes the catalogue's default arrangement to the arrangement file.
    void bundleDataProcessing();

    static QString userModuleFilePath();
    static QString userModuleHistoryFilePath();

    // A module outside the home page still carries the new mark.
    static bool isExistHiddenNew();

    // The catalogue resource ("module.plist" of the application's home resources); tests
    // point it elsewhere, an empty path restores it.
    static void setBundleModulePath(const QString &path);
    static QString bundleModulePath();
    // The bundled catalogue, parsed on the first call from any thread.
    static const QList<ModuleInformation> &bundledCatalogue();

    // A name from a file or the server made safe as one file name inside its folder: every
    // character but letters, digits, '-', '_' and inner dots is percent-encoded.
    static QString safeFileName(const QString &name);

private:
    static QList<ModuleInformation> catalogueAt(const QString &path);
    static Arrangement readArrangement(const QString &path, bool *ok);
    static bool writeArrangement(const Arrangement &arrangement);

    QList<qint64> m_moduleHistory;
    bool m_hasToReloadData = true;
    Arrangement m_userModule;
};
