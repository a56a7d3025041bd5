#include "RQCityEntityList.h"

#include "Hanzi2Pinyin.h"
#include "RQCityGroupList.h"
#include "RQFileManager.h"
#include "RQHTTPManager.h"
#include "RQPropertyList.h"
#include "RequestCommomData.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QSaveFile>
#include <array>

const QString RQCityEntityList::kCityListFileName = QStringLiteral("cityEntityListV3.plist");
const QString RQCityEntityList::kCityListVersionKey = QStringLiteral("kCityListVersionKey");

namespace {

const char *const kCityKindWords[] = {"flight", "hotel", "car", "train", "budan"};

// A reply's text field: a text as it is, a number as its text, anything else empty.
QString cityReplyText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble()) {
        const double number = value.toDouble();
        return number == double(qint64(number)) ? QString::number(qint64(number)) : QString::number(number);
    }
    return QString();
}

// The integer value of a number or of the leading digits of a text, 0 otherwise.
qint64 cityReplyInteger(const QJsonValue &value)
{
    if (value.isDouble())
        return qint64(value.toDouble());
    if (value.isBool())
        return value.toBool() ? 1 : 0;
    const QString text = value.toString().trimmed();
    qsizetype end = 0;
    if (end < text.size() && (text.at(end) == QLatin1Char('-') || text.at(end) == QLatin1Char('+')))
        ++end;
    while (end < text.size() && text.at(end).isDigit())
        ++end;
    return text.left(end).toLongLong();
}

// The upper-cased first letter of a pinyin. The letters A to Z are shared texts, so that a list
// of thousands of cities holds 26 of them rather than a text per city.
QString cityFirstLetter(const QString &pinyin)
{
    static const std::array<QString, 26> capitals = [] {
        std::array<QString, 26> letters;
        for (int i = 0; i < 26; ++i)
            letters[i] = QString(QChar(u'A' + i));
        return letters;
    }();
    const char16_t first = pinyin.at(0).unicode();
    if (first >= u'a' && first <= u'z')
        return capitals[first - u'a'];
    if (first >= u'A' && first <= u'Z')
        return capitals[first - u'A'];
    return pinyin.left(1).toUpper();
}

} // namespace

int RQCityEntityList::slotWithCityType(quint64 cityType, quint64 cityStyle)
{
    int kind = -1;
    if (cityType & RQCityTypeBudan)
        kind = 4;
    else if (cityType == RQCityTypeFlight)
        kind = 0;
    else if (cityType == RQCityTypeHotel)
        kind = 1;
    else if (cityType == RQCityTypeCar)
        kind = 2;
    else if (cityType == RQCityTypeTrain)
        kind = 3;
    if (kind < 0)
        return -1;
    if (cityStyle == RQCityStyleChinaIn)
        return kind * 2;
    if (cityStyle == RQCityStyleChinaOut)
        return kind * 2 + 1;
    return -1;
}

QString RQCityEntityList::listKeyAtSlot(int slot)
{
    if (slot < 0 || slot >= kSlotCount)
        return QString();
    return QLatin1String(kCityKindWords[slot / 2]) + (slot % 2 ? QLatin1String("Out") : QLatin1String("In"))
           + QLatin1String("CityList");
}

QString RQCityEntityList::versionKeyAtSlot(int slot)
{
    const QString key = listKeyAtSlot(slot);
    return key.isEmpty() ? key : key + QLatin1String("Version");
}

bool RQCityEntityList::hasCityList(quint64 cityType, quint64 cityStyle) const
{
    const int slot = slotWithCityType(cityType, cityStyle);
    return slot >= 0 && m_lists[slot].has_value();
}

QList<RQCityEntity> RQCityEntityList::cityList(quint64 cityType, quint64 cityStyle) const
{
    const int slot = slotWithCityType(cityType, cityStyle);
    return slot >= 0 && m_lists[slot] ? *m_lists[slot] : QList<RQCityEntity>();
}

void RQCityEntityList::setCityList(quint64 cityType, quint64 cityStyle, const QList<RQCityEntity> &cities)
{
    const int slot = slotWithCityType(cityType, cityStyle);
    if (slot >= 0)
        m_lists[slot] = cities;
}

QString RQCityEntityList::cityListVersion(quint64 cityType, quint64 cityStyle) const
{
    const int slot = slotWithCityType(cityType, cityStyle);
    return slot >= 0 ? m_versions[slot] : QString();
}

void RQCityEntityList::setCityListVersion(quint64 cityType, quint64 cityStyle, const QString &version)
{
    const int slot = slotWithCityType(cityType, cityStyle);
    if (slot >= 0)
        m_versions[slot] = version;
}

QString RQCityEntityList::URLOfBundleToCityList()
{
    return QStringLiteral(":/places/") + kCityListFileName;
}

QString RQCityEntityList::URLOfLibraryCityList()
{
    return RQFileManager::libraryURL().toLocalFile() + kCityListFileName;
}

std::optional<RQCityEntityList> RQCityEntityList::dataFromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const std::optional<QJsonObject> dictionary = RQPropertyList::dictionaryWithData(file.readAll());
    if (!dictionary)
        return std::nullopt;
    RQCityEntityList store;
    const QJsonObject versions = dictionary->value(kCityListVersionKey).toObject();
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const QJsonValue list = dictionary->value(listKeyAtSlot(slot));
        if (list.isArray()) {
            const QJsonArray rows = list.toArray();
            QList<RQCityEntity> cities;
            cities.reserve(rows.size());
            for (const QJsonValue &row : rows) {
                if (row.isObject())
                    cities.emplace_back().mapJsonDictionary(row.toObject());
            }
            store.m_lists[slot] = std::move(cities);
        }
        store.m_versions[slot] = cityReplyText(versions.value(versionKeyAtSlot(slot)));
    }
    store.initData();
    return store;
}

std::optional<RQCityEntityList> RQCityEntityList::dataFromDataBase()
{
    const QString working = URLOfLibraryCityList();
    if (QFile::exists(working)) {
        std::optional<RQCityEntityList> store = dataFromFile(working);
        if (store)
            return store;
        // A damaged working copy must not leave the pickers without cities.
        qWarning("city list: the stored file cannot be read; the default list is used");
    }
    return dataFromFile(URLOfBundleToCityList());
}

bool RQCityEntityList::save() const
{
    QJsonObject dictionary;
    QJsonObject versions;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (m_lists[slot]) {
            QJsonArray rows;
            for (const RQCityEntity &city : *m_lists[slot])
                rows.append(city.storedDictionary());
            dictionary.insert(listKeyAtSlot(slot), rows);
        }
        versions.insert(versionKeyAtSlot(slot), m_versions[slot].isEmpty() ? QStringLiteral("0") : m_versions[slot]);
    }
    dictionary.insert(kCityListVersionKey, versions);
    QSaveFile file(URLOfLibraryCityList());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(RQPropertyList::dataWithDictionary(dictionary));
    return file.commit();
}

void RQCityEntityList::initData()
{
    for (auto &list : m_lists) {
        if (list)
            updateCityListCityEntityArray(*list);
    }
}

void RQCityEntityList::updateCityListCityEntityArray(QList<RQCityEntity> &cities)
{
    updateFirstLetterWithCityEntityArray(cities);
    updateKeywordsWithCityEntityArray(cities);
}

void RQCityEntityList::updateFirstLetterWithCityEntityArray(QList<RQCityEntity> &cities)
{
    for (RQCityEntity &city : cities) {
        if (city.name.isEmpty())
            continue;
        if (city.pinyin.isEmpty())
            city.pinyin = Hanzi2Pinyin::convert(city.name, QString());
        if (city.latter.isEmpty())
            city.latter = Hanzi2Pinyin::convertToAbbreviation(city.name);
        if (!city.pinyin.isEmpty())
            city.firstLetter = cityFirstLetter(city.pinyin);
    }
}

void RQCityEntityList::updateKeywordsWithCityEntityArray(QList<RQCityEntity> &cities)
{
    for (RQCityEntity &city : cities) {
        city.keywords.reserve(5);
        for (const QString *word : {&city.name, &city.pinyin, &city.english, &city.key, &city.latter}) {
            if (!word->isEmpty())
                city.keywords.append(*word);
        }
        city.searchText = RQCityGroupList::foldedForSearch(city.keywords.join(QLatin1Char('\n')));
    }
}

QString RQCityEntityList::queryTypeWithCityType(quint64 cityType, quint64 cityStyle)
{
    switch (cityType) {
    case RQCityTypeFlight:
        return cityStyle == RQCityStyleChinaIn ? QStringLiteral("1") : QStringLiteral("6");
    case RQCityTypeHotel:
        return QStringLiteral("3");
    case RQCityTypeCar:
        return QStringLiteral("4");
    case RQCityTypeTrain:
        return QStringLiteral("2");
    default:
        return QString();
    }
}

void RQCityEntityList::requestCityListWithCityType(quint64 cityType, quint64 cityStyle, const QObject *context,
                                                   ResponseBlock block)
{
    if (cityType & RQCityTypeBudan)
        requestLYTCityListWithCityType(cityType, cityStyle, context, std::move(block));
    else
        requestDvmobileCityListWithCityType(cityType, cityStyle, context, std::move(block));
}

QList<RQCityEntity> RQCityEntityList::citiesWithMobileReply(const QJsonValue &rspData, quint64 cityType,
                                                            quint64 cityStyle)
{
    QList<RQCityEntity> cities;
    const QJsonArray rows = rspData.toArray();
    cities.reserve(rows.size());
    const bool filterFlag = cityType == RQCityTypeFlight && cityStyle == RQCityStyleChinaOut;
    for (const QJsonValue &row : rows) {
        const QJsonObject dictionary = row.toObject();
        RQCityEntity city;
        city.name = cityReplyText(dictionary.value(QLatin1String("name")));
        city.key = cityReplyText(dictionary.value(QLatin1String("code")));
        if (city.name.isEmpty() || city.key.isEmpty())
            continue;
        if (filterFlag && dictionary.contains(QLatin1String("flag"))
            && cityReplyInteger(dictionary.value(QLatin1String("flag"))) == 0)
            continue;
        city.fullname = cityReplyText(dictionary.value(QLatin1String("fullname")));
        city.ID = cityReplyText(dictionary.value(QLatin1String("id")));
        city.pinyin = cityReplyText(dictionary.value(QLatin1String("pinyin")));
        city.english = cityReplyText(dictionary.value(QLatin1String("englishname")));
        city.latter = Hanzi2Pinyin::convertToAbbreviation(city.name);
        city.isHot = dictionary.value(QLatin1String("ishot")).toString() == QLatin1String("001");
        city.level = dictionary.contains(QLatin1String("citylevel"))
                         ? quint64(cityReplyInteger(dictionary.value(QLatin1String("citylevel"))))
                         : 2;
        city.isChinaOut = cityStyle != RQCityStyleChinaIn;
        cities.append(city);
    }
    return cities;
}

QList<RQCityEntity> RQCityEntityList::citiesWithGatewayReply(const QJsonValue &rspData)
{
    QList<RQCityEntity> cities;
    const QJsonArray rows = rspData.toArray();
    cities.reserve(rows.size());
    for (const QJsonValue &row : rows) {
        const QJsonObject dictionary = row.toObject();
        RQCityEntity city;
        city.name = cityReplyText(dictionary.value(QLatin1String("name")));
        city.key = dictionary.contains(QLatin1String("code")) ? cityReplyText(dictionary.value(QLatin1String("code")))
                                                              : cityReplyText(dictionary.value(QLatin1String("numbercode")));
        if (city.name.isEmpty() || city.key.isEmpty())
            continue;
        city.fullname = cityReplyText(dictionary.value(QLatin1String("fullname")));
        city.ID = cityReplyText(dictionary.value(QLatin1String("id")));
        city.pinyin = cityReplyText(dictionary.value(QLatin1String("pinyin")));
        city.latter = Hanzi2Pinyin::convertToAbbreviation(city.name);
        city.isHot = dictionary.value(QLatin1String("ishot")).toString() == QLatin1String("001");
        city.level = dictionary.contains(QLatin1String("citylevel"))
                         ? quint64(cityReplyInteger(dictionary.value(QLatin1String("citylevel"))))
                         : 2;
        cities.append(city);
    }
    return cities;
}

void RQCityEntityList::requestDvmobileCityListWithCityType(quint64 cityType, quint64 cityStyle,
                                                           const QObject *context, ResponseBlock block)
{
    const QString queryType = queryTypeWithCityType(cityType, cityStyle);
    if (queryType.isEmpty()) {
        if (block)
            block(false, {}, RQError::errorWithCode(-1, QStringLiteral("参数错误")));
        return;
    }
    RQHTTPManager::postURL(RequestCommomData::kDvmobilePrefix + QStringLiteral("queryCityListByUserDemand"),
                           {{QStringLiteral("querytype"), queryType}}, context,
                           [cityType, cityStyle, block](bool success, const ResponseData &response, const RQError &error) {
                               if (!block)
                                   return;
                               if (!success) {
                                   block(false, {}, error);
                                   return;
                               }
                               const QList<RQCityEntity> cities =
                                   citiesWithMobileReply(response.rspData, cityType, cityStyle);
                               block(!cities.isEmpty(), cities, error);
                           });
}

void RQCityEntityList::requestLYTCityListWithCityType(quint64 cityType, quint64 cityStyle, const QObject *context,
                                                      ResponseBlock block)
{
    Q_UNUSED(cityStyle)
    QVariantMap parameters;
    if (cityType & RQCityTypeHotel)
        parameters.insert(QStringLiteral("type"), QStringLiteral("H"));
    RQHTTPManager::postURL(QStringLiteral("queryCityListNonBookApp"), parameters, context,
                           [block](bool success, const ResponseData &response, const RQError &error) {
                               if (!block)
                                   return;
                               if (!success) {
                                   block(false, {}, error);
                                   return;
                               }
                               const QList<RQCityEntity> cities = citiesWithGatewayReply(response.rspData);
                               block(!cities.isEmpty(), cities, error);
                           });
}
