#pragma once

#include "BaseCopyCodingEntity.h"

#include <QDateTime>

// The security lock of one login name on this device: the lock type, the gesture pattern in
// encrypted form, the failed attempts, whether the pattern path is drawn, and the time of the
// last save (which the lock manager measures). Kept in the keychain, one item per login name,
// so it survives a logout.
class ZqSwipePasswordData : public BaseCopyCodingEntity
{
    Q_GADGET
    Q_PROPERTY(QDateTime lastModifyDate MEMBER lastModifyDate)
    Q_PROPERTY(QString username MEMBER username)
    Q_PROPERTY(quint64 type READ type WRITE setType)
    Q_PROPERTY(QString password READ password WRITE setPassword)
    Q_PROPERTY(quint64 failedCounter MEMBER failedCounter)
    Q_PROPERTY(bool showLineGesture MEMBER showLineGesture)
    TVX_RECORD(ZqSwipePasswordData)
public:
    enum LockType : quint64 { None = 0, Gesture = 1, Fingerprint = 2 };

    QDateTime lastModifyDate;
    QString username; // declared for the stored form's sake; nothing sets it
    quint64 failedCounter = 0;
    bool showLineGesture = true;

    quint64 type() const { return m_type; }
    // Leaving the gesture lock drops the pattern and the failure count.
    void setType(quint64 type);

    // The pattern's salted one-way form; null when none is set.
    QString password() const { return m_password; }
    // A pattern of decimal digits is stored in its one-way form on assignment; an empty value
    // or one already in that form is kept as given. A pattern in the older reversible form is
    // turned into the one-way form (and readSwipePasswordData writes it back once).
    void setPassword(const QString &password);
    // Whether the entered pattern is the stored one (never true for an empty pattern).
    bool isEqualPattern(const QString &pattern) const;

    // Stamps the time, makes this the cached record and writes it under the signed-in login
    // name; false when the keychain could not be written.
    bool save();
    bool savePasswordTypeToNone();
    bool savePasswordTypeToFingerprint();

    // The cached lock record, else the one read from the keychain (then cached). Never none.
    static ZqSwipePasswordData share();
    // The lock record stored for the current login name; a new record when none is stored.
    static ZqSwipePasswordData readSwipePasswordData();
    static void _updateSwipePasswordData(const std::optional<ZqSwipePasswordData> &record);
    // Clears a non-zero failure count of the cached record and saves it; otherwise writes nothing.
    static void resetPasswordFailedCounter();

private:
    bool writeToKeychain() const;

    quint64 m_type = None;
    QString m_password;
    bool m_convertedFromOldForm = false;
};
