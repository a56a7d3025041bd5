#pragma once

#include <QString>
#include <QtGlobal>

// What the application reports about the machine it runs on. The model name is sent as
// "machinetype" with every request. On this platform the machine identifier is the kernel's
// machine name (uname), so a desktop reads as the simulator of its processor ("x86_64" gives
// "Simulator x64").
class RQDeviceInfo
{
public:
    // The kernel's machine identifier, read once; empty when it cannot be read.
    static QString machineModel();
    // The model name of machineModel(); empty when no identifier can be read.
    static QString machineModelName();
    // The same lookup, kept apart (the launch stores it as the device model).
    static QString getCurrentDeviceModel();
    // The table lookup: a known identifier gives its model name, any other gives itself.
    static QString modelNameForIdentifier(const QString &identifier);

    // Byte totals of a 32-bit interface counter: the stored total moved by a new reading,
    // counting a wrap when the reading is below the total's remainder.
    static quint64 mergeTrafficCounter(quint64 total, quint32 counter);

    // Total, free and used bytes of the file system of the home folder; -1 when unknown.
    static qint64 diskSpace();
    static qint64 diskSpaceFree();
    static qint64 diskSpaceUsed();
    // The number of processors.
    static unsigned cpuCount();
};
