#pragma once

#include <QMutex>
#include <QString>

// A line-per-entry log file in the application's data folder ("logs/<name>"). Reports of the
// crash reporter and the usage statistics stay on this machine.
class LocalLogFile
{
public:
    explicit LocalLogFile(const QString &fileName);

    QString path() const;
    // Appends one time-stamped line; false when the file cannot be written.
    bool append(const QString &line);
    // The whole file (tests and support staff).
    QString readAll() const;

    // Folder of the log files; empty means the application's data location.
    static void setFolder(const QString &folder);
    static QString folder();

private:
    QString m_fileName;
    mutable QMutex m_mutex;
};
