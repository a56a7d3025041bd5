#include "RQTelephone.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {
RQTelephone::Dialler &dialler()
{
    static RQTelephone::Dialler instance;
    return instance;
}

RQTelephone::HandlerCheck &handlerCheck()
{
    static RQTelephone::HandlerCheck instance;
    return instance;
}
} // namespace

QString RQTelephone::dialableNumber(const QString &text)
{
    const QString trimmed = text.trimmed();
    QString digits;
    for (const QChar c : trimmed) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
    }
    if (digits.isEmpty())
        return QString();
    if (trimmed.startsWith(QLatin1Char('+')))
        digits.prepend(QLatin1Char('+'));
    return digits;
}

QUrl RQTelephone::telURL(const QString &text)
{
    const QString number = dialableNumber(text);
    if (number.isEmpty())
        return QUrl();
    return QUrl(QStringLiteral("tel:") + number);
}

bool RQTelephone::canDial()
{
    if (dialler())
        return true;
    if (handlerCheck())
        return handlerCheck()();
    return desktopHandlesTel();
}

bool RQTelephone::dial(const QString &text)
{
    const QString number = dialableNumber(text);
    if (number.isEmpty())
        return false;
    if (dialler())
        return dialler()(number);
    if (!canDial())
        return false;
    return QDesktopServices::openUrl(QUrl(QStringLiteral("tel:") + number));
}

void RQTelephone::setDialler(Dialler value)
{
    dialler() = std::move(value);
}

void RQTelephone::setHandlerCheck(HandlerCheck check)
{
    handlerCheck() = std::move(check);
}

bool RQTelephone::desktopHandlesTel()
{
    // A desktop entry that declares the "tel" scheme handler; without one xdg-open would only
    // show an error, so the call button offers to copy the number instead.
    const QStringList folders = QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
    for (const QString &folder : folders) {
        const QDir dir(folder);
        const QStringList entries = dir.entryList({QStringLiteral("*.desktop")}, QDir::Files);
        for (const QString &entry : entries) {
            QFile file(dir.filePath(entry));
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QByteArray content = file.read(64 * 1024);
            if (content.contains("x-scheme-handler/tel;") || content.contains("x-scheme-handler/tel\n"))
                return true;
        }
    }
    return false;
}
