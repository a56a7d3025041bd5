#include "HotelFilterInfo.h"

TVX_REGISTER_RECORD(HotelFilterInfo)

#include <QJsonArray>
#include <QJsonObject>

namespace {
const QString kNoLimit = QStringLiteral("不限");

template <typename T>
void selectOnly(QList<T> &options, int index)
{
    for (int i = 0; i < options.size(); ++i)
        options[i].selected = i == index;
}
} // namespace

HotelFilterInfo HotelFilterInfo::dataWithJsonDictonary(const QJsonValue &rspData)
{
    HotelFilterInfo info;
    const QJsonObject payload = rspData.toObject();
    info.mapJsonDictionary(payload);
    info.hasBrands = payload.value(QLatin1String("brands")).isArray();
    info.hasBusinessAreas = payload.value(QLatin1String("businessAreas")).isArray();
    return info;
}

QList<HotelBrand> &HotelFilterInfo::uiBrands()
{
    if (!m_uiBrands) {
        m_uiBrands.emplace();
        if (hasBrands) {
            HotelBrand any;
            any.brandname = kNoLimit;
            any.selected = true;
            m_uiBrands->append(any);
            m_uiBrands->append(brands);
        }
    }
    return *m_uiBrands;
}

QList<HotelBusinessArea> &HotelFilterInfo::uiBusinessAreas()
{
    if (!m_uiBusinessAreas) {
        m_uiBusinessAreas.emplace();
        if (hasBusinessAreas) {
            HotelBusinessArea any;
            any.businessareaname = kNoLimit;
            any.selected = true;
            m_uiBusinessAreas->append(any);
            m_uiBusinessAreas->append(businessAreas);
        }
    }
    return *m_uiBusinessAreas;
}

QList<HotelDistance> &HotelFilterInfo::uiDistance()
{
    if (!m_uiDistance) {
        m_uiDistance.emplace();
        const QList<QPair<QString, QString>> options{{kNoLimit, QString()},
                                                     {QStringLiteral("500m"), QStringLiteral("0.5")},
                                                     {QStringLiteral("1km"), QStringLiteral("1")},
                                                     {QStringLiteral("3km"), QStringLiteral("3")},
                                                     {QStringLiteral("5km"), QStringLiteral("5")}};
        for (const auto &[name, km] : options) {
            HotelDistance distance;
            distance.distanceName = name;
            distance.distance = km;
            m_uiDistance->append(distance);
        }
        (*m_uiDistance)[3].selected = true;
    }
    return *m_uiDistance;
}

QStringList HotelFilterInfo::optionNames(qint64 group)
{
    QStringList names;
    if (group == BusinessAreas) {
        for (const HotelBusinessArea &area : uiBusinessAreas())
            names << area.businessareaname;
    } else if (group == Brands) {
        for (const HotelBrand &brand : uiBrands())
            names << brand.brandname;
    } else {
        for (const HotelDistance &distance : uiDistance())
            names << distance.distanceName;
    }
    return names;
}

bool HotelFilterInfo::isOptionSelected(qint64 group, int index)
{
    if (index < 0)
        return false;
    if (group == BusinessAreas)
        return index < uiBusinessAreas().size() && uiBusinessAreas().at(index).selected;
    if (group == Brands)
        return index < uiBrands().size() && uiBrands().at(index).selected;
    return index < uiDistance().size() && uiDistance().at(index).selected;
}

void HotelFilterInfo::doSelectWithSelectIndex(int index)
{
    if (leftSelectIndex == BusinessAreas) {
        if (index < 0 || index >= uiBusinessAreas().size())
            return;
        selectOnly(uiBusinessAreas(), index);
        // A business area and a distance never apply together.
        selectOnly(uiDistance(), 0);
    } else if (leftSelectIndex == Brands) {
        QList<HotelBrand> &options = uiBrands();
        if (index < 0 || index >= options.size())
            return;
        if (index == 0) {
            selectOnly(options, 0);
            return;
        }
        options[index].selected = !options[index].selected;
        bool any = false;
        for (const HotelBrand &brand : std::as_const(options))
            any = any || brand.selected;
        options[0].selected = !any;
    } else {
        if (index < 0 || index >= uiDistance().size())
            return;
        selectOnly(uiDistance(), index);
        selectOnly(uiBusinessAreas(), 0);
    }
}

void HotelFilterInfo::clearSlected()
{
    leftSelectIndex = BusinessAreas;
    selectOnly(uiBusinessAreas(), 0);
    selectOnly(uiBrands(), 0);
    selectOnly(uiDistance(), 2);
}

QString HotelFilterInfo::filterBusinessArea()
{
    m_filterBusinessArea = QStringLiteral("");
    for (int i = 0; i < uiBusinessAreas().size(); ++i) {
        if (uiBusinessAreas().at(i).selected) {
            m_filterBusinessArea = i == 0 ? QString() : uiBusinessAreas().at(i).businessareaid;
            break;
        }
    }
    return m_filterBusinessArea;
}

QString HotelFilterInfo::filterBrand()
{
    const QList<HotelBrand> &options = uiBrands();
    if (!options.isEmpty() && options.first().selected) {
        m_filterBrand = QString();
        return m_filterBrand;
    }
    QStringList names;
    for (int i = 1; i < options.size(); ++i) {
        if (options.at(i).selected)
            names << (options.at(i).brandname.isNull() ? QStringLiteral("") : options.at(i).brandname);
    }
    m_filterBrand = names.isEmpty() ? QStringLiteral("") : names.join(QLatin1Char(','));
    return m_filterBrand;
}

QString HotelFilterInfo::filterDistance()
{
    m_filterDistance = distanceServiceStatu == HasReferencePoint ? QStringLiteral("") : QString();
    if (distanceServiceStatu == HasReferencePoint) {
        for (int i = 0; i < uiDistance().size(); ++i) {
            if (uiDistance().at(i).selected) {
                m_filterDistance = i == 0 ? QString() : uiDistance().at(i).distance;
                break;
            }
        }
    }
    return m_filterDistance;
}

#include "moc_HotelFilterInfo.cpp"
