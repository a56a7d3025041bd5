/*
 * Builds the sections of the nationality chooser and keeps the history of choices on disk.
 * Prepared entries are gathered by letter, sorted, and headed by the history group when the file
 * holds one; searching then runs over those groups. Saving a choice reads the whole file, moves
 * the entry to the front and writes it all back, so the file is the only state shared between the
 * static methods.
 */
#include "RQNationalityGroupList.h"

#include "RQCityGroupList.h"
#include "RQPlistDocument.h"
#include "RQPredicate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>

QStringList RQNationalityGroupList::firstLetterList() const
{
    QStringList letters;
    // A null letter becomes an empty, non-null text, so the result has one item per group and its
    // indexes match the sections.
    for (const RQNationalityGroup &group : dataList)
        letters.append(group.firstLetter.isNull() ? QStringLiteral("") : group.firstLetter);
    return letters;
}

RQNationalityGroupList RQNationalityGroupList::groupListWithNationalityEntityList(const QList<RQNationalityEntity> &entries)
{
    RQNationalityGroupList list;
    for (const RQNationalityEntity &entry : entries) {
        // Compares with the entries already placed, ignoring case. An entry without a letter
        // matches nothing and therefore opens a group of its own.
        qsizetype at = RQNationalityGroup::containFirstLetter(entry.firstLetter, list.dataList);
        if (at < 0) {
            RQNationalityGroup group;
            group.firstLetter = entry.firstLetter;
            list.dataList.append(group);
            at = list.dataList.size() - 1;
        }
        list.dataList[at].dataList.append(entry);
    }
    std::stable_sort(list.dataList.begin(), list.dataList.end(), [](const RQNationalityGroup &a, const RQNationalityGroup &b) {
        if (a.firstLetter.isEmpty() || b.firstLetter.isEmpty())
            return false;
        return a.firstLetter.at(0).unicode() < b.firstLetter.at(0).unicode();
    });
    // Added after the sort on purpose: 历 has a higher code than the Latin letters and would
    // otherwise end up behind "Z".
    const RQNationalityGroup history = loadHistoryNationalityGroup();
    if (!history.dataList.isEmpty())
        list.dataList.prepend(history);
    return list;
}

std::optional<RQNationalityGroup> RQNationalityGroupList::searchGroupWithKeywords(const QString &text) const
{
    // No value means there was nothing to search for; a search without hits returns a group with
    // an empty list instead.
    if (text.isEmpty())
        return std::nullopt;
    // Blind to letter case and to accents on either side: "zhōng" finds 中国 as "zhong" does.
    const QString pattern = RQPredicate::predicateKeywordTextWithText(RQCityGroupList::foldedForSearch(text));
    RQNationalityGroup found;
    // The history repeats entries that also stand under their letters, so searching it would list
    // them twice.
    for (const RQNationalityGroup &group : dataList) {
        if (group.isHistory())
            continue;
        for (const RQNationalityEntity &entry : group.dataList) {
            // Stops at the first keyword that fits, so an entry matching by both name and pinyin
            // is still added once.
            const bool matches = std::any_of(entry.keywords.cbegin(), entry.keywords.cend(), [&pattern](const QString &keyword) {
                return RQPredicate::evaluateLike(RQCityGroupList::foldedForSearch(keyword), pattern, Qt::CaseInsensitive);
            });
            if (matches)
                found.dataList.append(entry);
        }
    }
    return found;
}

QString RQNationalityGroupList::getFileName()
{
    // The application's own documents, not the user's Documents folder.
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/Documents");
    return dir + QStringLiteral("/saveHistoryNationalityList.plist");
}

QByteArray RQNationalityGroupList::propertyListWithEntries(const QList<RQNationalityEntity> &entries)
{
    // Writes one dictionary per entry, in list order, which is how the newest-first order survives
    // in the file. The key names must stay the same as those the reader compares with.
    return RQPlistDocument::write(
        [&](QXmlStreamWriter &xml) {
            xml.writeStartElement(QStringLiteral("array"));
            for (const RQNationalityEntity &entry : entries) {
                xml.writeStartElement(QStringLiteral("dict"));
                const std::pair<const char *, QString> texts[] = {{"code", entry.code},       {"name", entry.name},
                                                                  {"latter", entry.latter},   {"pinyin", entry.pinyin},
                                                                  {"firstLetter", entry.firstLetter}};
                for (const auto &[key, value] : texts) {
                    // Empty fields are left out; the reader starts each dictionary from a blank
                    // entry, so they come back empty.
                    if (value.isEmpty())
                        continue;
                    xml.writeTextElement(QStringLiteral("key"), QLatin1String(key));
                    xml.writeTextElement(QStringLiteral("string"), value);
                }
                if (!entry.keywords.isEmpty()) {
                    xml.writeTextElement(QStringLiteral("key"), QStringLiteral("keywords"));
                    xml.writeStartElement(QStringLiteral("array"));
                    for (const QString &keyword : entry.keywords)
                        xml.writeTextElement(QStringLiteral("string"), keyword);
                    xml.writeEndElement();
                }
                xml.writeEndElement();
            }
            xml.writeEndElement();
        },
        true);
}

// Reads the list in one forward pass, using the depth to tell the two kinds of array apart.
// Elements and keys it does not know are passed over.
QList<RQNationalityEntity> RQNationalityGroupList::entriesWithPropertyList(const QByteArray &data)
{
    QList<RQNationalityEntity> entries;
    QXmlStreamReader xml(data);
    int depth = 0; // 1 inside the top array, 2 inside a dictionary, 3 inside its keyword array
    RQNationalityEntity entry;
    QString key;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QStringView name = xml.name();
            if (name == QLatin1String("array")) {
                ++depth;
            } else if (name == QLatin1String("dict") && depth == 1) {
                depth = 2;
                // Starts from a blank entry so that fields missing in this dictionary do not keep
                // the previous one's values.
                entry = RQNationalityEntity();
            } else if (name == QLatin1String("key") && depth == 2) {
                // Reading the text also consumes the closing tag, so the end branch below sees
                // only the containers. The key is remembered for the string that follows it.
                key = xml.readElementText();
            } else if (name == QLatin1String("string")) {
                const QString value = xml.readElementText();
                // At depth 3 a string is a keyword whatever the last key was; at depth 2 the last
                // key chooses the field.
                if (depth == 3)
                    entry.keywords.append(value);
                else if (key == QLatin1String("code"))
                    entry.code = value;
                else if (key == QLatin1String("name"))
                    entry.name = value;
                else if (key == QLatin1String("latter"))
                    entry.latter = value;
                else if (key == QLatin1String("pinyin"))
                    entry.pinyin = value;
                else if (key == QLatin1String("firstLetter"))
                    entry.firstLetter = value;
            }
        } else if (xml.isEndElement()) {
            const QStringView name = xml.name();
            // Closing the keyword array goes from 3 back to 2, closing the outer one from 1 to 0.
            if (name == QLatin1String("array"))
                --depth;
            else if (name == QLatin1String("dict") && depth == 2) {
                depth = 1;
                // An entry needs a code or a name to be kept; one with neither is dropped.
                if (!entry.code.isEmpty() || !entry.name.isEmpty())
                    entries.append(entry);
            }
        }
    }
    // An unreadable file is an empty history.
    return xml.hasError() ? QList<RQNationalityEntity>() : entries;
}

void RQNationalityGroupList::saveNationalityEntity(const RQNationalityEntity &entry)
{
    // With CN, JP stored, choosing JP gives JP, CN. One removal is enough because each save leaves
    // a code in the list at most once. The length is not limited.
    QList<RQNationalityEntity> stored = loadHistoryNationalityGroup().dataList;
    for (qsizetype i = 0; i < stored.size(); ++i) {
        if (stored.at(i).code == entry.code) {
            stored.removeAt(i);
            break;
        }
    }
    stored.prepend(entry);
    const QString path = getFileName();
    QDir().mkpath(QFileInfo(path).absolutePath());
    // QSaveFile writes to a temporary file and replaces the old history only on commit, so an
    // interrupted write leaves the earlier file intact.
    QSaveFile file(path);
    // Failing to open is silent: the choice is simply not remembered.
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(propertyListWithEntries(stored));
    file.commit();
}

RQNationalityGroup RQNationalityGroupList::loadHistoryNationalityGroup()
{
    // A file that is absent or cannot be opened gives a group with the history letter and no
    // entries, which callers recognise by the empty list.
    RQNationalityGroup group;
    group.firstLetter = RQNationalityGroup::kHistoryLetter;
    QFile file(getFileName());
    if (file.open(QIODevice::ReadOnly))
        group.dataList = entriesWithPropertyList(file.readAll());
    return group;
}

void RQNationalityGroupList::deleteHistoryNationalityData()
{
    QFile::remove(getFileName());
}
