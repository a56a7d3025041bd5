#include "Hanzi2Pinyin.h"

#include <QFile>
#include <algorithm>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QResource>
#include <QStringList>
#include <memory>

namespace {

const char *const kPinyinSyllableList[] = {
#include "PinyinSyllables.inc"
};
constexpr int kPinyinSyllableCount = int(sizeof(kPinyinSyllableList) / sizeof(kPinyinSyllableList[0]));
constexpr char32_t kPinyinFirst = 0x4E00;
constexpr char32_t kPinyinLast = 0x9FFF;

const QString kBundledPinyinTable = QStringLiteral(":/places/pinyin.dat");
const QString kBundledPlaceReadings = QStringLiteral(":/places/place-readings.txt");

struct PlaceReading
{
    QString name;
    QList<qint16> syllables; // one position per character of the name
};

// The table is read in place: the bundled one straight from the program's own (uncompressed)
// resource data, another file through a read-only mapping kept for the process.
struct PinyinTable
{
    const uchar *entries = nullptr;
    qint64 size = 0;
    std::unique_ptr<QFile> file;
    QByteArray copy;
    QHash<char16_t, QList<PlaceReading>> readings; // by the name's first character, longest first
};

QMutex pinyinTableMutex;
std::shared_ptr<const PinyinTable> pinyinTableInUse;
bool pinyinTableLoaded = false;

int syllablePosition(const QString &syllable)
{
    for (int i = 0; i < kPinyinSyllableCount; ++i) {
        if (syllable == QLatin1String(kPinyinSyllableList[i]))
            return i;
    }
    return -1;
}

void loadPlaceReadings(PinyinTable &table)
{
    QFile file(kBundledPlaceReadings);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (parts.size() < 2 || parts.first().size() != parts.size() - 1)
            continue;
        PlaceReading reading{parts.first(), {}};
        for (qsizetype i = 1; i < parts.size(); ++i)
            reading.syllables.append(qint16(syllablePosition(parts.at(i))));
        if (reading.syllables.contains(qint16(-1)))
            continue;
        table.readings[reading.name.at(0).unicode()].append(reading);
    }
    for (auto &list : table.readings) {
        std::stable_sort(list.begin(), list.end(),
                         [](const PlaceReading &a, const PlaceReading &b) { return a.name.size() > b.name.size(); });
    }
}

std::shared_ptr<const PinyinTable> bundledPinyinTable()
{
    auto table = std::make_shared<PinyinTable>();
    QResource resource(kBundledPinyinTable);
    if (!resource.isValid())
        return table;
    if (resource.compressionAlgorithm() == QResource::NoCompression) {
        table->entries = resource.data();
        table->size = resource.size();
    } else {
        table->copy = resource.uncompressedData();
        table->entries = reinterpret_cast<const uchar *>(table->copy.constData());
        table->size = table->copy.size();
    }
    loadPlaceReadings(*table);
    return table;
}

std::shared_ptr<const PinyinTable> currentPinyinTable()
{
    QMutexLocker locker(&pinyinTableMutex);
    if (!pinyinTableLoaded) {
        pinyinTableInUse = bundledPinyinTable();
        pinyinTableLoaded = true;
    }
    return pinyinTableInUse;
}

int tableSyllable(const PinyinTable &table, char32_t c)
{
    if (c < kPinyinFirst || c > kPinyinLast || !table.entries)
        return -1;
    const qint64 offset = qint64(c - kPinyinFirst) * 2;
    if (offset + 1 >= table.size)
        return -1;
    const int entry = table.entries[offset] | (table.entries[offset + 1] << 8);
    return entry < kPinyinSyllableCount ? entry : -1;
}

bool isChineseCodePoint(char32_t c)
{
    return c >= kPinyinFirst && c <= kPinyinLast;
}

// The syllable position of each code point of the text (-1: none), place names first.
struct PinyinWalk
{
    QList<uint> codePoints;
    QList<int> syllables;
};

PinyinWalk walkText(const PinyinTable &table, const QString &text)
{
    PinyinWalk walk;
    walk.codePoints = text.toUcs4();
    walk.syllables.resize(walk.codePoints.size(), -1);
    // UTF-16 positions of each code point, for matching place names (all in the basic plane).
    qsizetype utf16 = 0;
    for (qsizetype i = 0; i < walk.codePoints.size();) {
        const char32_t c = walk.codePoints.at(i);
        if (isChineseCodePoint(c) && !table.readings.isEmpty()) {
            const auto found = table.readings.constFind(char16_t(c));
            if (found != table.readings.cend()) {
                bool matched = false;
                for (const PlaceReading &reading : *found) {
                    if (QStringView(text).sliced(utf16).startsWith(reading.name)) {
                        for (qsizetype k = 0; k < reading.syllables.size(); ++k)
                            walk.syllables[i + k] = reading.syllables.at(k);
                        i += reading.syllables.size();
                        utf16 += reading.name.size();
                        matched = true;
                        break;
                    }
                }
                if (matched)
                    continue;
            }
        }
        walk.syllables[i] = tableSyllable(table, c);
        utf16 += c > 0xFFFF ? 2 : 1;
        ++i;
    }
    return walk;
}

void appendCodePoint(QString &out, char32_t c)
{
    if (c > 0xFFFF) {
        out.append(QChar::highSurrogate(c));
        out.append(QChar::lowSurrogate(c));
    } else {
        out.append(QChar(char16_t(c)));
    }
}

} // namespace

QString Hanzi2Pinyin::convert(const QString &text, const QString &separater)
{
    const auto table = currentPinyinTable();
    if (!table->entries)
        return text;
    const PinyinWalk walk = walkText(*table, text);
    QString result;
    result.reserve(text.size() * 4);
    char32_t previous = U' ';
    for (qsizetype i = 0; i < walk.codePoints.size(); ++i) {
        const char32_t c = walk.codePoints.at(i);
        const bool space = QChar::isSpace(c);
        const bool separated = (isChineseCodePoint(c) && !QChar::isSpace(previous))
                               || (!isChineseCodePoint(c) && !space && isChineseCodePoint(previous));
        if (separated)
            result.append(separater);
        const int syllable = walk.syllables.at(i);
        if (syllable >= 0)
            result.append(QLatin1String(kPinyinSyllableList[syllable]));
        else
            appendCodePoint(result, c);
        previous = c;
    }
    return result;
}

QString Hanzi2Pinyin::convert(const QString &text)
{
    return convert(text, QStringLiteral(" "));
}

QString Hanzi2Pinyin::convertToAbbreviation(const QString &text)
{
    const auto table = currentPinyinTable();
    if (!table->entries)
        return text;
    const PinyinWalk walk = walkText(*table, text);
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < walk.codePoints.size(); ++i) {
        const int syllable = walk.syllables.at(i);
        if (syllable >= 0)
            result.append(QLatin1Char(kPinyinSyllableList[syllable][0]));
        else
            appendCodePoint(result, walk.codePoints.at(i));
    }
    return result;
}

bool Hanzi2Pinyin::hasChineseCharacter(const QString &text)
{
    for (const QChar c : text) {
        if (isChineseCodePoint(c.unicode()))
            return true;
    }
    return false;
}

QString Hanzi2Pinyin::hanziPinyin(char32_t character)
{
    const int syllable = tableSyllable(*currentPinyinTable(), character);
    return syllable >= 0 ? QString::fromLatin1(kPinyinSyllableList[syllable]) : QString();
}

const char *Hanzi2Pinyin::syllableAt(int position)
{
    return position >= 0 && position < kPinyinSyllableCount ? kPinyinSyllableList[position] : nullptr;
}

int Hanzi2Pinyin::syllableCount()
{
    return kPinyinSyllableCount;
}

bool Hanzi2Pinyin::useTableFile(const QString &path)
{
    auto table = std::make_shared<PinyinTable>();
    bool loaded = false;
    if (!path.isEmpty()) {
        auto file = std::make_unique<QFile>(path);
        if (file->open(QIODevice::ReadOnly)) {
            table->size = file->size();
            table->entries = table->size > 0 ? file->map(0, table->size) : nullptr;
            if (table->entries) {
                table->file = std::move(file);
                loaded = true;
            } else {
                table->size = 0;
            }
        }
    }
    QMutexLocker locker(&pinyinTableMutex);
    pinyinTableInUse = std::move(table);
    pinyinTableLoaded = true;
    return loaded;
}

void Hanzi2Pinyin::useBundledTable()
{
    auto table = bundledPinyinTable();
    QMutexLocker locker(&pinyinTableMutex);
    pinyinTableInUse = std::move(table);
    pinyinTableLoaded = true;
}
