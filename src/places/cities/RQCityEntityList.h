#pragma once

#include "RQCityEntity.h"
#include "RQError.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <array>
#include <functional>
#include <optional>

// The ten stored city lists (flight, hotel, car, train and supplementary, each domestic and
// international) with the version each was fetched under, kept in one property-list file
// "cityEntityListV3.plist": a default copy among the resources, never written, and the working
// copy in the library folder from the first save on. Also the two requests that fetch a list.
class RQCityEntityList
{
public:
    using ResponseBlock = std::function<void(bool success, const QList<RQCityEntity> &cities, const RQError &error)>;

    static const QString kCityListFileName;    // "cityEntityListV3.plist"
    static const QString kCityListVersionKey;  // "kCityListVersionKey"
    static constexpr int kSlotCount = 10;

    // The slot of a kind and region (0..9: flight In, flight Out, hotel In … budan Out); a kind
    // with the bit 16 counts as 16. -1 for any other kind or region.
    static int slotWithCityType(quint64 cityType, quint64 cityStyle);
    static QString listKeyAtSlot(int slot);    // "flightInCityList" …
    static QString versionKeyAtSlot(int slot); // "flightInCityListVersion" …

    bool hasCityList(quint64 cityType, quint64 cityStyle) const;
    QList<RQCityEntity> cityList(quint64 cityType, quint64 cityStyle) const;
    void setCityList(quint64 cityType, quint64 cityStyle, const QList<RQCityEntity> &cities);
    QString cityListVersion(quint64 cityType, quint64 cityStyle) const;
    void setCityListVersion(quint64 cityType, quint64 cityStyle, const QString &version);

    static QString URLOfBundleToCityList();
    static QString URLOfLibraryCityList();

    // The working copy when it exists, else the default copy; a working copy that cannot be read
    // falls back to the default copy. The lists come back enriched. None when neither reads.
    static std::optional<RQCityEntityList> dataFromDataBase();
    // One file as the store reads it; none when it is no property-list dictionary.
    static std::optional<RQCityEntityList> dataFromFile(const QString &path);
    // The lists and versions of a file's top dictionary, not yet enriched.
    static RQCityEntityList dataWithDictionary(const QJsonObject &dictionary);
    // Writes every list and version to the working copy, atomically; false when it failed.
    bool save() const;

    // Enriches the ten lists (first letters and keywords), in slot order.
    void initData();
    static void updateCityListCityEntityArray(QList<RQCityEntity> &cities);
    static void updateFirstLetterWithCityEntityArray(QList<RQCityEntity> &cities);
    static void updateKeywordsWithCityEntityArray(QList<RQCityEntity> &cities);

    // Fetches one list: a kind with the bit 16 from the gateway ("queryCityListNonBookApp"),
    // every other from the mobile service ("queryCityListByUserDemand"). The cities come back
    // not yet enriched. A kind without a query type fails at once with "参数错误".
    static void requestCityListWithCityType(quint64 cityType, quint64 cityStyle, const QObject *context,
                                            ResponseBlock block);
    static void requestDvmobileCityListWithCityType(quint64 cityType, quint64 cityStyle, const QObject *context,
                                                    ResponseBlock block);
    static void requestLYTCityListWithCityType(quint64 cityType, quint64 cityStyle, const QObject *context,
                                               ResponseBlock block);
    // The "querytype" of the mobile-service list, empty when the kind has none.
    static QString queryTypeWithCityType(quint64 cityType, quint64 cityStyle);
    // The cities a reply's rspData holds, filtered as each service's list is.
    static QList<RQCityEntity> citiesWithMobileReply(const QJsonValue &rspData, quint64 cityType, quint64 cityStyle);
    static QList<RQCityEntity> citiesWithGatewayReply(const QJsonValue &rspData);

    // The same by slot (see slotWithCityType), for the file's reader.
    void setCityListAtSlot(int slot, QList<RQCityEntity> cities)
    {
        m_lists[slot] = std::move(cities);
        m_heldByGroups[slot].reset();
    }
    void setCityListVersionAtSlot(int slot, const QString &version) { m_versions[slot] = version; }

    // Lets the letter groups made from a list hold its cities, so that each city is kept once:
    // `groups` are the groups' city lists, `groupOfCity` the group each city of the list went
    // to, in the list's order. The list is then given back from the groups, in its own order.
    // A list held by earlier groups passes to the new ones. False, and nothing changed, when
    // they do not hold exactly the list's cities.
    bool letGroupsHoldCityList(quint64 cityType, quint64 cityStyle, const QList<QList<RQCityEntity>> &groups,
                               const QList<quint32> &groupOfCity);

private:
    struct CitiesHeldByGroups
    {
        QList<QList<RQCityEntity>> groups;
        QList<quint32> groupOfCity;
    };
    std::optional<QList<RQCityEntity>> listAtSlot(int slot) const;

    std::array<std::optional<QList<RQCityEntity>>, kSlotCount> m_lists;
    std::array<std::optional<CitiesHeldByGroups>, kSlotCount> m_heldByGroups;
    std::array<QString, kSlotCount> m_versions;
};
