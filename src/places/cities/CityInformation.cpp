#include "CityInformation.h"

TVX_REGISTER_RECORD(CityInformation)

CityInformation CityInformation::dataWithDictionary(const QVariantMap &dictionary)
{
    const auto text = [&dictionary](const char *key) {
        const QVariant value = dictionary.value(QLatin1String(key));
        return value.isValid() && !value.isNull() ? value.toString() : QString();
    };
    CityInformation information;
    information.initialName = text("InitialName");
    information.name = text("name");
    information.keys = text("keys");
    information.pinyin = text("Pinyin");
    return information;
}

CityInformation CityInformation::dataWithCityEntity(const RQCityEntity &city)
{
    CityInformation information;
    information.name = city.name;
    information.keys = city.key;
    information.pinyin = city.pinyin;
    information.initialName = city.latter;
    return information;
}

bool CityInformation::isEqualCityInformation(const CityInformation &other) const
{
    const auto same = [](const QString &a, const QString &b) { return !a.isNull() && !b.isNull() && a == b; };
    return same(name, other.name) && same(initialName, other.initialName) && same(pinyin, other.pinyin)
           && same(keys, other.keys);
}

#include "moc_CityInformation.cpp"
