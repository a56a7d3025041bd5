/*
 * Turns a city into its stored JSON form and back, tests a list for a first letter, and picks the
 * city a booking screen opens with. That default is found by name in the group lists of the shared
 * RQCityListManager, so it depends on what those lists hold at the time.
 */
#include "RQCityEntity.h"

#include "RQCityGroupList.h"
#include "RQCityListManager.h"
#include "RQUserDefaults.h"

TVX_REGISTER_RECORD(RQCityEntity)

QJsonObject RQCityEntity::storedDictionary() const
{
    // Swaps a null text for an empty one that is not null, so unset and empty texts are stored
    // alike.
    const auto text = [](const QString &value) { return value.isNull() ? QString(QLatin1String("")) : value; };
    // The level is cast because QJsonValue takes qint64 but has no constructor for quint64.
    return QJsonObject{{QStringLiteral("key"), text(key)},
                       {QStringLiteral("id"), text(ID)},
                       {QStringLiteral("latter"), text(latter)},
                       {QStringLiteral("name"), text(name)},
                       {QStringLiteral("fullname"), text(fullname)},
                       {QStringLiteral("pinyin"), text(pinyin)},
                       {QStringLiteral("english"), text(english)},
                       {QStringLiteral("isHot"), isHot},
                       {QStringLiteral("level"), qint64(level)},
                       {QStringLiteral("isChinaOut"), isChinaOut}};
}

RQCityEntity RQCityEntity::cityWithStoredDictionary(const QJsonObject &dictionary)
{
    RQCityEntity city;
    city.mapJsonDictionary(dictionary);
    return city;
}

bool RQCityEntity::containFirstLetter(const QString &letter, const QList<RQCityEntity> &cities)
{
    // Without this test an empty letter would match a city whose firstLetter was not filled in.
    if (letter.isEmpty() || cities.isEmpty())
        return false;
    for (const RQCityEntity &city : cities) {
        if (city.firstLetter.compare(letter, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

std::optional<RQCityEntity> RQCityEntity::defaultCityEntityWithCityType(quint64 cityType, quint64 cityStyle,
                                                                       bool isFromCity)
{
    RQCityListManager *manager = RQCityListManager::share();
    // Compares the whole value, not its bits: a combined kind such as 16 + 2 falls to the default
    // and gives no city.
    switch (cityType) {
    case RQCityTypeHotel:
        return manager->hotelGroupList().searchCityEntityWithCityName(RQUserDefaults::lastestHotelCityName());
    case RQCityTypeCar:
        // Car bookings take their city from the hotel groups.
        return manager->hotelGroupList().searchCityEntityWithCityName(QStringLiteral("长沙"));
    case RQCityTypeTrain:
        return manager->trainGroupList().searchCityEntityWithCityName(isFromCity ? QStringLiteral("长沙")
                                                                                 : QStringLiteral("深圳"));
    case RQCityTypeFlight:
        if (cityStyle == RQCityStyleChinaIn)
            return std::nullopt;
        return manager->flightGroupList().searchCityEntityWithCityName(isFromCity ? QStringLiteral("北京")
                                                                                  : QStringLiteral("上海"));
    default:
        return std::nullopt;
    }
}

#include "moc_RQCityEntity.cpp"
