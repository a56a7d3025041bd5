#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// Loads a plugin module (libNAME.so) once, on first use, and hands out its root object. Modules
// are looked for in the folders of the TORVEX_MODULE_PATH variable, then next to the executable,
// then where the build puts them.
class RQModuleLoader
{
public:
    // The module's root object, or null when it is missing or does not load (reason says why).
    // A module that failed is not looked for again.
    static QObject *instance(const QString &name, QString *reason = nullptr);

    // Casts the module's root object to the interface it carries.
    template <typename Interface>
    static Interface *interface(const QString &name, QString *reason = nullptr)
    {
        QObject *root = instance(name, reason);
        Interface *found = root ? qobject_cast<Interface *>(root) : nullptr;
        if (root && !found && reason)
            *reason = QStringLiteral("module %1 does not carry the expected interface").arg(name);
        return found;
    }

    static QStringList searchFolders();
    // Replaces the folders looked in (tests); an empty list returns to the default. Forgets
    // the modules that failed, so they are looked for again.
    static void setSearchFolders(const QStringList &folders);
};
