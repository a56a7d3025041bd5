#pragma once

#include <QString>

// The application's settings bundle (a resource of our own, in the layout of a preference
// list) and the debug-mode flag, both kept in the standard user defaults.
class RQSettingsBundles
{
public:
    // ":/Settings.bundle/Root.json".
    static QString settingsBundleRootPath();

    // Every specifier with both "Key" and "DefaultValue" fills that key when the user defaults
    // lack it; a value already set stays. A missing or unreadable bundle registers nothing.
    static void registerDefaultsFromSettingsBundle();
    static void registerDefaultsFromSettingsBundle(const QString &rootPath);

    // Shows the application's settings (the user-defaults file) in the desktop's handler;
    // answers whether one took it.
    static bool openSettingWindow();

    // The flag under "DebugModeID"; false when absent.
    static void setIsDebugMode(bool isDebugMode);
    static bool isDebugMode();
};
