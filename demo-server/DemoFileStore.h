#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The files uploaded to the storage service, kept in memory up to a number of bytes: past it
// the oldest go first, so a long demo never grows without end. A file is known by a code that
// cannot be guessed, and remembers the uploader's corporation, to which a download that names a
// session is held.
class DemoFileStore
{
public:
    struct File {
        QString code;
        QString fileName;
        QByteArray contentType;
        QByteArray data;
        QString corpId; // the uploader's; empty when the upload named no session
    };

    // However small the files, no more are kept than this.
    static constexpr qsizetype MaxFiles = 10000;

    explicit DemoFileStore(qint64 limitBytes) : m_limitBytes(limitBytes) {}

    // Keeps the file under a new code and answers it; older files go while over the limit.
    QString add(File file);
    const File *find(const QString &code) const;
    // Oldest first.
    const QList<File> &files() const { return m_files; }
    qint64 totalBytes() const { return m_totalBytes; }
    void clear();

    // 128 random bits in hexadecimal, behind a prefix: a code no one finds by counting.
    static QString newCode();

private:
    qint64 m_limitBytes;
    qint64 m_totalBytes = 0;
    QList<File> m_files;
};
