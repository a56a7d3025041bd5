#pragma once

#include "RQCityEntityList.h"
#include "RQCityGroupList.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>

// The process-wide keeper of the city lists: the store read once, each list grouped by first
// letter and filed by (kind, region), the staleness answer that decides when a list is fetched
// again, the fetch itself, and the per-kind search history of chosen city names.
class RQCityListManager : public QObject
{
    Q_OBJECT
public:
    using Completion = std::function<void(bool success, const RQError &error)>;

    static constexpr double kCityListFreshSeconds = 3600.0;

    // The shared manager, made on first call (reading and grouping every list).
    static RQCityListManager *share();
    // Drops the shared manager; the next share() reads the lists anew. For tests and a new profile.
    static void resetShare();

    // The group list of the slot, or none. Supplementary kinds share the slot of 16.
    std::optional<RQCityGroupList> groupListWithType(quint64 cityType, quint64 cityStyle) const;
    // The kind's domestic groups followed by its international ones (train and supplementary:
    // domestic only); a letter may occur twice.
    RQCityGroupList flightGroupList() const;
    RQCityGroupList hotelGroupList() const;
    RQCityGroupList carGroupList() const;
    RQCityGroupList trainGroupList() const;
    RQCityGroupList budanGroupList() const;

    // Groups a list by first letter, the groups ordered by their letter's code.
    static RQCityGroupList cityGroupListWithCityEntityList(const QList<RQCityEntity> &cities);
    void updateCityGroupList();
    const std::optional<RQCityEntityList> &dataBaseEntityList() const { return m_dataBaseEntityList; }

    // Whether the stored list of the kind and region may be used: the same user asked within
    // the hour and the stored version equals the user's city version.
    bool isNewestVersionWithCityType(quint64 cityType, quint64 cityStyle);
    // Fetches, stores, saves and files one list; the completion always runs once.
    void updateServerCityListWithCityType(quint64 cityType, quint64 cityStyle, Completion completion);
    // Refreshes the stale lists the pickers use without waiting for the answers.
    static void updateAllCityListInBackground();

    // History of chosen names per kind and region, newest first, in the user defaults.
    static std::optional<QStringList> searchCityHistoryWithCityType(quint64 cityType, quint64 cityStyle);
    static void addSearchCityWithCityName(const QString &name, quint64 cityType, quint64 cityStyle);
    static void removeSearchCityWithCityName(const QString &name, quint64 cityType, quint64 cityStyle);
    static void removeAllSearchCityWithCityType(quint64 cityType, quint64 cityStyle);
    static QString keyWithCityType(quint64 cityType, quint64 cityStyle);

    // One of 北京, 上海, 广州, 深圳 and 长沙 from the kind's domestic list.
    static std::optional<RQCityEntity> randomCityEntiyWithType(quint64 cityType);

    bool needSaveDataToPlist() const { return true; }

private:
    RQCityListManager();
    static quint64 slotKind(quint64 cityType);
    RQCityGroupList mergedGroupList(quint64 cityType, bool withInternational) const;
    // cityGroupListWithCityEntityList, also telling the group each city went to.
    static RQCityGroupList groupedCities(const QList<RQCityEntity> &cities, QList<quint32> *groupOfCity);
    // Groups the stored list of the kind and region into its slot, the groups holding its cities.
    void fileCityList(quint64 cityType, quint64 cityStyle);

    std::optional<RQCityEntityList> m_dataBaseEntityList;
    QHash<quint64, RQCityGroupList> m_cityDictonary;           // by kind * 16 + region
    QHash<quint64, double> m_cityLastUpateTimeInterval;         // by kind * 16 + region
    std::optional<QString> m_lastUserName;
};
