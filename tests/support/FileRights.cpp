#include "FileRights.h"

#include <QFile>
#include <QFileInfo>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace tvx::test {

namespace {

// The rights that let root pass permission bits: to read and write any file, to search any folder.
constexpr unsigned kOverrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

bool capabilities(__user_cap_data_struct (&data)[2])
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(SYS_capget, &header, data) == 0;
}

bool setCapabilities(__user_cap_data_struct (&data)[2])
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(SYS_capset, &header, data) == 0;
}

} // namespace

FileRightsEnforced::FileRightsEnforced()
{
    __user_cap_data_struct data[2] = {};
    if (!capabilities(data) || !(data[0].effective & kOverrides))
        return;
    m_savedEffective = data[0].effective;
    data[0].effective &= ~kOverrides;
    m_dropped = setCapabilities(data);
}

FileRightsEnforced::~FileRightsEnforced()
{
    if (!m_dropped)
        return;
    __user_cap_data_struct data[2] = {};
    if (capabilities(data)) {
        data[0].effective = m_savedEffective;
        setCapabilities(data);
    }
}

PermissionsChanged::PermissionsChanged(const QString &path, QFileDevice::Permissions permissions)
    : m_path(path), m_before(QFileInfo(path).permissions())
{
    QFile::setPermissions(path, permissions);
}

PermissionsChanged::~PermissionsChanged()
{
    QFile::setPermissions(m_path, m_before);
}

} // namespace tvx::test
