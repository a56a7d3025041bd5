#pragma once

#include "RQCityGroupList.h"

#include <QObject>
#include <QStringList>
#include <optional>

// What the city picker shows and does, without widgets: the location, history and hot sections
// ahead of the letter groups, the search mode, the location row's texts and the choice of a
// row. The picker screen draws it; tests drive it directly.
class RQCityPickerModel : public QObject
{
    Q_OBJECT
public:
    enum SectionType { SectionLocation = 0, SectionHistory = 1, SectionHot = 2, SectionLetter = 3 };
    enum Mode { ModeBrowsing = 0, ModeSearching = 1 };

    static inline const QString kLocatingText = QStringLiteral("正在定位中...");
    static inline const QString kLocationFailedText = QStringLiteral("定位失败");
    static inline const QString kUnsupportedCitySuffix = QStringLiteral("(不支持当前城市)");
    static constexpr int kShownHistoryCount = 5;

    RQCityPickerModel(quint64 cityType, quint64 cityStyle, QObject *parent = nullptr);

    quint64 cityType() const { return m_cityType; }
    quint64 cityStyle() const { return m_cityStyle; }
    // For the supplementary picker: what the item is (2 hotel, 8 train).
    quint64 budanCityType() const { return m_budanCityType; }
    void setBudanCityType(quint64 type) { m_budanCityType = type; }
    // The kind a fetch asks for: 16 with the item's kind for the supplementary picker.
    quint64 requestCityType() const;

    // Whether the stored list may be shown without asking the server first (flight pickers of
    // any region and the domestic pickers of the other kinds ask the city-list manager).
    bool isNewestVersion() const;
    // Takes the manager's group list of this kind and region; true when it changed.
    bool takeManagerGroupList();

    const RQCityGroupList &cityAllGroupList() const { return m_cityAllGroupList; }
    // A different list rebuilds the leading sections (see updateCityInitData); true when it changed.
    bool setCityAllGroupList(const RQCityGroupList &list);
    void updateCityInitData();
    bool hasLetterGroups() const { return !m_cityAllGroupList.dataList.isEmpty(); }

    const RQCityGroup &cityLocationGroup() const { return m_cityLocationGroup; }
    const RQCityGroup &cityHistoryGroup() const { return m_cityHistoryGroup; }
    const RQCityGroup &cityHotGroup() const { return m_cityHotGroup; }
    // The location section holds something: the picker then locates.
    bool wantsLocation() const { return !m_cityLocationGroup.dataList.isEmpty(); }
    // The location row becomes a placeholder city (no code) of that name.
    void updateLocationCityEntityGroupWithName(const QString &name);
    // The located city's name: the listed city, or a failure text when it is not listed.
    void locatedCityName(const QString &cityName);
    void locationFailed(const QString &errorText);

    Mode mode() const { return m_mode; }
    const QString &searchText() const { return m_searchText; }
    const RQCityGroup &searchGroup() const { return m_searchGroup; }
    // A non-empty text searches; an empty one leaves search mode.
    void setSearchText(const QString &text);
    void existSearchMode();

    int numberOfSections() const;
    int numberOfOtherSections() const;
    SectionType sectionTypeWithSection(int section) const;
    const RQCityGroup *cityGroupAtIndexPathSection(int section) const;
    int numberOfRowsInSection(int section) const;
    // The section header ("定位", "历史", "热门" or the letter); none while searching.
    QString headerTitleInSection(int section) const;
    // The side index while browsing; empty while searching.
    QStringList sectionIndexTitles() const;
    // The section a side-index entry leads to.
    int sectionForIndexTitleAtIndex(int index) const;

    std::optional<RQCityEntity> cityAt(int section, int row) const;
    // What a row shows: the name (in search mode with its pinyin or English name in brackets
    // when the text is letters and digits only), and on the right the code while searching.
    QString leftTextAt(int section, int row) const;
    QString rightTextAt(int section, int row) const;

    // The city a tap on the row hands back (its own copy), put first in this kind's history;
    // none for the location row without a code.
    std::optional<RQCityEntity> chooseCityAt(int section, int row);
    void removeAllHistoryCity();

signals:
    void changed();

private:
    QString bracketTextFor(const RQCityEntity &city) const;

    quint64 m_cityType;
    quint64 m_cityStyle;
    quint64 m_budanCityType = 0;
    RQCityGroupList m_cityAllGroupList;
    bool m_hasGroupList = false;
    RQCityGroup m_cityLocationGroup;
    RQCityGroup m_cityHotGroup;
    RQCityGroup m_cityHistoryGroup;
    Mode m_mode = ModeBrowsing;
    RQCityGroup m_searchGroup;
    QString m_searchText;
};
