/*
 * Turns one city list into the sections and rows a picker draws, and a tapped row back into a
 * city. setCityAllGroupList takes the list, rebuilds the leading groups through updateCityInitData
 * and emits changed. Section numbers are not stored: they are counted on each call from the
 * leading groups that hold rows, with the letter groups after them, so filling or emptying a
 * leading group shifts what follows. Search mode puts a single section in place of all this until
 * the text is cleared.
 */
#include "RQCityPickerModel.h"

#include "RQCityListManager.h"
#include "RQStringCheck.h"

RQCityPickerModel::RQCityPickerModel(quint64 cityType, quint64 cityStyle, QObject *parent)
    : QObject(parent)
    , m_cityType(cityType)
    , m_cityStyle(cityStyle)
{
}

quint64 RQCityPickerModel::requestCityType() const
{
    // The item's kind is OR-ed into 16: a hotel item (2) asks for 18, a train item (8) for 24.
    return m_cityType == RQCityTypeBudan ? quint64(RQCityTypeBudan) | m_budanCityType : m_cityType;
}

bool RQCityPickerModel::isNewestVersion() const
{
    // Combinations outside this test, such as international hotels, report the stored list as
    // newest without consulting the manager.
    const bool asks = m_cityType == RQCityTypeFlight
                      || ((m_cityType == RQCityTypeHotel || m_cityType == RQCityTypeCar || m_cityType == RQCityTypeTrain
                           || m_cityType == RQCityTypeBudan)
                          && m_cityStyle == RQCityStyleChinaIn);
    if (!asks)
        return true;
    return RQCityListManager::share()->isNewestVersionWithCityType(m_cityType, m_cityStyle);
}

bool RQCityPickerModel::takeManagerGroupList()
{
    const std::optional<RQCityGroupList> list = RQCityListManager::share()->groupListWithType(m_cityType, m_cityStyle);
    // A slot without a list counts as an empty list, so letters shown earlier are dropped rather
    // than kept.
    return setCityAllGroupList(list ? *list : RQCityGroupList());
}

bool RQCityPickerModel::setCityAllGroupList(const RQCityGroupList &list)
{
    // The flag lets the first call through even with an empty list, which would otherwise equal
    // the default member and leave the leading sections unbuilt.
    if (m_hasGroupList && list == m_cityAllGroupList)
        return false;
    m_cityAllGroupList = list;
    m_hasGroupList = true;
    updateCityInitData();
    emit changed();
    return true;
}

void RQCityPickerModel::updateCityInitData()
{
    // For other regions the location group is left alone here; it starts empty, so wantsLocation
    // stays false and no location section appears.
    if (m_cityStyle == RQCityStyleChinaIn) {
        updateLocationCityEntityGroupWithName(kLocatingText);
        m_cityHotGroup = m_cityAllGroupList.hotCityGroup();
    }
    QStringList names = RQCityListManager::searchCityHistoryWithCityType(m_cityType, m_cityStyle).value_or(QStringList());
    // The names come newest first, so cutting from the front keeps the latest five.
    if (names.size() > kShownHistoryCount)
        names = names.mid(0, kShownHistoryCount);
    m_cityHistoryGroup = m_cityAllGroupList.searchCityGroupWithCityNameList(names);
    // Set after the search, because the assignment above replaces the whole group, letter
    // included.
    m_cityHistoryGroup.firstLetter = QStringLiteral("历");
}

// Does not emit changed; callers do so once their own update is complete.
void RQCityPickerModel::updateLocationCityEntityGroupWithName(const QString &name)
{
    RQCityGroup group;
    group.firstLetter = QStringLiteral("#");
    RQCityEntity placeholder;
    placeholder.name = name;
    group.dataList.append(placeholder);
    m_cityLocationGroup = group;
}

void RQCityPickerModel::locatedCityName(const QString &cityName)
{
    // The lookup comes first so that a listed city brings its full entity, code included, and the
    // row can be chosen. Both fallbacks below make a placeholder without a code, which
    // chooseCityAt refuses.
    const std::optional<RQCityEntity> city = m_cityAllGroupList.searchCityEntityWithCityName(cityName);
    if (city) {
        RQCityGroup group;
        group.firstLetter = QStringLiteral("#");
        group.dataList.append(*city);
        m_cityLocationGroup = group;
    } else if (cityName.isEmpty()) {
        updateLocationCityEntityGroupWithName(kLocationFailedText);
    } else {
        updateLocationCityEntityGroupWithName(cityName + kUnsupportedCitySuffix);
    }
    emit changed();
}

void RQCityPickerModel::locationFailed(const QString &errorText)
{
    updateLocationCityEntityGroupWithName(errorText.isEmpty() ? kLocationFailedText : errorText);
    emit changed();
}

void RQCityPickerModel::setSearchText(const QString &text)
{
    m_searchText = text;
    if (text.isEmpty()) {
        // existSearchMode emits changed itself, hence the return without a second signal.
        existSearchMode();
        return;
    }
    m_mode = ModeSearching;
    // No match becomes an empty group: search mode then still has its one section, with zero rows.
    m_searchGroup = m_cityAllGroupList.searchCityGroupWithKeywords(text).value_or(RQCityGroup());
    emit changed();
}

void RQCityPickerModel::existSearchMode()
{
    m_searchText.clear();
    m_mode = ModeBrowsing;
    m_searchGroup = RQCityGroup();
    emit changed();
}

int RQCityPickerModel::numberOfOtherSections() const
{
    int count = 0;
    for (const RQCityGroup *group : {&m_cityLocationGroup, &m_cityHistoryGroup, &m_cityHotGroup})
        count += group->dataList.isEmpty() ? 0 : 1;
    return count;
}

int RQCityPickerModel::numberOfSections() const
{
    if (m_mode == ModeSearching)
        return 1;
    return numberOfOtherSections() + int(m_cityAllGroupList.dataList.size());
}

RQCityPickerModel::SectionType RQCityPickerModel::sectionTypeWithSection(int section) const
{
    // Counts only the leading groups that hold rows. With a location row, no history and some hot
    // cities, section 0 is the location, 1 is hot and 2 is the first letter. Numbers that match no
    // leading group, negative ones included, come out as SectionLetter, so callers must check the
    // range themselves. The mode is not considered here.
    int leading = 0;
    const std::pair<const RQCityGroup *, SectionType> order[] = {
        {&m_cityLocationGroup, SectionLocation}, {&m_cityHistoryGroup, SectionHistory}, {&m_cityHotGroup, SectionHot}};
    for (const auto &[group, type] : order) {
        if (group->dataList.isEmpty())
            continue;
        if (leading == section)
            return type;
        ++leading;
    }
    return SectionLetter;
}

// The pointer leads into this model's own groups, so it must not be kept across a change of the
// list.
const RQCityGroup *RQCityPickerModel::cityGroupAtIndexPathSection(int section) const
{
    if (m_mode == ModeSearching)
        return section == 0 ? &m_searchGroup : nullptr;
    switch (sectionTypeWithSection(section)) {
    case SectionLocation:
        return &m_cityLocationGroup;
    case SectionHistory:
        return &m_cityHistoryGroup;
    case SectionHot:
        return &m_cityHotGroup;
    case SectionLetter: {
        // With two leading sections, section 2 is letter group 0; an index out of range gives
        // null, which the row methods treat as no rows.
        const int index = section - numberOfOtherSections();
        return index >= 0 && index < m_cityAllGroupList.dataList.size() ? &m_cityAllGroupList.dataList.at(index) : nullptr;
    }
    }
    return nullptr;
}

int RQCityPickerModel::numberOfRowsInSection(int section) const
{
    const RQCityGroup *group = cityGroupAtIndexPathSection(section);
    return group ? int(group->dataList.size()) : 0;
}

QString RQCityPickerModel::headerTitleInSection(int section) const
{
    if (m_mode == ModeSearching)
        return QString();
    switch (sectionTypeWithSection(section)) {
    case SectionLocation:
        return QStringLiteral("定位");
    case SectionHistory:
        return QStringLiteral("历史");
    case SectionHot:
        return QStringLiteral("热门");
    case SectionLetter:
        break;
    }
    const RQCityGroup *group = cityGroupAtIndexPathSection(section);
    return group ? group->firstLetter : QString();
}

QStringList RQCityPickerModel::sectionIndexTitles() const
{
    if (m_mode == ModeSearching)
        return {};
    QStringList titles;
    if (!m_cityLocationGroup.dataList.isEmpty())
        titles.append(QStringLiteral("#"));
    if (!m_cityHistoryGroup.dataList.isEmpty())
        titles.append(QStringLiteral("历"));
    if (!m_cityHotGroup.dataList.isEmpty())
        titles.append(QStringLiteral("热"));
    // Same order and same emptiness tests as the sections, which is what lets
    // sectionForIndexTitleAtIndex return the index unchanged. A new leading section has to be
    // added in both places.
    titles.append(m_cityAllGroupList.firstLetterList());
    return titles;
}

int RQCityPickerModel::sectionForIndexTitleAtIndex(int index) const
{
    return index;
}

std::optional<RQCityEntity> RQCityPickerModel::cityAt(int section, int row) const
{
    const RQCityGroup *group = cityGroupAtIndexPathSection(section);
    if (!group || row < 0 || row >= group->dataList.size())
        return std::nullopt;
    return group->dataList.at(row);
}

QString RQCityPickerModel::bracketTextFor(const RQCityEntity &city) const
{
    if (m_mode != ModeSearching || !RQStringCheck::isAlphanumeric(m_searchText))
        return QString();
    return m_cityStyle == RQCityStyleChinaOut ? city.english : city.pinyin;
}

QString RQCityPickerModel::leftTextAt(int section, int row) const
{
    const std::optional<RQCityEntity> city = cityAt(section, row);
    if (!city)
        return QString();
    const QString bracket = bracketTextFor(*city);
    // Both values go into one arg call, so a percent sign in the name is not taken for a
    // placeholder. 北京 with the pinyin beijing gives 北京(beijing).
    return bracket.isEmpty() ? city->name : QStringLiteral("%1(%2)").arg(city->name, bracket);
}

QString RQCityPickerModel::rightTextAt(int section, int row) const
{
    if (m_mode != ModeSearching)
        return QString();
    const std::optional<RQCityEntity> city = cityAt(section, row);
    return city ? city->key : QString();
}

std::optional<RQCityEntity> RQCityPickerModel::chooseCityAt(int section, int row)
{
    std::optional<RQCityEntity> city = cityAt(section, row);
    if (!city)
        return std::nullopt;
    // The mode is tested first because sectionTypeWithSection ignores it: section 0 of the search
    // results would otherwise pass for the location section.
    if (m_mode == ModeBrowsing && sectionTypeWithSection(section) == SectionLocation && city->key.isEmpty())
        return std::nullopt;
    // Only the stored history changes; the history section shown here follows at the next
    // updateCityInitData.
    RQCityListManager::addSearchCityWithCityName(city->name, m_cityType, m_cityStyle);
    return city;
}

void RQCityPickerModel::removeAllHistoryCity()
{
    RQCityListManager::removeAllSearchCityWithCityType(m_cityType, m_cityStyle);
    // Emptying the shown copy as well removes the section at once, and the sections after it move
    // up by one.
    m_cityHistoryGroup = RQCityGroup();
    emit changed();
}

#include "moc_RQCityPickerModel.cpp"
