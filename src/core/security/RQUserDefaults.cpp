/*
 * Stores and reads the application's settings by key in the user defaults file. Getters go through
 * read, or through helpers over it such as flag, textOr and list, which supply defaults and undo
 * what the INI form does to types. Setters go through write, which opens the settings, sets the
 * value and normally saves them. Values kept as a map or a list are changed by reading the whole,
 * editing a copy and writing it back. Nothing is cached here, so each getter asks the settings
 * again.
 */
#include "RQUserDefaults.h"

#include "UserDefaultsFile.h"

#include <QSettings>

namespace {

// These texts are the names under which values are stored, and several differ from their
// constants. Changing one makes the value saved under the old name unreachable.
const QString kShouldShowAnalysisTimeAlert = QStringLiteral("kShouldShowAnalysisTimeAlert");
const QString kIsFirstLaunchAppKey = QStringLiteral("kIsFirstLaunchAppKey");
const QString kPreviousVersonNumber = QStringLiteral("kPreviousVersonNumber");
const QString kPreviousShowIntroImageVersionKey = QStringLiteral("kPreviousShowIntroImageVersionKey");
const QString kInUsePlatformKey = QStringLiteral("kInUsePlatformKey");
const QString kDvmobileKey = QStringLiteral("kDvmobileKey");
const QString kDvmobilePortKey = QStringLiteral("kDvmobilePortKey");
const QString kGatewayKey = QStringLiteral("kGatewayKey");
const QString kGatewayPortKey = QStringLiteral("kGatewayPortKey");
const QString kImageURLType = QStringLiteral("kImageURLType");
const QString kDeviceModel = QStringLiteral("DeviceModel");
const QString kNewMessageCount = QStringLiteral("kNewMessageCount");
const QString kCuibanBillNumberKey = QStringLiteral("kCuibanBillNumberKey");
const QString kDanchengFromCity = QStringLiteral("kDanchengFlightHistoryFromCityKey");
const QString kDanchengToCity = QStringLiteral("kDanchengFlightHistoryToCityKey");
const QString kWangfanFromCity = QStringLiteral("kWangfanFlightHistoryFromCityKey");
const QString kWangfanToCity = QStringLiteral("kWangfanFlightHistoryToCityKey");
const QString kLastTrainSearchCityNames = QStringLiteral("kLastTrainSearchCityNames");
const QString kLatelyThreeSearchCityNames = QStringLiteral("kLatelyThreeSearchCityNames");
const QString kLastestHotelCityName = QStringLiteral("kLastestHotelCityName");
const QString kRememberPwdBtnStatusKey = QStringLiteral("kRememberPwdBtnStatusKey");
const QString kPreShowImageTime = QStringLiteral("preShowImageTime");
const QString kTestString = QStringLiteral("NSStringTestString");
const QString kUserInfo = QStringLiteral("userInfo");

QStringList defaultTrainCityNames()
{
    return {QStringLiteral("北京"), QStringLiteral("上海")};
}

QVariant read(const QString &key)
{
    return UserDefaultsFile::open()->value(key);
}

bool has(const QString &key)
{
    return UserDefaultsFile::open()->contains(key);
}

// With flush false the value is set but UserDefaultsFile::save is not called here.
void write(const QString &key, const QVariant &value, bool flush = true)
{
    auto settings = UserDefaultsFile::open();
    settings->setValue(key, value);
    if (flush) {
        UserDefaultsFile::save(*settings);
    }
}

void remove(const QString &key)
{
    auto settings = UserDefaultsFile::open();
    settings->remove(key);
    UserDefaultsFile::save(*settings);
}

// A stored text, "" kept apart from absent (null).
QString text(const QString &key)
{
    auto settings = UserDefaultsFile::open();
    // Asks for presence first, as the value alone might not tell a stored empty text from a
    // missing key.
    if (!settings->contains(key))
        return {};
    const QString value = settings->value(key).toString();
    return value.isNull() ? QStringLiteral("") : value;
}

void writeText(const QString &key, const QString &value)
{
    // A null text is stored as "", so that text later reports the key as present.
    write(key, value.isNull() ? QStringLiteral("") : value);
}

// The default applies only when the key is missing. A value read back as the text "false" or "0"
// converts to false, and "1" to true.
bool flag(const QString &key, bool absent)
{
    const QVariant value = read(key);
    return value.isValid() ? value.toBool() : absent;
}

// A stored "" is returned as it is; only a missing key gives the default.
QString textOr(const QString &key, const QString &absent)
{
    const QString value = text(key);
    return value.isNull() ? absent : value;
}

// A list value: the INI form hands back a single-entry list as a plain text.
QVariantList list(const QVariant &value)
{
    // ["北京"] may come back as the text "北京", for which toList would give an empty list, so the
    // text is wrapped again.
    if (value.typeId() == QMetaType::QString)
        return {value};
    return value.toList();
}

// Converts however many entries there are; the size is not checked to be two.
QStringList textPair(const QVariant &value)
{
    QStringList pair;
    for (const QVariant &entry : list(value))
        pair.append(entry.toString());
    return pair;
}

} // namespace

RQUserDefaults *RQUserDefaults::standardUserDefaults()
{
    // Built on first use and kept until exit; callers must not delete it.
    static RQUserDefaults instance;
    return &instance;
}

QVariant RQUserDefaults::objectForKey(const QString &key)
{
    return read(key);
}

QVariant RQUserDefaults::userInfoForKey(const QString &key)
{
    const QVariant userInfo = read(kUserInfo);
    if (!userInfo.isValid())
        return {};
    // A stored value that is not a map converts to an empty one, so the lookup then gives an
    // invalid variant.
    return userInfo.toMap().value(key);
}

bool RQUserDefaults::shouldShowAnalysisTimeAlert()
{
    // Shown until a value has been stored.
    return flag(kShouldShowAnalysisTimeAlert, true);
}

void RQUserDefaults::setShouldShowAnalysisTimeAlert(bool show)
{
    write(kShouldShowAnalysisTimeAlert, show);
}

bool RQUserDefaults::isFirstLaunched()
{
    // True on a fresh installation, and until setIsFirstLaunched(false) is stored.
    return flag(kIsFirstLaunchAppKey, true);
}

void RQUserDefaults::setIsFirstLaunched(bool firstLaunched)
{
    write(kIsFirstLaunchAppKey, firstLaunched);
}

QString RQUserDefaults::previoudVersonNumber()
{
    const QString version = text(kPreviousVersonNumber);
    // Turns the null of a missing key into "", so callers of this getter cannot tell the two
    // apart.
    return version.isEmpty() ? QStringLiteral("") : version;
}

void RQUserDefaults::setPrevioudVersonNumber(const QString &version)
{
    writeText(kPreviousVersonNumber, version);
}

QString RQUserDefaults::previoudShowIntroImageVersion()
{
    const QString version = text(kPreviousShowIntroImageVersionKey);
    return version.isEmpty() ? QStringLiteral("") : version;
}

void RQUserDefaults::setPrevioudShowIntroImageVersion(const QString &version)
{
    writeText(kPreviousShowIntroImageVersionKey, version);
}

QString RQUserDefaults::inUsePlatform()
{
    return text(kInUsePlatformKey);
}

void RQUserDefaults::setInUsePlatform(const QString &platform)
{
    writeText(kInUsePlatformKey, platform);
}

QString RQUserDefaults::dvmobileIPAddress()
{
    return text(kDvmobileKey);
}

void RQUserDefaults::setDvmobileIPAddress(const QString &address)
{
    writeText(kDvmobileKey, address);
}

QString RQUserDefaults::dvmobileIPPort()
{
    return text(kDvmobilePortKey);
}

void RQUserDefaults::setDvmobileIPPort(const QString &port)
{
    writeText(kDvmobilePortKey, port);
}

QString RQUserDefaults::gatewayIPAddress()
{
    return text(kGatewayKey);
}

void RQUserDefaults::setGatewayIPAddress(const QString &address)
{
    writeText(kGatewayKey, address);
}

QStringList RQUserDefaults::serverAddressKeys()
{
    // Gives the names of the keys, not the values under them.
    return {kGatewayKey, kGatewayPortKey, kDvmobileKey, kDvmobilePortKey};
}

QString RQUserDefaults::gatewayIPPort()
{
    return text(kGatewayPortKey);
}

void RQUserDefaults::setGatewayIPPort(const QString &port)
{
    writeText(kGatewayPortKey, port);
}

QVariant RQUserDefaults::kimageURLType()
{
    const QVariant value = read(kImageURLType);
    if (!value.isValid())
        return {};
    // The INI form keeps numbers as texts; hand a number back as one.
    bool isNumber = false;
    // Whole numbers are tried before reals so they keep their integer type: "2" gives the integer
    // 2, "1.5" the real 1.5, and "abc" stays a text. A text such as "007" also comes back as a
    // number, 7.
    const qlonglong integer = value.toString().toLongLong(&isNumber);
    if (isNumber)
        return integer;
    const double real = value.toString().toDouble(&isNumber);
    if (isNumber)
        return real;
    return value.toString().isNull() ? QVariant(QStringLiteral("")) : value;
}

void RQUserDefaults::setInImageURL(const QVariant &imageURLType)
{
    // Invalid and null both become "", which the getter returns as an empty text because it parses
    // as no number.
    write(kImageURLType, imageURLType.isValid() && !imageURLType.isNull() ? imageURLType : QVariant(QStringLiteral("")));
}

QString RQUserDefaults::deviceModel()
{
    return text(kDeviceModel);
}

void RQUserDefaults::setDeviceModel(const QString &model)
{
    writeText(kDeviceModel, model);
}

qint64 RQUserDefaults::newMessageCount()
{
    // A missing key gives an invalid variant, which converts to 0.
    return read(kNewMessageCount).toLongLong();
}

void RQUserDefaults::setNewMessageCount(qint64 count)
{
    write(kNewMessageCount, count);
}

QVariantMap RQUserDefaults::cuibanBillNumberDictionary()
{
    const QVariant value = read(kCuibanBillNumberKey);
    return value.isValid() ? value.toMap() : QVariantMap();
}

void RQUserDefaults::addCuibanBillNumber(const QString &billNumber, const QDateTime &outDate)
{
    // An empty number or invalid date is ignored, leaving the stored map untouched.
    if (billNumber.isEmpty() || !outDate.isValid())
        return;
    QVariantMap bills = cuibanBillNumberDictionary();
    // A number already in the map gets the new date in place of the old one.
    bills.insert(billNumber, outDate);
    write(kCuibanBillNumberKey, bills);
}

QDateTime RQUserDefaults::dateWithCuibanBillNumber(const QString &billNumber)
{
    if (billNumber.isEmpty())
        return {};
    const QVariant date = cuibanBillNumberDictionary().value(billNumber);
    // An entry of another type counts as missing, rather than being converted to some date; both
    // cases give a null date.
    return date.typeId() == QMetaType::QDateTime ? date.toDateTime() : QDateTime();
}

void RQUserDefaults::removeCuibanBillNumber(const QString &billNumber)
{
    // With no map stored there is nothing to remove, and going on would create the key with an
    // empty map.
    if (billNumber.isEmpty() || !has(kCuibanBillNumberKey))
        return;
    QVariantMap bills = cuibanBillNumberDictionary();
    bills.remove(billNumber);
    write(kCuibanBillNumberKey, bills);
}

// Builds a new map of the entries still ahead of now and stores it over the old one. Entries with
// an empty number or a value that is not a date are dropped as well.
void RQUserDefaults::cleanOutdatedCuibanBillNumber()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QVariantMap bills = cuibanBillNumberDictionary();
    QVariantMap kept;
    for (auto it = bills.begin(); it != bills.end(); ++it) {
        // The comparison is strict: at 12:00:00.000 an entry for exactly that moment goes, and one
        // a millisecond later stays.
        if (!it.key().isEmpty() && it.value().typeId() == QMetaType::QDateTime && it.value().toDateTime() > now)
            kept.insert(it.key(), it.value());
    }
    write(kCuibanBillNumberKey, kept);
}

QString RQUserDefaults::danchengFlightHistoryFromCityKey()
{
    return textOr(kDanchengFromCity, QStringLiteral("BJS"));
}

QString RQUserDefaults::danchengFlightHistoryToCityKey()
{
    return textOr(kDanchengToCity, QStringLiteral("SHA"));
}

// Sets both ends of the search, the departure city included, each with its own write and save.
void RQUserDefaults::setDanchengFlightHistoryToCityKey(const QString &fromCityKey, const QString &toCityKey)
{
    writeText(kDanchengFromCity, fromCityKey);
    writeText(kDanchengToCity, toCityKey);
}

QString RQUserDefaults::wangfanFlightHistoryFromCityKey()
{
    return textOr(kWangfanFromCity, QStringLiteral("BJS"));
}

QString RQUserDefaults::wangfanFlightHistoryToCityKey()
{
    return textOr(kWangfanToCity, QStringLiteral("SHA"));
}

void RQUserDefaults::setWangfanFlightHistoryFromCityKey(const QString &fromCityKey, const QString &toCityKey)
{
    writeText(kWangfanFromCity, fromCityKey);
    writeText(kWangfanToCity, toCityKey);
}

QStringList RQUserDefaults::lastTrainCityNames()
{
    const QVariantList stored = list(read(kLastTrainSearchCityNames));
    // A missing key gives an empty list and so ends here too.
    if (stored.size() != 2)
        return defaultTrainCityNames();
    for (const QVariant &name : stored) {
        // One bad name rejects the whole pair, so a stored city is never combined with a default
        // one.
        if (name.typeId() != QMetaType::QString || name.toString().isEmpty())
            return defaultTrainCityNames();
    }
    return {stored.at(0).toString(), stored.at(1).toString()};
}

void RQUserDefaults::setLastTrainCityNames(const QStringList &cityNames)
{
    // Only the count is checked here. A pair with an empty name is stored, but lastTrainCityNames
    // then answers the defaults.
    write(kLastTrainSearchCityNames, cityNames.size() == 2 ? cityNames : defaultTrainCityNames());
}

QList<QStringList> RQUserDefaults::trainCityNamesForLatelyThree()
{
    const QVariant value = read(kLatelyThreeSearchCityNames);
    QList<QStringList> pairs;
    if (!value.isValid())
        return pairs;
    for (const QVariant &entry : value.toList())
        pairs.append(textPair(entry));
    return pairs;
}

QStringList RQUserDefaults::trainCityNameForLastest()
{
    const QList<QStringList> pairs = trainCityNamesForLatelyThree();
    // New pairs are appended, so the last is the most recently added.
    return pairs.isEmpty() ? defaultTrainCityNames() : pairs.constLast();
}

// Keeps up to three distinct pairs, dropping the oldest to make room. With A, B and C stored,
// adding D leaves B, C and D.
void RQUserDefaults::setLastestTrainFromAndToCityName(const QStringList &cityNames)
{
    QList<QStringList> pairs = trainCityNamesForLatelyThree();
    // A repeated pair changes nothing, not even its place: adding A to A, B, C leaves C last. The
    // order of the two cities counts, so a return trip is a different pair.
    if (pairs.contains(cityNames))
        return;
    if (pairs.size() >= 3)
        pairs.removeFirst();
    pairs.append(cityNames);
    QVariantList stored;
    // Each pair is wrapped as one variant so that it stays a nested list and textPair can read it
    // back.
    for (const QStringList &pair : pairs)
        stored.append(QVariant(pair));
    write(kLatelyThreeSearchCityNames, stored, false);
}

QString RQUserDefaults::lastestHotelCityName()
{
    return textOr(kLastestHotelCityName, QStringLiteral("北京"));
}

void RQUserDefaults::setLastestHotelCityName(const QString &cityName)
{
    writeText(kLastestHotelCityName, cityName);
}

bool RQUserDefaults::rememberPwdBtnSelected()
{
    return flag(kRememberPwdBtnStatusKey, false);
}

void RQUserDefaults::setRememberPwdBtnSelected(bool selected)
{
    write(kRememberPwdBtnStatusKey, selected);
}

QDateTime RQUserDefaults::getLastPhotoTime()
{
    const QVariant value = read(kPreShowImageTime);
    if (value.isValid())
        return value.toDateTime();
    // Worked out afresh on each call, so the fallback moves with the clock until a time is stored.
    return QDateTime::currentDateTime().addSecs(-90);
}

void RQUserDefaults::setLastPhotoTime(const QDateTime &time)
{
    if (!time.isValid()) {
        // Removing the key, rather than storing an invalid date, brings back the fallback of
        // getLastPhotoTime.
        remove(kPreShowImageTime);
        return;
    }
    write(kPreShowImageTime, time);
}

QString RQUserDefaults::testString()
{
    return text(kTestString);
}

void RQUserDefaults::setTestString(const QString &address)
{
    writeText(kTestString, address.isEmpty() ? QStringLiteral("") : address);
}
