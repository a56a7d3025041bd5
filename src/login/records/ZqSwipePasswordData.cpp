#include "ZqSwipePasswordData.h"

#include "AESDESCrypt.h"
#include "KeychainStore.h"
#include "RQClock.h"
#include "_UserPrivateInfo.h"

#include <QRegularExpression>

TVX_REGISTER_RECORD(ZqSwipePasswordData)

void ZqSwipePasswordData::setType(quint64 type)
{
    if (type == m_type)
        return;
    if (m_type == Gesture) {
        failedCounter = 0;
        m_password = QString();
    }
    m_type = type;
}

void ZqSwipePasswordData::setPassword(const QString &password)
{
    static const QRegularExpression plainPattern(QStringLiteral("^[0-9]+$"));
    if (!password.isEmpty() && plainPattern.match(password).hasMatch())
        m_password = AESDESCrypt::encryptWithText(password);
    else
        m_password = password;
}

bool ZqSwipePasswordData::save()
{
    lastModifyDate = RQClock::now();
    _updateSwipePasswordData(*this);
    QByteArray data = AESDESCrypt::encryptWithJsonDictionary(jsonDictionary());
    if (data.isNull())
        data = QByteArray("");
    return KeychainStore::shared()->setData(data, loginUserKeychainKey(), privateInfoKeychainService());
}

bool ZqSwipePasswordData::savePasswordTypeToNone()
{
    setType(None);
    showLineGesture = true;
    failedCounter = 0;
    setPassword(QString());
    return save();
}

bool ZqSwipePasswordData::savePasswordTypeToFingerprint()
{
    setType(Fingerprint);
    showLineGesture = true;
    failedCounter = 0;
    setPassword(QString());
    return save();
}

ZqSwipePasswordData ZqSwipePasswordData::share()
{
    if (auto cached = _UserPrivateInfo::share()->cacheSwipePasswordData())
        return *cached;
    const ZqSwipePasswordData stored = readSwipePasswordData();
    _updateSwipePasswordData(stored);
    return stored;
}

ZqSwipePasswordData ZqSwipePasswordData::readSwipePasswordData()
{
    ZqSwipePasswordData record;
    const QByteArray data = KeychainStore::shared()->dataForKey(loginUserKeychainKey(), privateInfoKeychainService());
    if (data.isEmpty())
        return record;
    const QVariant dictionary = AESDESCrypt::decryptWithJsonChiperData(data);
    if (dictionary.typeId() != QMetaType::QVariantMap)
        return record;
    record.mapJsonDictionary(QJsonObject::fromVariantMap(dictionary.toMap()));
    return record;
}

void ZqSwipePasswordData::_updateSwipePasswordData(const std::optional<ZqSwipePasswordData> &record)
{
    _UserPrivateInfo::_updateSwipePasswordData(record);
}

void ZqSwipePasswordData::resetPasswordFailedCounter()
{
    ZqSwipePasswordData record = share();
    if (record.failedCounter == 0)
        return;
    record.failedCounter = 0;
    record.save();
}
