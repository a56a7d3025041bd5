#pragma once

#include <QString>

// Where the device's position comes from on this platform, read from the user defaults:
// "Location/permission" is "off" (location services closed), "denied" (this application may
// not use them) or "undecided" (the default: usable, asked on first use); "Location/nmeaFile"
// names an NMEA log replayed as the device's position (demo and test runs), else the system's
// own position source is used.
class RQLocationSetting
{
public:
    enum Permission { Undecided, Denied, Off };

    static Permission permission();
    static void setPermission(Permission permission);
    static QString nmeaFile();
    static void setNmeaFile(const QString &path);

    // Makes the position source and the permission state follow the settings; again after a
    // change.
    static void apply();
};
