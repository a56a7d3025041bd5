#pragma once

#include "HotelBrand.h"
#include "HotelBusinessArea.h"
#include "HotelDistance.h"

#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

// The business areas and brands of a city ("getHotelBusiAreaAndBrands"), the distance options,
// what is chosen in each group and the three values the hotel list sends. A null result means
// no limit; an empty one means nothing is chosen in that group.
class HotelFilterInfo : public BaseCopyCodingEntity
{
    Q_GADGET
    Q_CLASSINFO("tvx.ignore", "leftSelectIndex,distanceServiceStatu,filterBusinessArea,filterBrand,filterDistance")
    Q_PROPERTY(QList<HotelBrand> brands MEMBER brands)
    Q_PROPERTY(QList<HotelBusinessArea> businessAreas MEMBER businessAreas)
    Q_PROPERTY(qint64 leftSelectIndex MEMBER leftSelectIndex)
    Q_PROPERTY(qint64 distanceServiceStatu MEMBER distanceServiceStatu)
    Q_PROPERTY(QString filterBusinessArea MEMBER m_filterBusinessArea)
    Q_PROPERTY(QString filterBrand MEMBER m_filterBrand)
    Q_PROPERTY(QString filterDistance MEMBER m_filterDistance)
    TVX_RECORD(HotelFilterInfo)
public:
    enum Group : qint64 { BusinessAreas = 0, Brands = 1, Distances = 2 };
    // Whether a distance can be measured: location off, not in the searched city, a reference point.
    enum DistanceService : qint64 { LocationOff = 0, NotInCity = 1, HasReferencePoint = 2 };

    // The reply's "brands" and "businessAreas" through the record mapper; a missing key leaves
    // that group without options, an empty list gives it only "不限".
    static HotelFilterInfo dataWithJsonDictonary(const QJsonValue &rspData);

    QList<HotelBrand> brands;
    QList<HotelBusinessArea> businessAreas;
    bool hasBrands = false;
    bool hasBusinessAreas = false;
    qint64 leftSelectIndex = BusinessAreas;
    qint64 distanceServiceStatu = LocationOff;

    // The options shown, index 0 being "不限"; made on first use and kept.
    QList<HotelBrand> &uiBrands();
    QList<HotelBusinessArea> &uiBusinessAreas();
    QList<HotelDistance> &uiDistance();
    // The option texts of a group.
    QStringList optionNames(qint64 group);
    bool isOptionSelected(qint64 group, int index);

    // A tap on option index of the group leftSelectIndex.
    void doSelectWithSelectIndex(int index);
    // Every group back to "不限", the distance to "1km", the business areas shown.
    void clearSlected();

    // The results from the current choices, kept in the fields of the same names and returned.
    QString filterBusinessArea();
    QString filterBrand();
    QString filterDistance();

private:
    QString m_filterBusinessArea;
    QString m_filterBrand;
    QString m_filterDistance;
    std::optional<QList<HotelBrand>> m_uiBrands;
    std::optional<QList<HotelBusinessArea>> m_uiBusinessAreas;
    std::optional<QList<HotelDistance>> m_uiDistance;
};
