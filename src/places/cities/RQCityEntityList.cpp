/*
 * Keeps the city lists, one slot per booking kind and region, each with a version text, and moves
 * them between the property-list file, the servers' replies and the pickers' groups. Loading tries
 * a quick reader for the exact form that save writes, then the general reader; either way initData
 * afterwards makes the first letters and keywords, which are not stored. A slot's cities sit in
 * m_lists or, after letGroupsHoldCityList, inside the groups, from which listAtSlot rebuilds the
 * list in its order. The request methods only hand parsed cities to the caller's block and do not
 * store them.
 */
#include "RQCityEntityList.h"

#include "Hanzi2Pinyin.h"
#include "RQCityGroupList.h"
#include "RQFileManager.h"
#include "RQHTTPManager.h"
#include "RQPropertyList.h"
#include "RequestCommomData.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QSaveFile>
#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <vector>

const QString RQCityEntityList::kCityListFileName = QStringLiteral("cityEntityListV3.plist");
const QString RQCityEntityList::kCityListVersionKey = QStringLiteral("kCityListVersionKey");

namespace {

// The order must match the kind numbers in slotWithCityType, because slot / 2 is the index here.
// The words become part of the keys in the stored file, so a changed word would no longer find the
// lists saved under the old one.
const char *const kCityKindWords[] = {"flight", "hotel", "car", "train", "budan"};

// A reply's text field: a text as it is, a number as its text, anything else empty.
QString cityReplyText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble()) {
        const double number = value.toDouble();
        // A whole number is printed as an integer, because QString::number on a double keeps six
        // digits: 1000000 would become "1e+06". A value such as 1.5 takes the second form.
        return number == double(qint64(number)) ? QString::number(qint64(number)) : QString::number(number);
    }
    return QString();
}

// The integer value of a number or of the leading digits of a text, 0 otherwise.
qint64 cityReplyInteger(const QJsonValue &value)
{
    if (value.isDouble())
        return qint64(value.toDouble());
    if (value.isBool())
        return value.toBool() ? 1 : 0;
    // Null, arrays and objects give an empty text here and so end as 0.
    const QString text = value.toString().trimmed();
    qsizetype end = 0;
    if (end < text.size() && (text.at(end) == QLatin1Char('-') || text.at(end) == QLatin1Char('+')))
        ++end;
    while (end < text.size() && text.at(end).isDigit())
        ++end;
    // For "12ab" the scan stops at 2 and the result is 12. A lone sign, or digits too large for 64
    // bits, make toLongLong fail and return 0.
    return text.left(end).toLongLong();
}

// The upper-cased first letter of a pinyin. The letters A to Z are shared texts, so that a list
// of thousands of cities holds 26 of them rather than a text per city.
QString cityFirstLetter(const QString &pinyin)
{
    static const std::array<QString, 26> capitals = [] {
        std::array<QString, 26> letters;
        for (int i = 0; i < 26; ++i)
            letters[i] = QString(QChar(u'A' + i));
        return letters;
    }();
    // The pinyin must not be empty, since its first character is read without a test;
    // updateFirstLetterWithCityEntityArray checks this before calling.
    const char16_t first = pinyin.at(0).unicode();
    if (first >= u'a' && first <= u'z')
        return capitals[first - u'a'];
    if (first >= u'A' && first <= u'Z')
        return capitals[first - u'A'];
    // Reached when the pinyin starts with something other than A to Z, for example a character
    // without a syllable or an accented letter: "é" gives "É", a digit stays as it is.
    return pinyin.left(1).toUpper();
}


// The city-list file as this application writes it (and as its default copy is), read straight
// into cities: the bytes of each row become the texts, flags and level of one city, with no
// document built in between. It knows only that exact form: the declaration, document type and
// <plist> element QXmlStreamWriter writes, the ten lists and the versions, rows of the ten
// stored fields with <string>, <true/>, <false/> and a plain <integer> level, texts in UTF-8
// with the predefined references. Anything else (another field, a key twice, a comment, a
// numeric reference, a value of another kind) makes it give up, and the property-list reader
// and the mapper read the file as before.
class CityListQuickReader
{
public:
    // Keeps pointers into the data and copies none of it, so the bytes must stay alive and
    // unchanged until reading is done.
    explicit CityListQuickReader(const QByteArray &data) : m_at(data.constData()), m_end(data.constData() + data.size())
    {
        // About one distinct text per 96 bytes of the stored form.
        m_texts.reserve(size_t(data.size() / 96) + 16);
    }

    // Reads from the declaration to the last byte. On false the store may already hold some lists
    // and versions, so the caller has to replace it rather than use it.
    bool read(RQCityEntityList &store)
    {
        if (!take("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"))
            return false;
        skipSpace();
        if (!take("<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">"))
            return false;
        skipSpace();
        if (!take("<plist version=\"1.0\">"))
            return false;
        skipSpace();
        if (!take("<dict>") || !readTop(store))
            return false;
        skipSpace();
        if (!take("</plist>"))
            return false;
        skipSpace();
        // Anything but space after the closing tag also sends the file to the general reader.
        return m_at == m_end;
    }

private:
    // Each value is an index into the names in fieldOf and a bit number in readCity. A new field
    // must take the same place in both orders, before FieldCount.
    enum Field { Key, Id, Latter, Name, Fullname, Pinyin, English, IsHot, IsChinaOut, Level, FieldCount };

    // A carriage return does not count as space, so a file with CRLF line ends fails at the next
    // tag and goes to the general reader.
    static bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\t'; }
    void skipSpace()
    {
        while (m_at < m_end && isSpace(*m_at))
            ++m_at;
    }
    // Moves on only when the whole literal matches, so a caller can try one tag after another from
    // the same place, as readFlag does. The size is compared first to keep the view inside the
    // data.
    bool take(std::string_view literal)
    {
        if (size_t(m_end - m_at) < literal.size() || std::string_view(m_at, literal.size()) != literal)
            return false;
        m_at += literal.size();
        return true;
    }

    // The raw bytes up to the next '<', then the end tag; false when the text holds markup this
    // reader does not know.
    bool readRawText(std::string_view endTag, std::string_view &text)
    {
        // Because the search stops at the first '<', a comment or nested tag inside the text fails
        // at the end tag. The text returned is a view of the file's bytes with its references
        // still undecoded.
        const char *stop = static_cast<const char *>(memchr(m_at, '<', size_t(m_end - m_at)));
        if (!stop)
            return false;
        text = std::string_view(m_at, size_t(stop - m_at));
        m_at = stop;
        return take(endTag);
    }

    // <key>name</key>; names hold plain ASCII only.
    bool readKey(std::string_view &name)
    {
        if (!take("<key>") || !readRawText("</key>", name))
            return false;
        // With '&' ruled out there is nothing to decode, and the name can be compared as raw
        // bytes.
        return std::all_of(name.cbegin(), name.cend(), [](char c) { return c > 0x20 && c < 0x7f && c != '&'; });
    }

    // The entries of a dictionary whose start tag was read, up to its end tag: each key's name
    // is handed to `entry`, which reads the value after it.
    template<class Entry>
    bool readEntries(Entry entry)
    {
        // Each round uses up one key with its value or fails. At the end of truncated data both
        // take and readKey fail, so the loop cannot run on.
        for (;;) {
            skipSpace();
            if (take("</dict>"))
                return true;
            std::string_view name;
            if (!readKey(name))
                return false;
            skipSpace();
            if (!entry(name))
                return false;
        }
    }

    // <string>text</string> or <string/>: the text decoded as the XML reader decodes it.
    bool readString(QString &value)
    {
        if (take("<string/>")) {
            // An empty text that is not null, as storedDictionary writes for an unset field.
            value = QString(QLatin1String(""));
            return true;
        }
        std::string_view raw;
        if (!take("<string>") || !readRawText("</string>", raw))
            return false;
        // Plain means ASCII that needs no decoding and no further check. A single ']' or '>' is
        // legal, but "]]>" is not allowed in XML text, so either character leads to the slower
        // tests below.
        bool plain = true;
        for (const char c : raw) {
            const uchar u = uchar(c);
            if (u < 0x20 && c != '\t' && c != '\n')
                return false; // a carriage return is normalised by the XML reader: its work
            if (u >= 0x80 || c == '&' || c == ']' || c == '>')
                plain = false;
        }
        // The same text recurs across the lists (a city in several of them, short codes such as
        // "bj"): each distinct text is made once and shared, which keeps the lists smaller.
        size_t slot = 0;
        // A text enters the table only after passing the checks below, so a hit needs none of
        // them. On a miss, slot is the place for keepText, valid until another text is added.
        if (findText(raw, value, slot))
            return true;
        if (plain) {
            value = QString::fromLatin1(raw.data(), qsizetype(raw.size()));
            keepText(slot, raw, value);
            return true;
        }
        if (raw.find('&') == std::string_view::npos) {
            // With no reference in it, the raw text is the final text and can be checked and
            // converted in one go.
            if (raw.find("]]>") != std::string_view::npos || !isXmlUtf8(QByteArrayView(raw.data(), qsizetype(raw.size()))))
                return false;
            value = QString::fromUtf8(raw.data(), qsizetype(raw.size()));
            keepText(slot, raw, value);
            return true;
        }
        // Texts with references are decoded into a buffer of their own and are not kept in the
        // table, so each occurrence makes a new text.
        QByteArray bytes;
        bytes.reserve(qsizetype(raw.size()));
        for (size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] == '&') {
                const size_t semicolon = raw.find(';', i);
                if (semicolon == std::string_view::npos)
                    return false;
                const std::string_view name = raw.substr(i + 1, semicolon - i - 1);
                if (name == "amp")
                    bytes += '&';
                else if (name == "lt")
                    bytes += '<';
                else if (name == "gt")
                    bytes += '>';
                else if (name == "quot")
                    bytes += '"';
                else if (name == "apos")
                    bytes += '\'';
                else
                    return false;
                // In "A&amp;B" i is 1 and the semicolon is at 5, so the name is the 3 bytes from
                // 2. Setting i to 5 lets the loop's step go on to 'B'.
                i = semicolon;
                continue;
            }
            // Tested on the raw bytes, so "]]&gt;", which is legal, passes and decodes to "]]>".
            if (raw.substr(i, 3) == "]]>")
                return false;
            bytes += raw[i];
        }
        if (!isXmlUtf8(bytes))
            return false;
        value = QString::fromUtf8(bytes);
        return true;
    }

    // The text made earlier from the same raw bytes, or the free slot of the table where it is
    // to be kept. The table is open-addressed and held in two blocks, not a node per text, so
    // that it leaves no scattered holes among the cities' texts when it goes.
    bool findText(std::string_view raw, QString &value, size_t &slot)
    {
        // Made at the first lookup with 65536 slots. The size stays a power of two, which lets the
        // mask stand in for a modulo.
        if (m_textSlots.empty())
            m_textSlots.assign(size_t(1) << 16, 0);
        const size_t mask = m_textSlots.size() - 1;
        slot = qHash(QByteArrayView(raw.data(), qsizetype(raw.size()))) & mask;
        // Probes slot after slot, wrapping at the end of the table, until a free one is met. The
        // loop ends because keepText leaves more than half of the slots free.
        while (const quint32 entry = m_textSlots[slot]) {
            const auto &[bytes, text] = m_texts[entry - 1];
            // Different texts can land on the same slot, so the bytes themselves decide, not the
            // hash.
            if (bytes == raw) {
                value = text;
                return true;
            }
            slot = (slot + 1) & mask;
        }
        return false;
    }

    // The slot must come from the findText call just made for the same bytes. After another
    // insertion it could be taken, or the table could have grown and moved everything.
    void keepText(size_t slot, std::string_view raw, const QString &value)
    {
        m_texts.emplace_back(raw, value);
        m_textSlots[slot] = quint32(m_texts.size());
        // With 65536 slots the table grows at the 32768th text, when twice the count is no longer
        // below the number of slots.
        if (m_texts.size() * 2 < m_textSlots.size())
            return;
        // Half full: twice the slots, every text placed again.
        m_textSlots.assign(m_textSlots.size() * 2, 0);
        const size_t mask = m_textSlots.size() - 1;
        // The kept texts are all distinct, so placing them again needs only a free slot and no
        // comparison. Their order in m_texts does not change, so the entry numbers stay the same.
        for (size_t i = 0; i < m_texts.size(); ++i) {
            const std::string_view bytes = m_texts[i].first;
            size_t at = qHash(QByteArrayView(bytes.data(), qsizetype(bytes.size()))) & mask;
            while (m_textSlots[at])
                at = (at + 1) & mask;
            m_textSlots[at] = quint32(i + 1);
        }
    }

    // Well-formed UTF-8 without the code points XML does not allow (U+FFFE, U+FFFF), which are
    // left to the XML reader.
    static bool isXmlUtf8(QByteArrayView bytes)
    {
        // The two byte strings are U+FFFE and U+FFFF in UTF-8. Their first byte can only start a
        // character in well-formed text, so the byte search cannot hit the middle of two others.
        return bytes.isValidUtf8() && !bytes.contains(QByteArrayView("\xEF\xBF\xBE"))
               && !bytes.contains(QByteArrayView("\xEF\xBF\xBF"));
    }

    static int fieldOf(std::string_view name)
    {
        static constexpr std::string_view names[FieldCount] = {"key",    "id",      "latter", "name",       "fullname",
                                                               "pinyin", "english", "isHot",  "isChinaOut", "level"};
        for (int field = 0; field < FieldCount; ++field) {
            if (names[field] == name)
                return field;
        }
        // An unknown name makes readCity give up, and with it the whole quick read.
        return -1;
    }

    bool readFlag(bool &flag)
    {
        if (take("<true/>"))
            flag = true;
        else if (take("<false/>"))
            flag = false;
        else
            return false;
        return true;
    }

    // A level of plain digits that fits; the mapper's reading of anything else is its own.
    bool readLevel(quint64 &level)
    {
        std::string_view digits;
        // Eighteen digits are at most 999999999999999999, which fits in 64 bits with or without a
        // sign, so the sum below needs no overflow test.
        if (!take("<integer>") || !readRawText("</integer>", digits) || digits.empty() || digits.size() > 18)
            return false;
        quint64 value = 0;
        for (const char c : digits) {
            if (c < '0' || c > '9')
                return false;
            value = value * 10 + quint64(c - '0');
        }
        level = value;
        return true;
    }

    bool readCity(RQCityEntity &city)
    {
        // One bit per field already read, from bit 0 for key to bit 9 for level. A field met twice
        // ends the quick read; a field that does not occur keeps its default, such as level 2.
        int seen = 0;
        return readEntries([this, &city, &seen](std::string_view name) {
            const int field = fieldOf(name);
            if (field < 0 || (seen & (1 << field)))
                return false;
            seen |= 1 << field;
            switch (field) {
            case Key: return readString(city.key);
            case Id: return readString(city.ID);
            case Latter: return readString(city.latter);
            case Name: return readString(city.name);
            case Fullname: return readString(city.fullname);
            case Pinyin: return readString(city.pinyin);
            case English: return readString(city.english);
            case IsHot: return readFlag(city.isHot);
            case IsChinaOut: return readFlag(city.isChinaOut);
            case Level: return readLevel(city.level);
            default: return false;
            }
        });
    }

    // An empty array leaves the list empty and still counts as read.
    bool readCities(QList<RQCityEntity> &cities)
    {
        if (take("<array/>"))
            return true;
        if (!take("<array>"))
            return false;
        // Rows are about 330 bytes each in the stored form.
        cities.reserve((m_end - m_at) / 330 + 1);
        for (;;) {
            skipSpace();
            if (take("</array>"))
                return true;
            // The city is added first and filled in place, which saves a copy. If a field fails,
            // the half-read row goes with the local list in readTop, which is not handed to the
            // store.
            if (!take("<dict>") || !readCity(cities.emplace_back()))
                return false;
        }
    }

    bool readVersions(RQCityEntityList &store)
    {
        std::array<bool, RQCityEntityList::kSlotCount> seen{};
        return take("<dict>") && readEntries([this, &store, &seen](std::string_view name) {
            QString version;
            // The value must be a string even under a key that matches no slot, since the reader
            // has to get past it.
            if (!readString(version))
                return false;
            const QString key = QString::fromLatin1(name.data(), qsizetype(name.size()));
            for (int slot = 0; slot < RQCityEntityList::kSlotCount; ++slot) {
                if (key != RQCityEntityList::versionKeyAtSlot(slot))
                    continue;
                if (seen[slot])
                    return false;
                seen[slot] = true;
                store.setCityListVersionAtSlot(slot, version);
            }
            // An unknown version key is passed over, while readTop gives up on an unknown list
            // key.
            return true;
        });
    }

    bool readTop(RQCityEntityList &store)
    {
        bool versionsSeen = false;
        std::array<bool, RQCityEntityList::kSlotCount> listSeen{};
        return readEntries([this, &store, &versionsSeen, &listSeen](std::string_view name) {
            const QString key = QString::fromLatin1(name.data(), qsizetype(name.size()));
            if (key == RQCityEntityList::kCityListVersionKey) {
                if (versionsSeen)
                    return false;
                versionsSeen = true;
                return readVersions(store);
            }
            // Finds the slot whose list key equals the name; reaching kSlotCount means that there
            // is none.
            int slot = 0;
            while (slot < RQCityEntityList::kSlotCount && key != RQCityEntityList::listKeyAtSlot(slot))
                ++slot;
            if (slot == RQCityEntityList::kSlotCount || listSeen[slot])
                return false;
            listSeen[slot] = true;
            QList<RQCityEntity> cities;
            if (!readCities(cities))
                return false;
            // Runs only for keys present in the file: an empty array hands over an empty list, a
            // missing key hands over nothing.
            store.setCityListAtSlot(slot, std::move(cities));
            return true;
        });
    }

    // The next byte to read and the end of the data. Reading only goes forward; nothing steps back
    // after a failed match.
    const char *m_at;
    const char *m_end;
    // Texts read so far, by their raw bytes (which outlive the reader), and the table over them.
    std::vector<std::pair<std::string_view, QString>> m_texts;
    // 0 for a free slot, otherwise the index in m_texts plus one, so that the first text can be
    // told from an empty place.
    std::vector<quint32> m_textSlots;
};
} // namespace

int RQCityEntityList::slotWithCityType(quint64 cityType, quint64 cityStyle)
{
    int kind = -1;
    // The bit is tested before the exact comparisons because such an item may carry its own kind
    // as well: 16 + 2 belongs to kind 4, not to hotels. Other mixtures match nothing and give -1.
    if (cityType & RQCityTypeBudan)
        kind = 4;
    else if (cityType == RQCityTypeFlight)
        kind = 0;
    else if (cityType == RQCityTypeHotel)
        kind = 1;
    else if (cityType == RQCityTypeCar)
        kind = 2;
    else if (cityType == RQCityTypeTrain)
        kind = 3;
    if (kind < 0)
        return -1;
    // The domestic list takes the even slot and the international one the odd slot after it:
    // trains abroad are 3 * 2 + 1 = 7.
    if (cityStyle == RQCityStyleChinaIn)
        return kind * 2;
    if (cityStyle == RQCityStyleChinaOut)
        return kind * 2 + 1;
    return -1;
}

QString RQCityEntityList::listKeyAtSlot(int slot)
{
    if (slot < 0 || slot >= kSlotCount)
        return QString();
    // Slot 3 gives kind 1 and an odd remainder, hence "hotelOutCityList".
    return QLatin1String(kCityKindWords[slot / 2]) + (slot % 2 ? QLatin1String("Out") : QLatin1String("In"))
           + QLatin1String("CityList");
}

QString RQCityEntityList::versionKeyAtSlot(int slot)
{
    const QString key = listKeyAtSlot(slot);
    // An empty key stays empty, so a slot out of range does not end up with the bare word
    // "Version".
    return key.isEmpty() ? key : key + QLatin1String("Version");
}

bool RQCityEntityList::hasCityList(quint64 cityType, quint64 cityStyle) const
{
    const int slot = slotWithCityType(cityType, cityStyle);
    // An empty list counts as present. This is how to tell it from a slot without a list, since
    // cityList gives an empty list for both.
    return slot >= 0 && (m_lists[slot].has_value() || m_heldByGroups[slot].has_value());
}

// The slot must be in range; callers get it from slotWithCityType and exclude -1, or count up to
// kSlotCount.
std::optional<QList<RQCityEntity>> RQCityEntityList::listAtSlot(int slot) const
{
    // When both holders are set, the plain list wins.
    if (m_lists[slot])
        return m_lists[slot];
    if (!m_heldByGroups[slot])
        return std::nullopt;
    // Each group gave its cities in the list's order, so the next city of a group is the next
    // city of the list that went there.
    const CitiesHeldByGroups &held = *m_heldByGroups[slot];
    // Counts the cities already drawn from each group. With groups [x, z] and [y] and the group
    // numbers 0, 1, 0, the result is x, y, z.
    QList<qsizetype> taken(held.groups.size(), 0);
    QList<RQCityEntity> cities;
    cities.reserve(held.groupOfCity.size());
    for (const quint32 group : held.groupOfCity)
        cities.append(held.groups.at(group).at(taken[group]++));
    return cities;
}

QList<RQCityEntity> RQCityEntityList::cityList(quint64 cityType, quint64 cityStyle) const
{
    const int slot = slotWithCityType(cityType, cityStyle);
    return slot >= 0 ? listAtSlot(slot).value_or(QList<RQCityEntity>()) : QList<RQCityEntity>();
}

void RQCityEntityList::setCityList(quint64 cityType, quint64 cityStyle, const QList<RQCityEntity> &cities)
{
    const int slot = slotWithCityType(cityType, cityStyle);
    if (slot >= 0)
        setCityListAtSlot(slot, cities);
}

// Lets the groups keep the cities in place of a list of its own, provided that listAtSlot can
// rebuild the same order from them. This walks the groups just as listAtSlot does, and returns
// false with nothing changed at the first difference.
bool RQCityEntityList::letGroupsHoldCityList(quint64 cityType, quint64 cityStyle,
                                             const QList<QList<RQCityEntity>> &groups,
                                             const QList<quint32> &groupOfCity)
{
    const int slot = slotWithCityType(cityType, cityStyle);
    // A list already held by earlier groups is checked against those and handed to the new ones.
    const std::optional<QList<RQCityEntity>> current = slot >= 0 ? listAtSlot(slot) : std::nullopt;
    if (!current || current->size() != groupOfCity.size())
        return false;
    QList<qsizetype> taken(groups.size(), 0);
    const QList<RQCityEntity> &cities = *current;
    for (qsizetype i = 0; i < cities.size(); ++i) {
        const quint32 group = groupOfCity.at(i);
        // Tested before the lookup below, so that neither a wrong group number nor a group already
        // used up is read out of range.
        if (group >= quint32(groups.size()) || taken[group] >= groups.at(group).size())
            return false;
        const RQCityEntity &held = groups.at(group).at(taken[group]);
        // Only code, ID and name are compared. Where other fields differ, the groups' values are
        // the ones returned and saved from now on.
        if (held.key != cities.at(i).key || held.ID != cities.at(i).ID || held.name != cities.at(i).name)
            return false;
        ++taken[group];
    }
    for (qsizetype group = 0; group < groups.size(); ++group) {
        // A city left over in a group is not in the list, so the groups do not match it.
        if (taken[group] != groups.at(group).size())
            return false;
    }
    m_heldByGroups[slot] = CitiesHeldByGroups{groups, groupOfCity};
    // The plain list has to go, because listAtSlot prefers it and the groups would otherwise not
    // be used.
    m_lists[slot].reset();
    return true;
}

QString RQCityEntityList::cityListVersion(quint64 cityType, quint64 cityStyle) const
{
    const int slot = slotWithCityType(cityType, cityStyle);
    return slot >= 0 ? m_versions[slot] : QString();
}

void RQCityEntityList::setCityListVersion(quint64 cityType, quint64 cityStyle, const QString &version)
{
    const int slot = slotWithCityType(cityType, cityStyle);
    if (slot >= 0)
        m_versions[slot] = version;
}

QString RQCityEntityList::URLOfBundleToCityList()
{
    // The ":/" prefix names a Qt resource, which is read-only; save writes to the library path
    // instead.
    return QStringLiteral(":/places/") + kCityListFileName;
}

QString RQCityEntityList::URLOfLibraryCityList()
{
    // The name is added without a separator, so the library path has to end with one.
    return RQFileManager::libraryURL().toLocalFile() + kCityListFileName;
}

std::optional<RQCityEntityList> RQCityEntityList::dataFromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray data = file.readAll();
    RQCityEntityList store;
    if (!CityListQuickReader(data).read(store)) {
        // Parses the same bytes again from the start, for files in a form that the quick reader
        // does not take.
        const std::optional<QJsonObject> dictionary = RQPropertyList::dictionaryWithData(data);
        if (!dictionary)
            return std::nullopt;
        // Replaces the whole store, so nothing remains of what the quick reader put there before
        // it gave up.
        store = dataWithDictionary(*dictionary);
    }
    // Needed after both ways of reading, as neither fills in first letters, keywords or search
    // text.
    store.initData();
    return store;
}

// Builds the lists through the mapper, row by row, and leaves the derived fields to initData,
// which the caller has to run.
RQCityEntityList RQCityEntityList::dataWithDictionary(const QJsonObject &dictionary)
{
    RQCityEntityList store;
    const QJsonObject versions = dictionary.value(kCityListVersionKey).toObject();
    for (int slot = 0; slot < kSlotCount; ++slot) {
        // A missing key gives a value that is not an array, and the slot then stays without a
        // list.
        const QJsonValue list = dictionary.value(listKeyAtSlot(slot));
        if (list.isArray()) {
            const QJsonArray rows = list.toArray();
            QList<RQCityEntity> cities;
            cities.reserve(rows.size());
            for (const QJsonValue &row : rows) {
                // Rows that are not dictionaries are dropped instead of becoming empty cities.
                if (row.isObject())
                    cities.emplace_back().mapJsonDictionary(row.toObject());
            }
            store.setCityListAtSlot(slot, std::move(cities));
        }
        // Accepts a version stored as text or as a number; a missing one becomes a null text.
        store.m_versions[slot] = cityReplyText(versions.value(versionKeyAtSlot(slot)));
    }
    return store;
}

std::optional<RQCityEntityList> RQCityEntityList::dataFromDataBase()
{
    const QString working = URLOfLibraryCityList();
    // A working copy in the library wins over the bundled list. When there is none, the bundled
    // list is read without the warning below.
    if (QFile::exists(working)) {
        std::optional<RQCityEntityList> store = dataFromFile(working);
        if (store)
            return store;
        // A damaged working copy must not leave the pickers without cities.
        qWarning("city list: the stored file cannot be read; the default list is used");
    }
    return dataFromFile(URLOfBundleToCityList());
}

bool RQCityEntityList::save() const
{
    QJsonObject dictionary;
    QJsonObject versions;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        // Goes through listAtSlot so that lists held by groups are written too. A slot without a
        // list gets no key, which keeps it apart from an empty list after the next load.
        if (const std::optional<QList<RQCityEntity>> cities = listAtSlot(slot)) {
            QJsonArray rows;
            for (const RQCityEntity &city : *cities)
                rows.append(city.storedDictionary());
            dictionary.insert(listKeyAtSlot(slot), rows);
        }
        // A version is written for each slot, "0" where none is known.
        versions.insert(versionKeyAtSlot(slot), m_versions[slot].isEmpty() ? QStringLiteral("0") : m_versions[slot]);
    }
    dictionary.insert(kCityListVersionKey, versions);
    // QSaveFile writes to a temporary file and puts it in place at commit, so a failure halfway
    // leaves the earlier file as it was.
    QSaveFile file(URLOfLibraryCityList());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(RQPropertyList::dataWithDictionary(dictionary));
    // Also returns false when the write above failed, which is why that result is not tested
    // there.
    return file.commit();
}

void RQCityEntityList::initData()
{
    // Works in place on the lists in m_lists; lists held by groups are not touched.
    for (auto &list : m_lists) {
        if (list)
            updateCityListCityEntityArray(*list);
    }
}

void RQCityEntityList::updateCityListCityEntityArray(QList<RQCityEntity> &cities)
{
    // Must run first: it fills in missing pinyin and latter, which the keyword step then copies.
    updateFirstLetterWithCityEntityArray(cities);
    updateKeywordsWithCityEntityArray(cities);
}

void RQCityEntityList::updateFirstLetterWithCityEntityArray(QList<RQCityEntity> &cities)
{
    for (RQCityEntity &city : cities) {
        // A city without a name has nothing to derive from and keeps its fields as they are.
        if (city.name.isEmpty())
            continue;
        // Texts already present are kept; only gaps are filled. For 北京 the empty separator gives
        // "beijing", and the abbreviation below gives "bj".
        if (city.pinyin.isEmpty())
            city.pinyin = Hanzi2Pinyin::convert(city.name, QString());
        if (city.latter.isEmpty())
            city.latter = Hanzi2Pinyin::convertToAbbreviation(city.name);
        if (!city.pinyin.isEmpty())
            city.firstLetter = cityFirstLetter(city.pinyin);
    }
}

// Adds to the keywords without clearing them, so it expects cities that have none yet; a second
// run would list each word twice.
void RQCityEntityList::updateKeywordsWithCityEntityArray(QList<RQCityEntity> &cities)
{
    for (RQCityEntity &city : cities) {
        const std::array<const QString *, 5> words{&city.name, &city.pinyin, &city.english, &city.key, &city.latter};
        qsizetype length = 0;
        city.keywords.reserve(5);
        for (const QString *word : words) {
            if (!word->isEmpty()) {
                city.keywords.append(*word);
                // One more than the word for the line break. "北京", "beijing" and "bj" give 3 + 8 +
                // 3 = 14, one above the 13 characters used, so the joined text does not have to
                // grow.
                length += word->size() + 1;
            }
        }
        // Joined by hand into one text that is then folded in place: one text made per city.
        QString joined;
        joined.reserve(length);
        for (const QString &keyword : std::as_const(city.keywords)) {
            // The line break keeps a search from matching across two words: "beijing" and "bj" run
            // together would answer to "gb".
            if (!joined.isEmpty())
                joined += QLatin1Char('\n');
            joined += keyword;
        }
        city.searchText = RQCityGroupList::foldedForSearch(std::move(joined));
    }
}

QString RQCityEntityList::queryTypeWithCityType(quint64 cityType, quint64 cityStyle)
{
    // Compares the whole value, so a combined kind gives an empty text, which
    // requestDvmobileCityListWithCityType reports as an error. For flights, a style other than
    // RQCityStyleChinaIn gives the second number.
    switch (cityType) {
    case RQCityTypeFlight:
        return cityStyle == RQCityStyleChinaIn ? QStringLiteral("1") : QStringLiteral("6");
    case RQCityTypeHotel:
        return QStringLiteral("3");
    case RQCityTypeCar:
        return QStringLiteral("4");
    case RQCityTypeTrain:
        return QStringLiteral("2");
    default:
        return QString();
    }
}

void RQCityEntityList::requestCityListWithCityType(quint64 cityType, quint64 cityStyle, const QObject *context,
                                                   ResponseBlock block)
{
    // The same bit test as in slotWithCityType, so a combined kind such as 16 + 2 goes to the
    // gateway request.
    if (cityType & RQCityTypeBudan)
        requestLYTCityListWithCityType(cityType, cityStyle, context, std::move(block));
    else
        requestDvmobileCityListWithCityType(cityType, cityStyle, context, std::move(block));
}

QList<RQCityEntity> RQCityEntityList::citiesWithMobileReply(const QJsonValue &rspData, quint64 cityType,
                                                            quint64 cityStyle)
{
    QList<RQCityEntity> cities;
    // A reply that is not an array gives no rows and so an empty list, which the request reports
    // as a failure.
    const QJsonArray rows = rspData.toArray();
    cities.reserve(rows.size());
    const bool filterFlag = cityType == RQCityTypeFlight && cityStyle == RQCityStyleChinaOut;
    for (const QJsonValue &row : rows) {
        const QJsonObject dictionary = row.toObject();
        RQCityEntity city;
        city.name = cityReplyText(dictionary.value(QLatin1String("name")));
        city.key = cityReplyText(dictionary.value(QLatin1String("code")));
        // A row needs both a name to show and a code to send; without either it is skipped.
        if (city.name.isEmpty() || city.key.isEmpty())
            continue;
        // Applies to international flights only. A flag of 0, "0" or a text without leading digits
        // drops the city; a row without the flag is kept.
        if (filterFlag && dictionary.contains(QLatin1String("flag"))
            && cityReplyInteger(dictionary.value(QLatin1String("flag"))) == 0)
            continue;
        city.fullname = cityReplyText(dictionary.value(QLatin1String("fullname")));
        city.ID = cityReplyText(dictionary.value(QLatin1String("id")));
        city.pinyin = cityReplyText(dictionary.value(QLatin1String("pinyin")));
        city.english = cityReplyText(dictionary.value(QLatin1String("englishname")));
        // Made from the name at once, while an empty pinyin in the reply is left empty here.
        city.latter = Hanzi2Pinyin::convertToAbbreviation(city.name);
        // Only the text "001" marks a hot city; a number gives an empty text here and so false.
        city.isHot = dictionary.value(QLatin1String("ishot")).toString() == QLatin1String("001");
        // A missing level becomes 2, but one that is present and unreadable becomes 0.
        city.level = dictionary.contains(QLatin1String("citylevel"))
                         ? quint64(cityReplyInteger(dictionary.value(QLatin1String("citylevel"))))
                         : 2;
        // Follows the region asked for, not anything in the row.
        city.isChinaOut = cityStyle != RQCityStyleChinaIn;
        cities.append(city);
    }
    return cities;
}

// Reads the gateway's rows like citiesWithMobileReply, but takes no flag, English name or region:
// english stays empty and isChinaOut stays false.
QList<RQCityEntity> RQCityEntityList::citiesWithGatewayReply(const QJsonValue &rspData)
{
    QList<RQCityEntity> cities;
    const QJsonArray rows = rspData.toArray();
    cities.reserve(rows.size());
    for (const QJsonValue &row : rows) {
        const QJsonObject dictionary = row.toObject();
        RQCityEntity city;
        city.name = cityReplyText(dictionary.value(QLatin1String("name")));
        // The second field is read only when "code" is absent. A "code" that is present but empty
        // does not fall back to it, and the row is skipped.
        city.key = dictionary.contains(QLatin1String("code")) ? cityReplyText(dictionary.value(QLatin1String("code")))
                                                              : cityReplyText(dictionary.value(QLatin1String("numbercode")));
        if (city.name.isEmpty() || city.key.isEmpty())
            continue;
        city.fullname = cityReplyText(dictionary.value(QLatin1String("fullname")));
        city.ID = cityReplyText(dictionary.value(QLatin1String("id")));
        city.pinyin = cityReplyText(dictionary.value(QLatin1String("pinyin")));
        city.latter = Hanzi2Pinyin::convertToAbbreviation(city.name);
        city.isHot = dictionary.value(QLatin1String("ishot")).toString() == QLatin1String("001");
        city.level = dictionary.contains(QLatin1String("citylevel"))
                         ? quint64(cityReplyInteger(dictionary.value(QLatin1String("citylevel"))))
                         : 2;
        cities.append(city);
    }
    return cities;
}

void RQCityEntityList::requestDvmobileCityListWithCityType(quint64 cityType, quint64 cityStyle,
                                                           const QObject *context, ResponseBlock block)
{
    const QString queryType = queryTypeWithCityType(cityType, cityStyle);
    if (queryType.isEmpty()) {
        // The block is called here before the method returns, unlike after a reply, so callers
        // must be ready for an answer during the call itself.
        if (block)
            block(false, {}, RQError::errorWithCode(-1, QStringLiteral("参数错误")));
        return;
    }
    RQHTTPManager::postURL(RequestCommomData::kDvmobilePrefix + QStringLiteral("queryCityListByUserDemand"),
                           {{QStringLiteral("querytype"), queryType}}, context,
                           [cityType, cityStyle, block](bool success, const ResponseData &response, const RQError &error) {
                               // The block is optional and is tested again here, because the reply
                               // arrives after this method's own test.
                               if (!block)
                                   return;
                               if (!success) {
                                   block(false, {}, error);
                                   return;
                               }
                               const QList<RQCityEntity> cities =
                                   citiesWithMobileReply(response.rspData, cityType, cityStyle);
                               // A successful reply without a usable city counts as a failure, so
                               // an empty list is not taken for a new one. The error passed along
                               // is the one that came with the reply.
                               block(!cities.isEmpty(), cities, error);
                           });
}

void RQCityEntityList::requestLYTCityListWithCityType(quint64 cityType, quint64 cityStyle, const QObject *context,
                                                      ResponseBlock block)
{
    // The region is not sent, so both regions of a kind make the same request.
    Q_UNUSED(cityStyle)
    QVariantMap parameters;
    // A bit test, because the kind arrives combined: 16 + 2 = 18 contains the hotel bit and sends
    // "H", while 16 + 8 = 24 does not and sends no type.
    if (cityType & RQCityTypeHotel)
        parameters.insert(QStringLiteral("type"), QStringLiteral("H"));
    RQHTTPManager::postURL(QStringLiteral("queryCityListNonBookApp"), parameters, context,
                           [block](bool success, const ResponseData &response, const RQError &error) {
                               if (!block)
                                   return;
                               if (!success) {
                                   block(false, {}, error);
                                   return;
                               }
                               const QList<RQCityEntity> cities = citiesWithGatewayReply(response.rspData);
                               // As with the other request, no usable city means failure.
                               block(!cities.isEmpty(), cities, error);
                           });
}
