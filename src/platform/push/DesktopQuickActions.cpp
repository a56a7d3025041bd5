/*
 * Writes a desktop entry whose actions start the application with a type, and passes such a type
 * over a local socket to a copy already running. publish() makes the folder, has entryText() build
 * the text and writes it only when it differs from the file. Commands are escaped in two layers,
 * first each argument and then the whole joined value, and the order matters. The object's fields
 * stay fixed; what changes is on disk.
 */
#include "DesktopQuickActions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QSaveFile>
#include <QStandardPaths>

namespace {
// The value escapes of desktop entries, applied to a whole value after any quoting of its own.
QString escapedValue(QString value)
{
    // Backslashes go first; later, they would also double the ones added for newlines, tabs and
    // returns.
    value.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    value.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    value.replace(QLatin1Char('\t'), QLatin1String("\\t"));
    value.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    return value;
}

// Action names may hold letters, digits and "-" only.
QString actionName(const QString &type)
{
    // Type "64" gives "quick-64". A dash is spelled out, so "a-b" gives "quick-aminusb" and stays
    // apart from "ab"; other characters outside ASCII letters and digits are left out.
    QString name = QStringLiteral("quick-");
    for (const QChar c : type) {
        if (c == QLatin1Char('-'))
            name += QLatin1String("minus");
        else if (c.isLetterOrNumber() && c.unicode() < 128)
            name += c;
    }
    return name;
}
} // namespace

QString DesktopQuickActions::defaultEntryPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
           + QStringLiteral("/applications/torvex.desktop");
}

DesktopQuickActions::DesktopQuickActions(const QString &entryPath, const QStringList &launchCommand, const QString &name,
                                         const QString &iconSource)
    : m_entryPath(entryPath), m_launchCommand(launchCommand), m_name(name), m_iconSource(iconSource)
{
}

QStringList DesktopQuickActions::launchCommandFrom(const QStringList &arguments)
{
    // The program at index 0 is kept whatever it is. Both "app --quick-action 64 -x" and "app
    // --quick-action=64 -x" come back as "app -x", so a published command does not repeat the
    // action it was started with.
    QStringList command;
    const QString option = QStringLiteral("--") + QLatin1String(kOption);
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (i > 0 && argument == option) {
            ++i; // its value
            continue;
        }
        if (i > 0 && (argument.startsWith(option + QLatin1Char('=')) || argument == QLatin1String("--launch-probe")))
            continue;
        command.append(argument);
    }
    return command;
}

QString DesktopQuickActions::execArgument(const QString &argument)
{
    QString text = argument;
    // A single percent sign would start a field code in an Exec line.
    text.replace(QLatin1Char('%'), QLatin1String("%%"));
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    // An empty argument needs quotes too, or it would vanish when the parts are joined with
    // spaces.
    bool quote = text.isEmpty();
    for (const QChar c : text)
        quote = quote || reserved.contains(c);
    if (!quote)
        return text;
    QString quoted;
    for (const QChar c : text) {
        // Inside double quotes these four still need a backslash: a$b becomes "a\$b".
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString DesktopQuickActions::execLine(const QStringList &extra) const
{
    QStringList parts;
    for (const QString &argument : m_launchCommand + extra)
        parts.append(execArgument(argument));
    // The value layer comes last and doubles the backslashes from quoting, so "a\$b" stands in the
    // file as "a\\$b". A reader undoes the two layers in reverse.
    return escapedValue(parts.join(QLatin1Char(' ')));
}

QString DesktopQuickActions::installedIcon() const
{
    if (m_iconSource.isEmpty() || m_entryPath.isEmpty())
        return QString();
    // The entry lies in <data home>/applications, so one folder up is the data home that also
    // holds the icons.
    QDir base = QFileInfo(m_entryPath).absoluteDir();
    base.cdUp();
    const QString target = base.filePath(QStringLiteral("icons/hicolor/scalable/apps/torvex.svg"));
    QFile source(m_iconSource);
    if (!source.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray picture = source.readAll();
    QFile existing(target);
    // An identical picture is left alone, so repeated calls do not touch the icon file.
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == picture)
        return target;
    existing.close();
    if (!QDir().mkpath(QFileInfo(target).absolutePath()))
        return QString();
    // QSaveFile replaces the target only on commit(), so a failed write leaves an earlier icon as
    // it was.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || out.write(picture) != picture.size() || !out.commit())
        return QString();
    return target;
}

QString DesktopQuickActions::entryText(const QList<RQShortcutItem> &items) const
{
    QString text = QStringLiteral("[Desktop Entry]\nType=Application\nVersion=1.5\n");
    text += QStringLiteral("Name=%1\n").arg(escapedValue(m_name));
    text += QStringLiteral("Exec=%1\n").arg(execLine({}));
    // Building the text can also write the icon file. Without an icon the key is left out and the
    // entry is still made.
    if (const QString icon = installedIcon(); !icon.isEmpty())
        text += QStringLiteral("Icon=%1\n").arg(escapedValue(icon));
    text += QStringLiteral("Terminal=false\nCategories=Office;Finance;\nStartupNotify=true\n");
    QStringList names;
    for (const RQShortcutItem &item : items)
        names.append(actionName(item.type));
    if (!names.isEmpty())
        text += QStringLiteral("Actions=%1;\n").arg(names.join(QLatin1Char(';')));
    for (const RQShortcutItem &item : items) {
        // The group name must match its name in the Actions list, so both come from actionName().
        text += QStringLiteral("\n[Desktop Action %1]\n").arg(actionName(item.type));
        text += QStringLiteral("Name=%1\n").arg(escapedValue(item.localizedTitle));
        text += QStringLiteral("Exec=%1\n").arg(execLine({QStringLiteral("--") + QLatin1String(kOption), item.type}));
    }
    return text;
}

bool DesktopQuickActions::publish(const QList<RQShortcutItem> &items) const
{
    if (m_entryPath.isEmpty() || !QDir().mkpath(QFileInfo(m_entryPath).absolutePath()))
        return false;
    const QByteArray text = entryText(items).toUtf8();
    QFile existing(m_entryPath);
    // Unchanged text counts as published, without a write that would make the menu read the entry
    // again.
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == text)
        return true;
    existing.close();
    // Whole or not at all: the menu reads the entry whenever it changes.
    QSaveFile out(m_entryPath);
    return out.open(QIODevice::WriteOnly) && out.write(text) == text.size() && out.commit();
}

bool DesktopQuickActions::handToRunningApplication(const QString &serverName, const QString &type, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(serverName);
    // The timeout applies to each wait separately, so the whole call can take longer than
    // timeoutMs.
    if (!socket.waitForConnected(timeoutMs))
        return false;
    const QJsonObject message{{QStringLiteral("type"), QStringLiteral("quickAction")}, {QStringLiteral("item"), type}};
    // The newline is what completes the message for the receiver, which reads line by line.
    socket.write(QJsonDocument(message).toJson(QJsonDocument::Compact) + '\n');
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    socket.disconnectFromServer();
    // The disconnect may already be complete, and waiting is only valid on a socket that is still
    // connected or closing.
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMs);
    // True means the bytes were written, not that the application acted on them.
    return true;
}
