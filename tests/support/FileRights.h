#pragma once

#include <QFileDevice>
#include <QString>

namespace tvx::test {

// File rights as an ordinary user meets them, also when the tests run as root: while it lives,
// the calling thread (the GUI thread, which reads and writes the application's files) has no
// right to read or write past a file's or a folder's permission bits. They come back when it ends.
class FileRightsEnforced
{
public:
    FileRightsEnforced();
    ~FileRightsEnforced();
    FileRightsEnforced(const FileRightsEnforced &) = delete;
    FileRightsEnforced &operator=(const FileRightsEnforced &) = delete;

private:
    bool m_dropped = false;
    unsigned m_savedEffective = 0;
};

// Sets a file's or folder's permissions and puts the earlier ones back when it ends.
class PermissionsChanged
{
public:
    PermissionsChanged(const QString &path, QFileDevice::Permissions permissions);
    ~PermissionsChanged();
    PermissionsChanged(const PermissionsChanged &) = delete;
    PermissionsChanged &operator=(const PermissionsChanged &) = delete;

private:
    QString m_path;
    QFileDevice::Permissions m_before;
};

} // namespace tvx::test
