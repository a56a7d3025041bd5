#pragma once

#include "UserDefaultsFile.h"

#include <QString>

class CoreDataManager;

// What the application tells the user about its own files, once each: a settings file that is
// damaged, unreadable or unwritable; a damaged store set aside (with the number of unsent
// plans it held and where it now lies); a store it has no right to open (naming the folder);
// no store at all; and a sign-out that could not be saved. Each is an alert and a warning line.
class LocalFileNotices
{
public:
    // Looks at the settings file before anything of the launch reads it.
    static void checkSettingsAtLaunch();
    // Whether this run's settings file has been looked at; asked from any thread.
    static bool settingsChecked();
    // Installs how the layers below tell their trouble, and hears sign-outs.
    static void install();
    static void uninstall();

    static QString settingsMessage(const UserDefaultsFile::Report &report);
    static QString storeMessage(const CoreDataManager &store);
    static QString signOutNotSavedMessage();
};
