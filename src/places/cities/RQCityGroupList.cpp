/*
 * Answers lookups over the grouped cities by walking the groups in display order and returning
 * copies, so where one city is wanted the first match in that order wins. Name and code lookups
 * compare a single field. The keyword search folds the typed text and tries it on each city's
 * searchText, or on its keywords when searchText is empty. No index is kept and the groups are not
 * changed, so the cost of a lookup grows with the number of cities.
 */
#include "RQCityGroupList.h"

#include "RQPredicate.h"

#include <QStringTokenizer>
#include <algorithm>
#include <utility>

TVX_REGISTER_RECORD(RQCityGroupList)

namespace {

// Spares text outside these two ranges the normalization: a Chinese name, for example, leaves
// withoutAccents as it came.
bool hasAccentedLatin(const QString &text)
{
    for (const QChar c : text) {
        // Accented letters, or loose accents following a plain letter.
        if ((c.unicode() >= 0xC0 && c.unicode() < 0x250) || (c.unicode() >= 0x300 && c.unicode() < 0x370))
            return true;
    }
    return false;
}

// Letters without their accents (Zürich → Zurich), for the accent-blind search.
QString withoutAccents(QString text)
{
    if (!hasAccentedLatin(text))
        return text;
    // Form D splits an accented letter in two, so that "ü" becomes "u" followed by U+0308, and the
    // loop below drops the mark.
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString plain;
    plain.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing)
            plain.append(c);
    }
    return plain;
}

} // namespace

QString RQCityGroupList::foldedForSearch(QString text)
{
    // A text of its own is lowered in place.
    return withoutAccents(std::move(text)).toLower();
}

qsizetype RQCityGroupList::countOfCitys() const
{
    qsizetype count = 0;
    for (const RQCityGroup &group : dataList)
        count += group.dataList.size();
    return count;
}

QStringList RQCityGroupList::firstLetterList() const
{
    QStringList letters;
    letters.reserve(dataList.size());
    // A null letter is turned into an empty, non-null text, so the entries still line up one to
    // one with the groups.
    for (const RQCityGroup &group : dataList)
        letters.append(group.firstLetter.isNull() ? QString(QLatin1String("")) : group.firstLetter);
    return letters;
}

RQCityGroup RQCityGroupList::hotCityGroup() const
{
    RQCityGroup hot;
    hot.firstLetter = QStringLiteral("热");
    for (const RQCityGroup &group : dataList) {
        for (const RQCityEntity &city : group.dataList) {
            if (city.isHot)
                hot.dataList.append(city);
        }
    }
    return hot;
}

RQCityGroup RQCityGroupList::searchCityGroupWithCityNameList(const QStringList &names) const
{
    RQCityGroup found;
    // A name given twice adds its city twice; the order of the names decides the order of the
    // result.
    for (const QString &name : names) {
        if (std::optional<RQCityEntity> city = searchCityEntityWithCityName(name))
            found.dataList.append(*city);
    }
    return found;
}

std::optional<RQCityEntity> RQCityGroupList::searchCityEntityWithCityName(const QString &name) const
{
    if (name.isEmpty())
        return std::nullopt;
    QString wanted = name;
    // indexOf finds the first "市", so it is cut only when it is also the last character: "北京市"
    // becomes "北京", while "沙市市" stays whole.
    const qsizetype city = wanted.indexOf(QStringLiteral("市"));
    if (city >= 0 && city == wanted.size() - 1)
        wanted.chop(1);
    wanted.remove(QStringLiteral("特别行政区"));
    for (const RQCityGroup &group : dataList) {
        for (const RQCityEntity &entity : group.dataList) {
            if (entity.name == wanted)
                return entity;
        }
    }
    return std::nullopt;
}

std::optional<RQCityEntity> RQCityGroupList::searchCityEntityWithCityKey(const QString &key) const
{
    if (key.isEmpty())
        return std::nullopt;
    for (const RQCityGroup &group : dataList) {
        for (const RQCityEntity &entity : group.dataList) {
            if (entity.key.compare(key, Qt::CaseInsensitive) == 0)
                return entity;
        }
    }
    return std::nullopt;
}

std::optional<RQCityGroup> RQCityGroupList::searchCityGroupWithKeywords(const QString &text) const
{
    if (text.isEmpty())
        return std::nullopt;
    RQCityGroup found;
    // "*" and "?" typed into the text are wildcards. The matcher's time stays bounded by the
    // keyword times the pattern, so a keystroke costs little over the longest list either way.
    const bool plain = !text.contains(QLatin1Char('*')) && !text.contains(QLatin1Char('?'))
                       && !text.contains(QLatin1Char('\\')) && !text.contains(QLatin1Char('\n'));
    // needle keeps its case because the keyword loop further down compares without regard to case;
    // foldedNeedle is for searchText, which is already folded.
    const QString needle = withoutAccents(text);
    const QString foldedNeedle = foldedForSearch(text);
    const QString pattern = RQPredicate::predicateKeywordTextWithText(foldedNeedle);
    // Every run of plain characters between the wildcards must occur in some keyword: a city
    // whose keywords hold none of a run is passed over without matching each keyword.
    QStringList runs;
    // Text with a line break comes this way too: a plain contains could match across the line
    // break between two keywords in searchText.
    if (!plain) {
        // For "be*ji?g" the runs are "be", "ji" and "g".
        QString run;
        for (qsizetype i = 0; i < foldedNeedle.size(); ++i) {
            const QChar c = foldedNeedle.at(i);
            if (c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('\\')) {
                if (!run.isEmpty())
                    runs.append(std::exchange(run, QString()));
                if (c == QLatin1Char('\\'))
                    ++i; // an escaped character is left to the matcher
                continue;
            }
            run.append(c);
        }
        // The last run has no wildcard behind it to close it.
        if (!run.isEmpty())
            runs.append(run);
    }
    for (const RQCityGroup &group : dataList) {
        for (const RQCityEntity &city : group.dataList) {
            // The folded keywords hold every keyword at once, one a line.
            if (!city.searchText.isEmpty()) {
                bool matches = false;
                if (plain) {
                    matches = city.searchText.contains(foldedNeedle);
                } else if (std::all_of(runs.cbegin(), runs.cend(), [&city](const QString &run) { return city.searchText.contains(run); })) {
                    // The runs may have been found in different keywords, so each line is still
                    // matched on its own. Text made of wildcards alone has no runs and brings
                    // every city with a searchText here.
                    for (const QStringView keyword : QStringTokenizer(city.searchText, QLatin1Char('\n'))) {
                        if (RQPredicate::evaluateLike(keyword, pattern)) {
                            matches = true;
                            break;
                        }
                    }
                }
                if (matches)
                    found.dataList.append(city);
                continue;
            }
            // Without a searchText each keyword is stripped of accents anew on every search, which
            // is the slower way.
            for (const QString &keyword : city.keywords) {
                const bool matches = plain ? withoutAccents(keyword).contains(needle, Qt::CaseInsensitive)
                                           : RQPredicate::evaluateLike(withoutAccents(keyword), pattern);
                if (matches) {
                    found.dataList.append(city);
                    // One matching keyword is enough; going on would list the city again.
                    break;
                }
            }
        }
    }
    // A search without hits gives an empty group, whereas nullopt is kept for an empty text.
    return found;
}

#include "moc_RQCityGroupList.cpp"
