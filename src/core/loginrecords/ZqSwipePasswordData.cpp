/*
 * Keeps the lock record's type, pattern and failure count consistent, and moves the record between
 * the cache in _UserPrivateInfo and the keychain. Patterns pass through setPassword, which hashes
 * plain digits and marks those converted from the older form; readSwipePasswordData uses that mark
 * to write the item back. share prefers the cache, while save updates it before writing. The
 * item's key comes from the current credentials, so these must be in place before a lock record is
 * read or saved.
 */
#include "ZqSwipePasswordData.h"

#include "AESDESCrypt.h"
#include "KeychainStore.h"
#include "RQClock.h"
#include "RQPasswordHash.h"
#include "_UserPrivateInfo.h"

#include <QRegularExpression>

TVX_REGISTER_RECORD(ZqSwipePasswordData)

void ZqSwipePasswordData::setType(quint64 type)
{
    if (type == m_type)
        return;
    // Only leaving Gesture clears the pattern. A new record starts at None, so type and password
    // can be assigned in either order without losing it.
    if (m_type == Gesture) {
        failedCounter = 0;
        m_password = QString();
    }
    m_type = type;
}

namespace {

bool isPlainSwipePattern(const QString &text)
{
    static const QRegularExpression plainPattern(QStringLiteral("^[0-9]+$"));
    return !text.isEmpty() && plainPattern.match(text).hasMatch();
}

} // namespace

void ZqSwipePasswordData::setPassword(const QString &password)
{
    // Each assignment draws a new salt, so the same digits give a different text every time;
    // compare with isEqualPattern, not by text.
    if (isPlainSwipePattern(password)) {
        m_password = RQPasswordHash::hash(password);
        return;
    }
    if (!password.isEmpty() && !RQPasswordHash::isHashForm(password)) {
        // Records written before the one-way form held the pattern under the record cipher.
        const QString older = AESDESCrypt::decryptWithText(password);
        if (isPlainSwipePattern(older)) {
            m_password = RQPasswordHash::hash(older);
            m_convertedFromOldForm = true;
            return;
        }
    }
    // Left are empty text, a finished one-way form, which must not be hashed twice, and text that
    // does not decrypt to digits. The last is kept too, but isEqualPattern answers false for it.
    m_password = password;
}

bool ZqSwipePasswordData::isEqualPattern(const QString &pattern) const
{
    return !pattern.isEmpty() && RQPasswordHash::verify(pattern, m_password);
}

bool ZqSwipePasswordData::save()
{
    lastModifyDate = RQClock::now();
    // Cleared before the copy below, so the cached record does not carry the mark.
    m_convertedFromOldForm = false;
    _updateSwipePasswordData(*this);
    return writeToKeychain();
}

bool ZqSwipePasswordData::writeToKeychain() const
{
    QByteArray data = AESDESCrypt::encryptWithJsonDictionary(jsonDictionary());
    // An empty item is read back as a new record with no lock.
    if (data.isNull())
        data = QByteArray("");
    return KeychainStore::shared()->setData(data, loginUserKeychainKey(), privateInfoKeychainService());
}

bool ZqSwipePasswordData::savePasswordTypeToNone()
{
    setType(None);
    showLineGesture = true;
    failedCounter = 0;
    // setType clears a pattern only when the type was Gesture; this also drops one assigned under
    // another type.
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
    // The cache is not tied to a login name, so it has to be emptied or replaced when the user
    // changes.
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
    if (record.m_convertedFromOldForm) {
        // Rewritten once in the one-way form; the time of the last save stays as it was.
        record.m_convertedFromOldForm = false;
        // The result is not needed: if the write fails, the old item is converted again at the
        // next read.
        record.writeToKeychain();
    }
    return record;
}

void ZqSwipePasswordData::_updateSwipePasswordData(const std::optional<ZqSwipePasswordData> &record)
{
    _UserPrivateInfo::_updateSwipePasswordData(record);
}

void ZqSwipePasswordData::resetPasswordFailedCounter()
{
    ZqSwipePasswordData record = share();
    // Returning here also keeps lastModifyDate as it is, which save would move to the present.
    if (record.failedCounter == 0)
        return;
    // share gives a copy, so the change reaches the cache only through save.
    record.failedCounter = 0;
    record.save();
}

#include "moc_ZqSwipePasswordData.cpp"
