#pragma once

#include "RQShortcutItem.h"

#include <QList>
#include <QString>
#include <QStringList>

// The home screen's quick actions on a Linux desktop. The application's desktop entry lists the
// actions offered now as its own actions (the list a right click on the application in the menu
// shows); each starts the application with "--quick-action TYPE". A copy started that way while
// the application runs hands the type to it over the push socket and ends.
class DesktopQuickActions
{
public:
    // The command line option that carries the type.
    static constexpr char kOption[] = "quick-action";

    // The user's entry: <data home>/applications/torvex.desktop.
    static QString defaultEntryPath();

    DesktopQuickActions() = default;
    // The entry written at `entryPath`; `launchCommand` starts the application (program first);
    // `iconSource`, a picture file (a resource too), is copied beside the user's icons.
    DesktopQuickActions(const QString &entryPath, const QStringList &launchCommand, const QString &name,
                        const QString &iconSource = QString());

    QString entryPath() const { return m_entryPath; }
    // Rewrites the entry with these actions, in their order (none: an entry without actions).
    // False when it cannot be written; the entry that was there stays whole.
    bool publish(const QList<RQShortcutItem> &items) const;
    // The entry's text.
    QString entryText(const QList<RQShortcutItem> &items) const;

    // The arguments of this run that a later start repeats: the program and its options, without
    // a quick action of its own or a benchmark's probe.
    static QStringList launchCommandFrom(const QStringList &arguments);
    // One argument of an Exec line, quoted and escaped as desktop entries require.
    static QString execArgument(const QString &argument);

    // Hands the type to the application listening on the push socket `serverName`; false when
    // none listens there (the caller then starts the application itself).
    static bool handToRunningApplication(const QString &serverName, const QString &type, int timeoutMs = 3000);

private:
    QString execLine(const QStringList &extra) const;
    QString installedIcon() const;

    QString m_entryPath;
    QStringList m_launchCommand;
    QString m_name;
    QString m_iconSource;
};
