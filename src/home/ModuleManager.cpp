/*
 * Merges the shipped module catalogue with the stored arrangement and keeps the list of opened
 * modules. The first userModule() call reads the arrangement file, adds catalogue records it
 * lacks, drops withdrawn ones and writes the result back; later calls return the list in memory
 * until the reload flag is set. Moves edit that list alone, so save() has to come before the next
 * reload or they are lost. The history is instead read from its file at each question, because
 * other managers write it too.
 */
#include "ModuleManager.h"

#include "ModulePropertyList.h"
#include "RQFileManager.h"

#include <QFile>
#include <QSet>
#include <QUrl>
#include <QVariantList>

namespace {

constexpr char kBundledCatalogue[] = ":/home/module.plist";

QString &catalogueOverride()
{
    static QString path;
    return path;
}

QVariantList toVariant(const QList<qint64> &types)
{
    QVariantList list;
    for (qint64 type : types)
        list.append(type);
    return list;
}

// A list of integers; false when any element is something else.
bool readTypes(const QVariant &value, QList<qint64> *types)
{
    if (value.typeId() != QMetaType::QVariantList)
        return false;
    for (const QVariant &element : value.toList()) {
        // The property-list parser yields integers as LongLong, so another type here means the
        // file is no list of types. Elements read before the bad one stay in the output, so
        // callers must discard it on false.
        if (element.typeId() != QMetaType::LongLong)
            return false;
        types->append(element.toLongLong());
    }
    return true;
}

} // namespace

ModuleManager::ModuleManager() = default;

QString ModuleManager::bundleModulePath()
{
    return catalogueOverride().isEmpty() ? QString::fromLatin1(kBundledCatalogue) : catalogueOverride();
}

void ModuleManager::setBundleModulePath(const QString &path)
{
    catalogueOverride() = path;
}

QString ModuleManager::userModuleFilePath()
{
    // The name is joined without a separator, so the folder path has to end in a slash.
    return RQFileManager::documentURL().toLocalFile() + QStringLiteral("module.plist");
}

QString ModuleManager::userModuleHistoryFilePath()
{
    return RQFileManager::documentURL().toLocalFile() + QStringLiteral("moduleHistory.plist");
}

QString ModuleManager::safeFileName(const QString &name)
{
    // '~' is named because Qt otherwise leaves it as it is. '%' becomes %25, so a name already
    // holding %2E stays distinct from one with a dot. For example "..a/b" becomes "..a%2Fb" here
    // and "%2E%2Ea%2Fb" once the leading dots are replaced.
    QString safe = QString::fromLatin1(QUrl::toPercentEncoding(name, QByteArray(), "~"));
    // Leading dots would make "." and ".." or a hidden file; inner dots are harmless.
    qsizetype dots = 0;
    while (dots < safe.size() && safe.at(dots) == QLatin1Char('.'))
        ++dots;
    return QStringLiteral("%2E").repeated(dots) + safe.mid(dots);
}

QList<ModuleInformation> ModuleManager::bundleModule() const
{
    // The bundled catalogue never changes while the application runs, and the home page asks
    // for it once per tile: it is parsed once. A catalogue put in its place is read each time.
    const QString path = bundleModulePath();
    if (path == QLatin1String(kBundledCatalogue))
        return bundledCatalogue();
    return catalogueAt(path);
}

const QList<ModuleInformation> &ModuleManager::bundledCatalogue()
{
    // On whichever thread asks first: the launch asks beside the home page's building.
    static const QList<ModuleInformation> records = catalogueAt(QString::fromLatin1(kBundledCatalogue));
    return records;
}

QList<ModuleInformation> ModuleManager::catalogueAt(const QString &path)
{
    QList<ModuleInformation> records;
    // An unreadable file gives an invalid value, whose list is empty, so the catalogue is then
    // empty too.
    const QVariant root = ModulePropertyList::read(path);
    for (const QVariant &entry : root.toList()) {
        if (entry.typeId() != QMetaType::QVariantMap)
            continue;
        ModuleInformation record;
        record.mapJsonDictionary(QJsonObject::fromVariantMap(entry.toMap()));
        records.append(record);
    }
    return records;
}

std::optional<ModuleInformation> ModuleManager::moduleInformationWithType(qint64 type) const
{
    for (const ModuleInformation &record : bundleModule()) {
        if (record.type == type)
            return record;
    }
    return std::nullopt;
}

std::optional<ModuleInformation> ModuleManager::moduleInformationWithIndexPath(const RQIndexPath &indexPath)
{
    const Arrangement &arrangement = userModule();
    if (indexPath.section < 0 || indexPath.section >= arrangement.size())
        return std::nullopt;
    const QList<qint64> &section = arrangement.at(indexPath.section);
    if (section.isEmpty() || indexPath.row < 0)
        return std::nullopt;
    return moduleInformationWithType(section.at(qMin<qsizetype>(indexPath.row, section.size() - 1)));
}

bool ModuleManager::isNewModuleWithType(qint64 type)
{
    const auto record = moduleInformationWithType(type);
    if (!record || !record->isNew)
        return false;
    // The history file is read only for records marked new, and afresh, so a module opened through
    // another manager loses its mark here too.
    return !moduleHistory().contains(type);
}

QList<qint64> ModuleManager::moduleHistory()
{
    QList<qint64> history;
    // A missing file and a list with one bad element both count as an empty history.
    if (!readTypes(ModulePropertyList::read(userModuleHistoryFilePath()), &history))
        history.clear();
    m_moduleHistory = history;
    return m_moduleHistory;
}

void ModuleManager::addHistoryModuleWithType(qint64 type)
{
    // Read afresh: another screen's manager may have recorded modules since this one last
    // looked, and writing an old list back would bring their new marks back.
    moduleHistory();
    if (m_moduleHistory.contains(type))
        return;
    m_moduleHistory.append(type);
    ModulePropertyList::write(userModuleHistoryFilePath(), toVariant(m_moduleHistory));
}

ModuleManager::Arrangement ModuleManager::readArrangement(const QString &path, bool *ok)
{
    Arrangement arrangement;
    const QVariant root = ModulePropertyList::read(path);
    *ok = root.typeId() == QMetaType::QVariantList;
    if (!*ok)
        return arrangement;
    for (const QVariant &sectionValue : root.toList()) {
        QList<qint64> section;
        // One bad section rejects the whole file, so userModule() rebuilds from the catalogue
        // instead of keeping half an arrangement.
        if (!readTypes(sectionValue, &section)) {
            *ok = false;
            return {};
        }
        arrangement.append(section);
    }
    return arrangement;
}

bool ModuleManager::writeArrangement(const Arrangement &arrangement)
{
    QVariantList root;
    // Each section is wrapped in a QVariant to stay one nested element. Appending the bare list
    // would add its elements one by one: [[1, 2], [3]] would be stored as [1, 2, 3], which reads
    // back as no arrangement.
    for (const QList<qint64> &section : arrangement)
        root.append(QVariant(toVariant(section)));
    return ModulePropertyList::write(userModuleFilePath(), root);
}

void ModuleManager::bundleDataProcessing()
{
    Arrangement arrangement;
    for (const ModuleInformation &record : bundleModule()) {
        if (record.isDelete || record.section < 0)
            continue;
        // Pads with empty sections up to the record's own: a first record of section 1 creates
        // sections 0 and 1 and goes into the latter.
        while (arrangement.size() <= record.section)
            arrangement.append(QList<qint64>());
        arrangement[record.section].append(record.type);
    }
    writeArrangement(arrangement);
}

ModuleManager::Arrangement &ModuleManager::userModule()
{
    if (!m_hasToReloadData)
        return m_userModule;
    bool ok = false;
    Arrangement arrangement;
    if (QFile::exists(userModuleFilePath()))
        arrangement = readArrangement(userModuleFilePath(), &ok);
    const QList<ModuleInformation> catalogue = bundleModule();
    if (ok) {
        // A type the user already has keeps its place, whatever default section the catalogue
        // gives it.
        QSet<qint64> held;
        for (const QList<qint64> &section : std::as_const(arrangement))
            for (qint64 type : section)
                held.insert(type);
        for (const ModuleInformation &record : catalogue) {
            if (record.isDelete || held.contains(record.type))
                continue;
            // With two sections, a record of section 1 joins it (2 > 2 is false), while one of
            // section 2 (3 > 2) opens a new section at the end.
            if (record.section < 0 || record.section + 1 > arrangement.size())
                arrangement.append(QList<qint64>{record.type});
            else
                arrangement[record.section].append(record.type);
            held.insert(record.type);
        }
        // Withdrawn types are taken out of every section, since the user may have moved them from
        // their default one.
        for (const ModuleInformation &record : catalogue) {
            if (!record.isDelete)
                continue;
            for (QList<qint64> &section : arrangement)
                section.removeAll(record.type);
        }
        writeArrangement(arrangement);
    } else {
        // No file yet, or one that is no arrangement: start again from the catalogue.
        bundleDataProcessing();
        // Read back to learn whether the write worked, as bundleDataProcessing() reports nothing.
        arrangement = readArrangement(userModuleFilePath(), &ok);
        if (!ok) {
            // The Documents folder cannot be written; keep the default in memory.
            arrangement.clear();
            for (const ModuleInformation &record : catalogue) {
                if (record.isDelete || record.section < 0)
                    continue;
                while (arrangement.size() <= record.section)
                    arrangement.append(QList<qint64>());
                arrangement[record.section].append(record.type);
            }
        }
    }
    m_hasToReloadData = false;
    m_userModule = arrangement;
    return m_userModule;
}

QList<qint64> ModuleManager::homeModule()
{
    const Arrangement &arrangement = userModule();
    return arrangement.isEmpty() ? QList<qint64>() : arrangement.first();
}

void ModuleManager::moveItemAtIndexPath(const RQIndexPath &from, const RQIndexPath &to)
{
    Arrangement &arrangement = userModule();
    if (from.section < 0 || from.section >= arrangement.size() || to.section < 0 || to.section >= arrangement.size())
        return;
    QList<qint64> &source = arrangement[from.section];
    if (from.row < 0 || from.row >= source.size() || to.row < 0)
        return;
    // Taken out before inserting, so within one section the destination row counts in the
    // shortened list: moving row 0 to row 2 in [4, 5, 6, 7] gives [5, 6, 4, 7]. A row past the end
    // appends.
    const qint64 type = source.takeAt(from.row);
    QList<qint64> &target = arrangement[to.section];
    target.insert(qMin<qsizetype>(to.row, target.size()), type);
}

bool ModuleManager::save()
{
    // With the reload flag set, userModule() rebuilds from the file first, so earlier unsaved
    // moves are not what gets written.
    return writeArrangement(userModule());
}

bool ModuleManager::isExistHiddenNew()
{
    // A new manager starts with the reload flag set, so it judges the stored arrangement, not
    // moves pending in another manager.
    ModuleManager manager;
    const Arrangement arrangement = manager.userModule();
    if (arrangement.size() < 2)
        return false;
    for (qint64 type : arrangement.at(1)) {
        if (manager.isNewModuleWithType(type))
            return true;
    }
    return false;
}
