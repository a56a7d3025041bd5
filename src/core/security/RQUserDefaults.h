#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

// Typed getters and setters over the standard user defaults (the INI file of UserDefaultsFile).
// Each key has one meaning, one value type and the default its getter answers when the key is
// absent. All operations are class operations; the class keeps no state of its own.
class RQUserDefaults
{
public:
    // A process-wide instance; it carries no settings, the class operations are the interface.
    static RQUserDefaults *standardUserDefaults();

    // The value of any key of the standard user defaults; invalid when absent.
    static QVariant objectForKey(const QString &key);
    // The entry under `key` of the dictionary stored under "userInfo"; invalid when either is absent.
    static QVariant userInfoForKey(const QString &key);

    static bool shouldShowAnalysisTimeAlert();
    static void setShouldShowAnalysisTimeAlert(bool show);

    static bool isFirstLaunched();
    static void setIsFirstLaunched(bool firstLaunched);

    // "" when absent or stored empty.
    static QString previoudVersonNumber();
    static void setPrevioudVersonNumber(const QString &version);
    static QString previoudShowIntroImageVersion();
    static void setPrevioudShowIntroImageVersion(const QString &version);

    // Null when absent; a null argument stores "".
    static QString inUsePlatform();
    static void setInUsePlatform(const QString &platform);
    static QString dvmobileIPAddress();
    static void setDvmobileIPAddress(const QString &address);
    static QString dvmobileIPPort();
    static void setDvmobileIPPort(const QString &port);
    static QString gatewayIPAddress();
    static void setGatewayIPAddress(const QString &address);
    static QString gatewayIPPort();
    // The keys of the server address: written when it is set, never removed.
    static QStringList serverAddressKeys();
    static void setGatewayIPPort(const QString &port);

    // The number as given; invalid when absent. An invalid argument stores "".
    static QVariant kimageURLType();
    static void setInImageURL(const QVariant &imageURLType);

    static QString deviceModel();
    static void setDeviceModel(const QString &model);

    static qint64 newMessageCount();
    static void setNewMessageCount(qint64 count);

    // Bills an urge was sent for: bill number -> moment until which another urge is held back.
    static QVariantMap cuibanBillNumberDictionary();
    static void addCuibanBillNumber(const QString &billNumber, const QDateTime &outDate);
    static QDateTime dateWithCuibanBillNumber(const QString &billNumber);
    static void removeCuibanBillNumber(const QString &billNumber);
    static void cleanOutdatedCuibanBillNumber();

    // City codes of the last flight searches; "BJS" and "SHA" when absent.
    static QString danchengFlightHistoryFromCityKey();
    static QString danchengFlightHistoryToCityKey();
    static void setDanchengFlightHistoryToCityKey(const QString &fromCityKey, const QString &toCityKey);
    static QString wangfanFlightHistoryFromCityKey();
    static QString wangfanFlightHistoryToCityKey();
    static void setWangfanFlightHistoryFromCityKey(const QString &fromCityKey, const QString &toCityKey);

    // [from, to] of the last train search; ["北京", "上海"] unless a pair of non-empty texts is stored.
    static QStringList lastTrainCityNames();
    static void setLastTrainCityNames(const QStringList &cityNames);

    // Recent train city pairs, oldest first, at most three.
    static QList<QStringList> trainCityNamesForLatelyThree();
    static QStringList trainCityNameForLastest();
    static void setLastestTrainFromAndToCityName(const QStringList &cityNames);

    static QString lastestHotelCityName();
    static void setLastestHotelCityName(const QString &cityName);

    static bool rememberPwdBtnSelected();
    static void setRememberPwdBtnSelected(bool selected);

    // Now minus 90 seconds when absent; a null moment removes the key.
    static QDateTime getLastPhotoTime();
    static void setLastPhotoTime(const QDateTime &time);

    // Address of the last page opened in the web container; null when absent.
    static QString testString();
    static void setTestString(const QString &address);
};
