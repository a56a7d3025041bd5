/*
 * Holds the shared manager that loads the stored city lists, files them as letter groups by kind
 * and region and renews them from the server. The constructor reads the store and fills
 * m_cityDictonary through fileCityList; the group getters hand out copies from that dictionary. A
 * renewal asks isNewestVersionWithCityType first, then updateServerCityListWithCityType, whose
 * callback enriches the cities, stores them with their version, saves if wanted and files the
 * groups anew. The search history is separate: plain names in the user defaults, under one key for
 * each kind and region.
 */
#include "RQCityListManager.h"

#include "RQClock.h"
#include "RQNumber.h"
#include "UserDefaultsFile.h"
#include "UserInfo.h"

#include <QMutex>
#include <QRandomGenerator>
#include <QSettings>
#include <algorithm>
#include <memory>
#include <numeric>

namespace {

// Guards the creation and the release of the shared manager only. The lock is gone once share()
// returns, so it does not cover work done on the manager.
QMutex cityListManagerMutex;
std::unique_ptr<RQCityListManager> cityListManagerShared;

// Packs kind and region into one key. The region must stay below 16, or two pairs could meet on
// the same number: kind 1 with region 16 would equal kind 2 with region 0.
quint64 citySlotId(quint64 kind, quint64 cityStyle)
{
    return kind * 16 + cityStyle;
}

// Serves both as the server's version in the freshness check and as the version stored with a
// fetched list. It is a null text when there is no user.
QString currentCityVersion()
{
    const std::optional<UserInfo> user = UserInfo::userInfo();
    return user ? user->dvtcitycodeversion : QString();
}

} // namespace

// Fetches nothing. When no store could be read, every slot is still filed, with an empty group
// list.
RQCityListManager::RQCityListManager()
{
    m_dataBaseEntityList = RQCityEntityList::dataFromDataBase();
    updateCityGroupList();
}

RQCityListManager *RQCityListManager::share()
{
    QMutexLocker locker(&cityListManagerMutex);
    if (!cityListManagerShared)
        cityListManagerShared.reset(new RQCityListManager());
    return cityListManagerShared.get();
}

// Destroys the manager, so pointers taken from share() earlier must not be used afterwards; the
// next share() reads the store again.
void RQCityListManager::resetShare()
{
    QMutexLocker locker(&cityListManagerMutex);
    cityListManagerShared.reset();
}

// Kinds that carry the RQCityTypeBudan bit share one slot whatever their other bits. The group
// dictionary and the check times are both keyed through here, so they agree on what a slot is.
quint64 RQCityListManager::slotKind(quint64 cityType)
{
    return (cityType & RQCityTypeBudan) ? quint64(RQCityTypeBudan) : cityType;
}

// The constructor files the ten known pairs, so nullopt means a kind or region outside them, not a
// list without cities.
std::optional<RQCityGroupList> RQCityListManager::groupListWithType(quint64 cityType, quint64 cityStyle) const
{
    const auto found = m_cityDictonary.constFind(citySlotId(slotKind(cityType), cityStyle));
    if (found == m_cityDictonary.cend())
        return std::nullopt;
    return *found;
}

// The groups are joined end to end, not by letter: with both regions "A" can occur twice, the
// domestic one first.
RQCityGroupList RQCityListManager::mergedGroupList(quint64 cityType, bool withInternational) const
{
    RQCityGroupList merged;
    if (const auto domestic = groupListWithType(cityType, RQCityStyleChinaIn))
        merged.dataList.append(domestic->dataList);
    if (withInternational) {
        if (const auto international = groupListWithType(cityType, RQCityStyleChinaOut))
            merged.dataList.append(international->dataList);
    }
    return merged;
}

RQCityGroupList RQCityListManager::flightGroupList() const { return mergedGroupList(RQCityTypeFlight, true); }
RQCityGroupList RQCityListManager::hotelGroupList() const { return mergedGroupList(RQCityTypeHotel, true); }
RQCityGroupList RQCityListManager::carGroupList() const { return mergedGroupList(RQCityTypeCar, true); }
RQCityGroupList RQCityListManager::trainGroupList() const { return mergedGroupList(RQCityTypeTrain, false); }
RQCityGroupList RQCityListManager::budanGroupList() const { return mergedGroupList(RQCityTypeBudan, false); }

RQCityGroupList RQCityListManager::cityGroupListWithCityEntityList(const QList<RQCityEntity> &cities)
{
    return groupedCities(cities, nullptr);
}

// Works in two passes: the first gives each city a group number and counts the sizes, the second
// copies the cities into groups already put in display order. When groupOfCityOut is given, it
// receives each city's place among the sorted groups, in the list's own order, as
// letGroupsHoldCityList expects.
RQCityGroupList RQCityListManager::groupedCities(const QList<RQCityEntity> &cities, QList<quint32> *groupOfCityOut)
{
    QList<QString> letters;                    // each group's letter, in the order first met
    QHash<QString, qsizetype> groupOfLetter;   // upper-cased letter → group, as containFirstLetter finds it
    // Each city's group first, so that every group is given the room for its cities at once:
    // thousands of cities appended one by one would leave the grown lists' slack behind.
    QList<qsizetype> groupOfCity;
    groupOfCity.reserve(cities.size());
    QList<qsizetype> groupSizes;
    for (const RQCityEntity &city : cities) {
        qsizetype index = -1;
        // A city without a letter skips the lookup and is not entered in the hash, so each such
        // city opens a group of its own.
        if (!city.firstLetter.isEmpty())
            index = groupOfLetter.value(city.firstLetter.toUpper(), -1);
        if (index < 0) {
            // The group keeps the letter as first met, while the hash uses upper case: "b" after
            // "B" joins the group shown as "B".
            letters.append(city.firstLetter);
            groupSizes.append(0);
            index = letters.size() - 1;
            if (!city.firstLetter.isEmpty())
                groupOfLetter.insert(city.firstLetter.toUpper(), index);
        }
        groupOfCity.append(index);
        ++groupSizes[index];
    }
    // Groups by the code of their letter's first character; a group without a letter keeps its
    // place among equals.
    QList<qsizetype> order(letters.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&letters](qsizetype a, qsizetype b) {
        if (letters.at(a).isEmpty() || letters.at(b).isEmpty())
            return false;
        return letters.at(a).at(0).unicode() < letters.at(b).at(0).unicode();
    });
    QList<qsizetype> placeOfGroup(letters.size());
    RQCityGroupList groupList;
    groupList.dataList.reserve(letters.size());
    for (qsizetype place = 0; place < order.size(); ++place) {
        // order leads from place to group, placeOfGroup back again. Cities with the letters B, A,
        // b get the groups 0, 1, 0; sorting makes order {1, 0} and placeOfGroup {1, 0}, so the
        // places handed out are 1, 0, 1.
        placeOfGroup[order.at(place)] = place;
        RQCityGroup group;
        group.firstLetter = letters.at(order.at(place));
        group.dataList.reserve(groupSizes.at(order.at(place)));
        groupList.dataList.append(std::move(group));
    }
    // Going through the cities in list order keeps that order inside each group, and the counts
    // taken above are exactly the room each group needs.
    for (qsizetype i = 0; i < cities.size(); ++i)
        groupList.dataList[placeOfGroup.at(groupOfCity.at(i))].dataList.append(cities.at(i));
    if (groupOfCityOut) {
        groupOfCityOut->clear();
        groupOfCityOut->reserve(cities.size());
        for (const qsizetype group : std::as_const(groupOfCity))
            groupOfCityOut->append(quint32(placeOfGroup.at(group)));
    }
    return groupList;
}

// Rebuilds one slot's groups from the store. It has to follow each setCityList, or the getters go
// on giving the old groups.
void RQCityListManager::fileCityList(quint64 cityType, quint64 cityStyle)
{
    const quint64 kind = slotKind(cityType);
    // A missing list is filed as an empty group list, so the slot is still found and old groups do
    // not linger in it.
    if (!m_dataBaseEntityList || !m_dataBaseEntityList->hasCityList(kind, cityStyle)) {
        m_cityDictonary.insert(citySlotId(kind, cityStyle), RQCityGroupList());
        return;
    }
    QList<quint32> groupOfCity;
    RQCityGroupList groups = groupedCities(m_dataBaseEntityList->cityList(kind, cityStyle), &groupOfCity);
    // The store keeps the list's order only and its cities in the groups: a city record is held
    // once rather than twice (about 2.6 MB over the default lists).
    QList<QList<RQCityEntity>> held;
    held.reserve(groups.dataList.size());
    // QList shares its data implicitly, so these copies and the groups filed below refer to the
    // same city records until one side is modified.
    for (const RQCityGroup &group : std::as_const(groups.dataList))
        held.append(group.dataList);
    m_dataBaseEntityList->letGroupsHoldCityList(kind, cityStyle, held, groupOfCity);
    m_cityDictonary.insert(citySlotId(kind, cityStyle), std::move(groups));
}

void RQCityListManager::updateCityGroupList()
{
    static const quint64 kinds[] = {RQCityTypeFlight, RQCityTypeHotel, RQCityTypeCar, RQCityTypeTrain, RQCityTypeBudan};
    for (quint64 kind : kinds) {
        for (quint64 style : {quint64(RQCityStyleChinaIn), quint64(RQCityStyleChinaOut)})
            fileCityList(kind, style);
    }
}

// Tells whether a slot can be left as it is, and notes the check as it goes. After a change of
// user or a long pause it returns false even when the versions agree, so asking is not free of
// effects: a second call right after the first, with the same login name, goes by the versions
// alone.
bool RQCityListManager::isNewestVersionWithCityType(quint64 cityType, quint64 cityStyle)
{
    // Versions are read as the platform reads a text's integer value: leading digits ("3.0" is 3).
    const qint64 serverVersion = RQNumber::integerValue(currentCityVersion());
    // A kind or region without a version to compare counts as matching, which leaves the decision
    // to the user and the time.
    bool versionMatches = true;
    const bool comparable = cityType == RQCityTypeFlight || cityType == RQCityTypeHotel || cityType == RQCityTypeCar
                            || cityType == RQCityTypeTrain || (cityType & RQCityTypeBudan);
    if (comparable && (cityStyle == RQCityStyleChinaIn || cityStyle == RQCityStyleChinaOut)) {
        const QString stored =
            m_dataBaseEntityList ? m_dataBaseEntityList->cityListVersion(cityType, cityStyle) : QString();
        versionMatches = serverVersion == RQNumber::integerValue(stored);
    }

    const std::optional<LoginVIPInf> login = UserInfo::loginVIPInfo();
    const QString loginName = login ? login->username : QString();
    const bool sameUser = m_lastUserName.has_value() && *m_lastUserName == (loginName.isNull() ? QString(QLatin1String("")) : loginName);
    const quint64 slot = citySlotId(slotKind(cityType), cityStyle);
    const double now = RQClock::timeIntervalSince1970();
    const double last = m_cityLastUpateTimeInterval.value(slot, 0.0);
    // A slot not checked before has the time 0 and so counts as stale. qAbs does the same for a
    // clock set back by more than the interval, which would otherwise keep the slot fresh for too
    // long.
    if (sameUser && qAbs(now - last) <= kCityListFreshSeconds)
        return versionMatches;

    // This is the time of the check, not of a successful fetch: if the fetch fails, the next check
    // within the interval still compares the versions.
    m_cityLastUpateTimeInterval.insert(slot, now);
    // Without a login name nobody is remembered, so sameUser is false the next time and each check
    // asks for a fetch.
    if (loginName.isEmpty())
        m_lastUserName.reset();
    else
        m_lastUserName = loginName;
    return false;
}

// The completion may be empty. On success it runs after the store and the groups have been
// renewed, so it can read the new list at once; on failure the earlier list stays in use.
void RQCityListManager::updateServerCityListWithCityType(quint64 cityType, quint64 cityStyle, Completion completion)
{
    RQCityEntityList::requestCityListWithCityType(
        cityType, cityStyle, this,
        [this, cityType, cityStyle, completion](bool success, const QList<RQCityEntity> &received, const RQError &error) {
            const int slot = RQCityEntityList::slotWithCityType(cityType, cityStyle);
            if (success && slot < 0) {
                // Nothing can be stored for this kind and region: not a success to report.
                if (completion)
                    completion(false, RQError::errorWithCode(-1, QStringLiteral("参数错误")));
                return;
            }
            if (success) {
                QList<RQCityEntity> cities = received;
                // Enriching must come before filing: the groups are built from firstLetter, and
                // the search depends on the keywords.
                RQCityEntityList::updateCityListCityEntityArray(cities);
                // Without a readable file the fetched list still makes a store of its own.
                if (!m_dataBaseEntityList)
                    m_dataBaseEntityList.emplace();
                m_dataBaseEntityList->setCityList(cityType, cityStyle, cities);
                // The version is read when the reply arrives, and it is stored as text although
                // the check compares its integer value only.
                m_dataBaseEntityList->setCityListVersion(cityType, cityStyle, currentCityVersion());
                // When saving is not wanted, the list lives in memory until the manager is
                // released. A failed write is only logged, and the fetch still reports success.
                if (needSaveDataToPlist() && !m_dataBaseEntityList->save())
                    qWarning("city list: the fetched list could not be written");
                fileCityList(cityType, cityStyle);
            }
            if (completion)
                completion(success, error);
        });
}

// Looks after six of the ten slots: both regions for flights, the domestic one for the other
// kinds. The requests get no completion, so a failure is not reported from here.
void RQCityListManager::updateAllCityListInBackground()
{
    RQCityListManager *manager = share();
    const QList<QPair<quint64, quint64>> pairs{{RQCityTypeFlight, RQCityStyleChinaIn}, {RQCityTypeFlight, RQCityStyleChinaOut},
                                               {RQCityTypeHotel, RQCityStyleChinaIn},  {RQCityTypeCar, RQCityStyleChinaIn},
                                               {RQCityTypeTrain, RQCityStyleChinaIn},  {RQCityTypeBudan, RQCityStyleChinaIn}};
    for (const auto &pair : pairs) {
        if (!manager->isNewestVersionWithCityType(pair.first, pair.second))
            manager->updateServerCityListWithCityType(pair.first, pair.second, {});
    }
}

// The keys name history already saved, so changing one would leave the names stored under it
// unread. The kind must match exactly, with no reduction as in slotKind. An empty key tells the
// callers that there is no history to read or write.
QString RQCityListManager::keyWithCityType(quint64 cityType, quint64 cityStyle)
{
    if (cityStyle != RQCityStyleChinaIn && cityStyle != RQCityStyleChinaOut)
        return QString(QLatin1String(""));
    const bool in = cityStyle == RQCityStyleChinaIn;
    switch (cityType) {
    case RQCityTypeFlight:
        return in ? QStringLiteral("kSearchFlightChinaInHistoryListKey") : QStringLiteral("kSearchFlightChinaOutHistoryListKey");
    case RQCityTypeHotel:
        return in ? QStringLiteral("kSearchHotelChinaInHistoryListKey") : QStringLiteral("kSearchHotelChinaOutHistoryListKey");
    case RQCityTypeCar:
        return in ? QStringLiteral("kSearchCarChinaInHistoryListKey") : QStringLiteral("kSearchCarChinaOutHistoryListKey");
    case RQCityTypeTrain:
        return in ? QStringLiteral("kSearchTrainChinaInHistoryListKey") : QStringLiteral("kSearchTrainChinaOutHistoryListKey");
    case RQCityTypeBudan:
        return in ? QStringLiteral("kSearchHotelBudanChinaInHistoryListKey")
                  : QStringLiteral("kSearchHotelBudanChinaOutHistoryListKey");
    default:
        return QString(QLatin1String(""));
    }
}

std::optional<QStringList> RQCityListManager::searchCityHistoryWithCityType(quint64 cityType, quint64 cityStyle)
{
    const QString key = keyWithCityType(cityType, cityStyle);
    if (key.isEmpty())
        return std::nullopt;
    const QStringList names = UserDefaultsFile::open()->value(key).toStringList();
    // An unused key and an emptied history look the same to the caller.
    if (names.isEmpty())
        return std::nullopt;
    return names;
}

void RQCityListManager::addSearchCityWithCityName(const QString &name, quint64 cityType, quint64 cityStyle)
{
    const QString key = keyWithCityType(cityType, cityStyle);
    if (name.isEmpty() || key.isEmpty())
        return;
    auto settings = UserDefaultsFile::open();
    QStringList names = settings->value(key).toStringList();
    // Taking the name out before prepending moves it to the front instead of repeating it: adding
    // "北京" to {"上海", "北京"} gives {"北京", "上海"}. The length of the history is not limited here.
    names.removeOne(name);
    names.prepend(name);
    settings->setValue(key, names);
    UserDefaultsFile::save(*settings);
}

void RQCityListManager::removeSearchCityWithCityName(const QString &name, quint64 cityType, quint64 cityStyle)
{
    const QString key = keyWithCityType(cityType, cityStyle);
    if (name.isEmpty() || key.isEmpty())
        return;
    auto settings = UserDefaultsFile::open();
    QStringList names = settings->value(key).toStringList();
    names.removeAll(name);
    // Removing the last name leaves an empty list under the key, which
    // searchCityHistoryWithCityType reports as none.
    settings->setValue(key, names);
    UserDefaultsFile::save(*settings);
}

void RQCityListManager::removeAllSearchCityWithCityType(quint64 cityType, quint64 cityStyle)
{
    const QString key = keyWithCityType(cityType, cityStyle);
    if (key.isEmpty())
        return;
    auto settings = UserDefaultsFile::open();
    // Drops the key itself, where removing single names keeps it with a shorter list.
    settings->remove(key);
    UserDefaultsFile::save(*settings);
}

std::optional<RQCityEntity> RQCityListManager::randomCityEntiyWithType(quint64 cityType)
{
    static const char *const names[] = {"北京", "上海", "广州", "深圳", "长沙"};
    // The divisor has to equal the number of names: generate() is unsigned, so the remainder is 0
    // to 4.
    const QString name = QString::fromUtf8(names[QRandomGenerator::global()->generate() % 5]);
    const std::optional<RQCityGroupList> list = share()->groupListWithType(cityType, RQCityStyleChinaIn);
    // There is no second draw: when the list lacks the chosen name the result is nullopt, even if
    // it has one of the others.
    return list ? list->searchCityEntityWithCityName(name) : std::nullopt;
}

#include "moc_RQCityListManager.cpp"
