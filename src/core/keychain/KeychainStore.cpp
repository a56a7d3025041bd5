/*
 * Keeps byte values under a service and a key in one encrypted file, which is read and rewritten
 * whole. Reads decrypt the file into a nested map and pick one value; changes go through update(),
 * which reads the map, edits it and writes it back under a mutex and a lock file. The last
 * encrypted bytes read are kept in memory and reused while the file's time and size stay the same.
 * A null result means no value was obtained, while an empty one means an empty value is stored.
 */
#include "KeychainStore.h"

#include "AESDESCrypt.h"

#include <QCborMap>
#include <QCborValue>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>

#include <atomic>

namespace {

// Marks the file format; the encrypted archive follows.
const QByteArray kFileTag = QByteArrayLiteral("TVXKC1");
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

std::atomic<KeychainStore *> sharedOverride{nullptr};

} // namespace

KeychainStore::KeychainStore(const QString &filePath)
    : m_filePath(filePath)
{
}

QString KeychainStore::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/keychain.dat");
}

KeychainStore *KeychainStore::shared()
{
    if (KeychainStore *store = sharedOverride.load())
        return store;
    static KeychainStore defaultStore;
    return &defaultStore;
}

// A null store brings back the default one. The pointer is not owned, so the caller keeps the
// store alive while it is installed.
void KeychainStore::setShared(KeychainStore *store)
{
    sharedOverride.store(store);
}

// Callers hold m_mutex, because even this const read replaces m_lastRead. Items are filled only
// after every check passes, so any result but Ok leaves them empty.
KeychainStore::ReadResult KeychainStore::readItems(Items &items) const
{
    items.clear();
    std::error_code stampError;
    const std::filesystem::path path(m_filePath.toStdU16String());
    const std::filesystem::file_time_type modified = std::filesystem::last_write_time(path, stampError);
    const std::uintmax_t size = stampError ? 0 : std::filesystem::file_size(path, stampError);
    QByteArray content;
    // A match saves only the disk read; the bytes are still decrypted and parsed on every call.
    if (!stampError && m_lastRead && m_lastRead->modified == modified && m_lastRead->size == size) {
        content = m_lastRead->content;
    } else {
        m_lastRead.reset();
        QFile file(m_filePath);
        if (!file.exists())
            return ReadResult::Missing;
        if (!file.open(QIODevice::ReadOnly))
            return ReadResult::Unreadable;
        content = file.readAll();
        if (!stampError)
            m_lastRead = ReadBytes{modified, size, content};
    }
    if (!content.startsWith(kFileTag))
        return ReadResult::Unreadable;
    const QByteArray plain = AESDESCrypt::decryptWithData(content.mid(kFileTag.size()));
    QCborParserError error;
    const QCborValue archive = QCborValue::fromCbor(plain, &error);
    if (plain.isEmpty() || error.error != QCborError::NoError || !archive.isMap())
        return ReadResult::Unreadable;
    const QCborMap services = archive.toMap();
    for (auto service = services.begin(); service != services.end(); ++service) {
        const QCborMap keys = service.value().toMap();
        for (auto key = keys.begin(); key != keys.end(); ++key)
            items[service.key().toString()].insert(key.key().toString(), key.value().toByteArray());
    }
    return ReadResult::Ok;
}

bool KeychainStore::writeItems(const Items &items)
{
    QCborMap services;
    for (auto service = items.begin(); service != items.end(); ++service) {
        // A service whose last key was removed is left out of the archive.
        if (service.value().isEmpty())
            continue;
        QCborMap keys;
        for (auto key = service.value().begin(); key != service.value().end(); ++key)
            keys.insert(key.key(), QCborValue(key.value()));
        services.insert(service.key(), keys);
    }
    const QByteArray cipher = AESDESCrypt::encryptWithData(QCborValue(services).toCbor());
    if (cipher.isEmpty())
        return false;

    QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    QSaveFile file(m_filePath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Owner-only before the first byte lands, so no moment exists where others may read it.
    if (!file.setPermissions(kOwnerOnly)) {
        file.cancelWriting();
        return false;
    }
    // Write results need no check here: QSaveFile remembers a failed write and commit() then
    // returns false, leaving the old file in place.
    file.write(kFileTag);
    file.write(cipher);
    // Dropped before the commit, so the next read loads the file afresh even if the new one has
    // the same time and size.
    m_lastRead.reset();
    if (!file.commit())
        return false;
    return QFile::setPermissions(m_filePath, kOwnerOnly);
}

// The change callback edits the items and returns whether they need writing. The mutex orders
// threads sharing this store, and the lock file orders other stores and processes, so no update is
// lost between the read and the write. A missing file counts as an empty store.
template<class Change>
bool KeychainStore::update(Change change)
{
    QMutexLocker locker(&m_mutex);
    QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    QLockFile lock(m_filePath + QStringLiteral(".lock"));
    // Waits up to five seconds for another holder, then fails without touching the items.
    if (!lock.tryLock(5000))
        return false;
    Items items;
    if (readItems(items) == ReadResult::Unreadable) {
        // A file this installation cannot read (damaged, or written under another passphrase)
        // is set aside rather than overwritten, so its items are not lost for good.
        const QString aside = m_filePath + QStringLiteral(".unreadable");
        // QFile::rename does not overwrite, so an earlier set-aside file has to go first; only the
        // latest is kept.
        QFile::remove(aside);
        if (!QFile::rename(m_filePath, aside))
            return false;
        qWarning("Keychain file could not be read; set aside as %s", qPrintable(aside));
        items.clear();
    }
    // Nothing to write still counts as success.
    if (!change(items))
        return true;
    return writeItems(items);
}

// Takes no lock file: writers replace the file in one step through QSaveFile, so a read meets
// either the old content or the new.
QByteArray KeychainStore::dataForKey(const QString &key, const QString &service) const
{
    QMutexLocker locker(&m_mutex);
    Items items;
    if (readItems(items) != ReadResult::Ok)
        return {};
    const auto found = items.value(service).constFind(key);
    if (found == items.value(service).constEnd())
        return {};
    return found->isNull() ? QByteArray("") : *found;
}

bool KeychainStore::setData(const QByteArray &data, const QString &key, const QString &service)
{
    return update([&](Items &items) {
        // Null is stored as empty, so a key that was set still counts as present.
        items[service].insert(key, data.isNull() ? QByteArray("") : data);
        return true;
    });
}

QString KeychainStore::stringForKey(const QString &key, const QString &service) const
{
    const QByteArray data = dataForKey(key, service);
    if (data.isNull())
        return {};
    const QString text = QString::fromUtf8(data);
    // Keeps a stored empty string distinct from the null string that stands for a missing key.
    return text.isNull() ? QStringLiteral("") : text;
}

bool KeychainStore::setString(const QString &value, const QString &key, const QString &service)
{
    return setData(value.toUtf8(), key, service);
}

bool KeychainStore::contains(const QString &key, const QString &service) const
{
    return !dataForKey(key, service).isNull();
}

bool KeychainStore::removeItem(const QString &key, const QString &service)
{
    return update([&](Items &items) {
        auto found = items.find(service);
        // An absent key skips the rewrite, and removeItem() then returns true.
        if (found == items.end() || !found->contains(key))
            return false;
        found->remove(key);
        return true;
    });
}

bool KeychainStore::removeAllItems(const QString &service)
{
    return update([&](Items &items) { return items.remove(service) > 0; });
}
