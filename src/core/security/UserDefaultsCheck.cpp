#include "UserDefaultsCheck.h"

#include "RQFileManager.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>
#include <QStringDecoder>
#include <QTemporaryFile>
#include <utility>

namespace {

constexpr QFileDevice::Permissions kPrivateFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
const QByteArray kGeneral = QByteArrayLiteral("General");

struct Section
{
    QByteArray name;
    QList<std::pair<QByteArray, QByteArray>> entries; // key, whole line
};

// Bytes the settings writer never leaves raw: it escapes every control character.
bool isText(const QByteArray &line)
{
    for (const char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && byte != '\t') || byte == 0x7f)
            return false;
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder(line);
    return !decoder.hasError();
}

// Keys and section names are written percent-escaped: printable ASCII only.
bool isName(const QByteArray &name)
{
    if (name.isEmpty())
        return false;
    for (const char c : name) {
        if (c < 0x20 || c > 0x7e)
            return false;
    }
    return true;
}

// A value as the writer leaves it: quotes closed, a typed value ("@ByteArray(…)") with its
// closing bracket, no backslash that would join the next line.
bool isWholeValue(const QByteArray &raw)
{
    const QByteArray value = raw.trimmed();
    int quotes = 0;
    int trailingBackslashes = 0;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value.at(i) == '\\') {
            if (i + 1 == value.size())
                trailingBackslashes = 1;
            ++i;
            continue;
        }
        if (value.at(i) == '"')
            ++quotes;
    }
    if (quotes % 2 != 0 || trailingBackslashes)
        return false;
    QByteArray inner = value;
    if (inner.size() >= 2 && inner.startsWith('"') && inner.endsWith('"'))
        inner = inner.mid(1, inner.size() - 2);
    if (inner.startsWith('@') && !inner.startsWith("@@"))
        return inner.contains('(') && inner.endsWith(')');
    return true;
}

QString fullKey(const QByteArray &section, const QByteArray &key)
{
    const QString name = QString::fromLatin1(key);
    return section == kGeneral ? name : QString::fromLatin1(section) + QLatin1Char('/') + name;
}

Section &sectionNamed(QList<Section> &sections, const QByteArray &name)
{
    for (Section &section : sections) {
        if (section.name == name)
            return section;
    }
    sections.append(Section{name, {}});
    return sections.last();
}

void put(Section &section, const QByteArray &key, const QByteArray &line)
{
    for (auto &entry : section.entries) {
        if (entry.first == key) {
            entry.second = line;
            return;
        }
    }
    section.entries.append({key, line});
}

// What parsing left out: whether any line was, and whose keys they held (as far as a broken
// line still shows its key).
struct Damage
{
    bool any = false;
    bool signIn = false;
    bool others = false;
};

void noteDropped(Damage *damage, const QStringList &signInKeys, const QByteArray &section, const QByteArray &line)
{
    damage->any = true;
    const qsizetype equals = line.indexOf('=');
    const QByteArray key = equals > 0 ? line.left(equals).trimmed() : QByteArray();
    if (isName(key) && signInKeys.contains(fullKey(section, key)))
        damage->signIn = true;
    else
        damage->others = true;
}

// The readable lines by section. Keys in `signInKeys` are noted when their line is damaged, and
// left out (without counting as damage) when `leaveOutSignIn` is set.
QList<Section> parse(const QByteArray &content, const QStringList &signInKeys, bool leaveOutSignIn, Damage *damage)
{
    QList<Section> sections;
    QList<QByteArray> pieces = content.split('\n');
    // Every line the writer makes ends with a line break: a last piece without one was cut.
    QByteArray cut;
    if (!pieces.isEmpty())
        cut = pieces.takeLast();
    QByteArray current = kGeneral;
    bool skipping = false;
    for (QByteArray line : std::as_const(pieces)) {
        if (line.endsWith('\r'))
            line.chop(1);
        const QByteArray trimmed = line.trimmed();
        if (trimmed.isEmpty())
            continue;
        if (trimmed.startsWith('[')) {
            const QByteArray name = trimmed.mid(1, trimmed.size() - 2);
            skipping = !trimmed.endsWith(']') || !isName(name);
            if (skipping)
                damage->any = damage->others = true; // its keys cannot be placed: they go with it
            else
                current = name;
            continue;
        }
        if (skipping) {
            noteDropped(damage, {}, current, line);
            continue;
        }
        if (!isText(line)) {
            noteDropped(damage, signInKeys, current, line);
            continue;
        }
        if (trimmed.startsWith(';') || trimmed.startsWith('#'))
            continue;
        const qsizetype equals = line.indexOf('=');
        const QByteArray key = equals > 0 ? line.left(equals).trimmed() : QByteArray();
        if (!isName(key) || !isWholeValue(line.mid(equals + 1))) {
            noteDropped(damage, signInKeys, current, line);
            continue;
        }
        if (leaveOutSignIn && signInKeys.contains(fullKey(current, key)))
            continue;
        put(sectionNamed(sections, current), key, line);
    }
    if (!cut.isEmpty()) {
        // What followed the cut is gone too, whatever it held.
        noteDropped(damage, signInKeys, current, cut);
        damage->others = true;
    }
    return sections;
}

QByteArray serialise(const QList<Section> &sections)
{
    QByteArray text;
    for (const Section &section : sections) {
        if (section.entries.isEmpty())
            continue;
        if (!text.isEmpty())
            text += '\n';
        text += '[' + section.name + "]\n";
        for (const auto &entry : section.entries)
            text += entry.second + '\n';
    }
    return text;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creating a file beside it is what the settings writer does to replace the file.
bool canWrite(const QString &path)
{
    QFile file(path);
    if (file.exists() && !file.open(QIODevice::ReadWrite))
        return false;
    file.close();
    QTemporaryFile probe(QFileInfo(path).absolutePath() + QStringLiteral("/.UserDefaults-probe-XXXXXX"));
    return probe.open();
}

bool writeOwnerOnly(const QString &path, const QByteArray &content)
{
    QFile::remove(path);
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kPrivateFile) && file.write(content) == content.size();
}

// The damaged bytes beside the file, under a name that is not taken.
QString keepDamagedBytes(const QString &path, const QByteArray &content)
{
    const QString target = RQFileManager::damagedCopyPath(path);
    QFile file(target);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kPrivateFile) || file.write(content) != content.size()) {
        file.remove();
        return {};
    }
    return target;
}

bool replaceFile(const QString &path, const QByteArray &content)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.setPermissions(kPrivateFile);
    file.write(content);
    return file.commit();
}

} // namespace

QString UserDefaultsCheck::backupPath()
{
    return UserDefaultsFile::filePath() + QStringLiteral(".last-start");
}

UserDefaultsCheck::Lines UserDefaultsCheck::readableLines(const QByteArray &content, const QStringList &signInKeys,
                                                         bool leaveOutSignIn)
{
    Damage damage;
    Lines lines;
    lines.text = serialise(parse(content, signInKeys, leaveOutSignIn, &damage));
    lines.damaged = damage.any;
    lines.signInLost = damage.signIn;
    lines.othersLost = damage.others;
    return lines;
}

QStringList UserDefaultsCheck::keysOf(const QByteArray &content)
{
    Damage ignored;
    QStringList keys;
    for (const Section &section : parse(content, {}, false, &ignored)) {
        for (const auto &entry : section.entries)
            keys << fullKey(section.name, entry.first);
    }
    return keys;
}

QByteArray UserDefaultsCheck::withMissingKeys(const QByteArray &content, const QByteArray &fallback)
{
    Damage ignored;
    QList<Section> sections = parse(content, {}, false, &ignored);
    for (const Section &extra : parse(fallback, {}, false, &ignored)) {
        Section &section = sectionNamed(sections, extra.name);
        for (const auto &entry : extra.entries) {
            bool present = false;
            for (const auto &own : std::as_const(section.entries))
                present = present || own.first == entry.first;
            if (!present)
                section.entries.append(entry);
        }
    }
    return serialise(sections);
}

std::optional<UserDefaultsFile::Report> UserDefaultsCheck::prepareAtLaunch(const QStringList &signInKeys,
                                                                           const QStringList &lastingKeys)
{
    UserDefaultsFile::beginRun();
    UserDefaultsFile::release();
    const QString path = UserDefaultsFile::filePath();
    UserDefaultsFile::Report report;
    report.filePath = path;
    const auto held = [&](UserDefaultsFile::Trouble trouble, const QByteArray &content) {
        report.trouble = trouble;
        UserDefaultsFile::hold(content);
        UserDefaultsFile::reportTrouble(report);
        return report;
    };
    const QByteArray backup = readableLines(readAll(backupPath()), signInKeys, true).text;

    QFile file(path);
    if (!file.exists()) {
        // A first start: the folders and an empty file are made owner-only before any setting.
        UserDefaultsFile::restrictPermissions();
        if (!QFileInfo::exists(path) || !canWrite(path))
            return held(UserDefaultsFile::Trouble::Unwritable, {});
        return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        // Nothing of the file can be read: this run starts from the last start's copy, and the
        // file, which may hold more, is not replaced.
        report.fromBackup = !backup.isEmpty();
        return held(UserDefaultsFile::Trouble::Unreadable, backup);
    }
    const QByteArray content = file.readAll();
    file.close();
    const Lines lines = readableLines(content, signInKeys);
    const bool writable = canWrite(path);

    if (!lines.damaged) {
        // Cut at a line end or emptied, the file still reads well: what it lost shows against the
        // last start's copy, in the keys that are never removed or in the file holding no key.
        const QStringList own = keysOf(content);
        const QStringList saved = keysOf(backup);
        bool shortened = own.isEmpty() && !saved.isEmpty();
        for (const QString &key : lastingKeys)
            shortened = shortened || (saved.contains(key) && !own.contains(key));
        if (shortened) {
            const QByteArray restored = withMissingKeys(lines.text, backup);
            report.fromBackup = true;
            if (!writable)
                return held(UserDefaultsFile::Trouble::Unwritable, restored);
            if (!replaceFile(path, restored))
                return held(UserDefaultsFile::Trouble::Shortened, restored);
            UserDefaultsFile::restrictPermissions();
            report.trouble = UserDefaultsFile::Trouble::Shortened;
            UserDefaultsFile::reportTrouble(report);
            return report;
        }
        if (!writable)
            return held(UserDefaultsFile::Trouble::Unwritable, content);
        UserDefaultsFile::restrictPermissions();
        const QByteArray copy = readableLines(content, signInKeys, true).text;
        if (!copy.isEmpty() && copy != backup)
            writeOwnerOnly(backupPath(), copy);
        return std::nullopt;
    }

    const QByteArray repaired = backup.isEmpty() ? lines.text : withMissingKeys(lines.text, backup);
    report.fromBackup = repaired != lines.text;
    report.signInLost = lines.signInLost;
    report.othersLost = lines.othersLost;
    if (!writable)
        return held(UserDefaultsFile::Trouble::Unwritable, repaired);
    report.keptCopy = keepDamagedBytes(path, content);
    // The file is replaced only once its bytes are safe beside it.
    if (report.keptCopy.isEmpty() || !replaceFile(path, repaired))
        return held(UserDefaultsFile::Trouble::Damaged, repaired);
    UserDefaultsFile::restrictPermissions();
    report.trouble = UserDefaultsFile::Trouble::Damaged;
    UserDefaultsFile::reportTrouble(report);
    return report;
}
