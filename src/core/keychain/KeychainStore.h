#pragma once

#include <QByteArray>
#include <QMutex>
#include <QString>

#include <cstdint>
#include <filesystem>
#include <optional>

// The device's keychain: small secrets (credentials, lock record, machine code) kept by service
// and key in one file of the application's data location. The file is readable by its owner
// only (0600) and its whole content is encrypted with the record cipher, so neither values nor
// the names they are kept under appear in clear. Every call looks at the file afresh, so items
// written by another process (or an earlier run) are seen at once: its bytes are read again
// whenever its size or modification time changed. Writes replace the file atomically under a
// lock file.
class KeychainStore
{
public:
    explicit KeychainStore(const QString &filePath = defaultFilePath());

    // "keychain.dat" in the application's data location.
    static QString defaultFilePath();
    // The store every caller uses: the one set with setShared, else one over the default file.
    static KeychainStore *shared();
    // Replaces the shared store (tests point it at their own file); null returns to the default.
    // The caller keeps ownership.
    static void setShared(KeychainStore *store);

    QString filePath() const { return m_filePath; }

    // The data kept under the service and key; a null QByteArray when there is none.
    QByteArray dataForKey(const QString &key, const QString &service) const;
    // Keeps the data, replacing any earlier item; false when the file could not be written.
    bool setData(const QByteArray &data, const QString &key, const QString &service);

    // Texts are kept as their UTF-8 bytes; null when there is no item.
    QString stringForKey(const QString &key, const QString &service) const;
    bool setString(const QString &value, const QString &key, const QString &service);

    bool contains(const QString &key, const QString &service) const;
    // Removes the item; true also when there was none.
    bool removeItem(const QString &key, const QString &service);
    // Removes every item of the service.
    bool removeAllItems(const QString &service);

private:
    using Items = QMap<QString, QMap<QString, QByteArray>>;
    enum class ReadResult { Ok, Missing, Unreadable };

    ReadResult readItems(Items &items) const;
    bool writeItems(const Items &items);
    template<class Change>
    bool update(Change change);

    // The file's bytes as last read, with the size and modification time they were read at.
    struct ReadBytes
    {
        std::filesystem::file_time_type modified;
        std::uintmax_t size = 0;
        QByteArray content;
    };

    QString m_filePath;
    mutable QMutex m_mutex;
    mutable std::optional<ReadBytes> m_lastRead;
};
