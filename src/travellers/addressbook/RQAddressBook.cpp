#include "RQAddressBook.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

namespace {

// A property line: "NAME;PARAM=…:value" with the group prefix ("item1.") dropped.
bool splitVCardLine(const QString &line, QString *name, QString *value)
{
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    if (colon <= 0)
        return false;
    QString head = line.left(colon);
    *value = line.mid(colon + 1);
    const qsizetype semicolon = head.indexOf(QLatin1Char(';'));
    if (semicolon >= 0)
        head = head.left(semicolon);
    const qsizetype dot = head.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        head = head.mid(dot + 1);
    *name = head.trimmed().toUpper();
    return true;
}

QString unescapedVCardText(const QString &text)
{
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('\\') && i + 1 < text.size()) {
            const QChar next = text.at(++i);
            plain.append(next == QLatin1Char('n') || next == QLatin1Char('N') ? QLatin1Char(' ') : next);
        } else {
            plain.append(text.at(i));
        }
    }
    return plain.trimmed();
}

} // namespace

RQAddressBook::AuthorizationStatus RQAddressBook::authorizationStatus()
{
    const int stored = QSettings().value(kAccessSettingKey, int(NotDetermined)).toInt();
    return stored >= NotDetermined && stored <= Authorized ? AuthorizationStatus(stored) : NotDetermined;
}

void RQAddressBook::setAuthorizationStatus(AuthorizationStatus status)
{
    QSettings().setValue(kAccessSettingKey, int(status));
}

QString RQAddressBook::filePath()
{
    const QString named = QSettings().value(kFileSettingKey).toString();
    if (!named.isEmpty())
        return named;
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/contacts.vcf");
}

void RQAddressBook::setFilePath(const QString &path)
{
    QSettings().setValue(kFileSettingKey, path);
}

void RQAddressBook::requestAccess(const std::function<void(bool granted)> &block)
{
    const QFileInfo file(filePath());
    const bool granted = !filePath().isEmpty() && file.isFile() && file.isReadable();
    // No book to read is no refusal: the question stays open, so the book is read once it
    // is there.
    if (granted)
        setAuthorizationStatus(Authorized);
    if (block)
        block(granted);
}

QString RQAddressBook::cleanedNumber(const QString &number)
{
    QString cleaned = number;
    for (const QChar c : {QChar(u'('), QChar(u')'), QChar(u'-'), QChar(u' '), QChar(0x00A0)})
        cleaned.remove(c);
    return cleaned;
}

QList<RQContactModel> RQAddressBook::parseVCard(const QString &text)
{
    // Folded lines (a line starting with a blank continues the one before) are joined first.
    QStringList lines;
    for (const QString &raw : text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
        if ((raw.startsWith(QLatin1Char(' ')) || raw.startsWith(QLatin1Char('\t'))) && !lines.isEmpty())
            lines.last().append(raw.mid(1));
        else
            lines.append(raw);
    }
    QList<RQContactModel> people;
    RQContactModel person;
    QString formatted;
    QString family;
    QString given;
    bool inCard = false;
    for (const QString &line : lines) {
        QString name;
        QString value;
        if (!splitVCardLine(line, &name, &value))
            continue;
        if (name == QLatin1String("BEGIN") && value.trimmed().compare(QLatin1String("VCARD"), Qt::CaseInsensitive) == 0) {
            inCard = true;
            person = RQContactModel();
            formatted.clear();
            family.clear();
            given.clear();
        } else if (!inCard) {
            continue;
        } else if (name == QLatin1String("FN")) {
            formatted = unescapedVCardText(value);
        } else if (name == QLatin1String("N")) {
            const QStringList parts = value.split(QLatin1Char(';'));
            family = unescapedVCardText(parts.value(0));
            given = unescapedVCardText(parts.value(1));
        } else if (name == QLatin1String("TEL")) {
            QString number = value.trimmed();
            if (number.startsWith(QLatin1String("tel:"), Qt::CaseInsensitive))
                number = number.mid(4);
            number = cleanedNumber(number);
            if (!number.isEmpty())
                person.telArray.append(number);
        } else if (name == QLatin1String("END")) {
            // The composite name; else given and family name; else the given name alone.
            if (!formatted.isEmpty())
                person.name = formatted;
            else if (!given.isEmpty() && !family.isEmpty())
                person.name = QStringLiteral("%1 %2").arg(given, family);
            else
                person.name = given.isEmpty() ? family : given;
            people.append(person);
            inCard = false;
        }
    }
    return people;
}

QList<RQContactModel> RQAddressBook::readPeople(const QString &path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    // An address book is small; a file past a few megabytes is not one.
    if (file.size() > 8 * 1024 * 1024)
        return {};
    return parseVCard(QString::fromUtf8(file.readAll()));
}
