#include "ModulePropertyList.h"

#include "RQPlistDocument.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QVariantList>
#include <QVariantMap>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <cstdio>
#include <utility>

namespace {

// Reads the value whose start element the reader stands on; invalid on a malformed value.
QVariant readValue(QXmlStreamReader &xml)
{
    const QStringView tag = xml.name();
    if (tag == QLatin1String("array")) {
        QVariantList list;
        while (xml.readNextStartElement()) {
            const QVariant element = readValue(xml);
            if (!element.isValid())
                return {};
            list.append(element);
        }
        return list;
    }
    if (tag == QLatin1String("dict")) {
        QVariantMap map;
        while (xml.readNextStartElement()) {
            if (xml.name() != QLatin1String("key"))
                return {};
            const QString key = xml.readElementText();
            if (!xml.readNextStartElement())
                return {};
            const QVariant value = readValue(xml);
            if (!value.isValid())
                return {};
            map.insert(key, value);
        }
        return map;
    }
    if (tag == QLatin1String("integer")) {
        bool ok = false;
        const qint64 number = xml.readElementText().trimmed().toLongLong(&ok);
        return ok ? QVariant(number) : QVariant();
    }
    if (tag == QLatin1String("real"))
        return xml.readElementText().trimmed().toDouble();
    if (tag == QLatin1String("string"))
        return xml.readElementText();
    if (tag == QLatin1String("true") || tag == QLatin1String("false")) {
        const bool value = tag == QLatin1String("true");
        xml.skipCurrentElement();
        return value;
    }
    xml.skipCurrentElement();
    return {};
}

void writeValue(QXmlStreamWriter &xml, const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
        xml.writeStartElement(QStringLiteral("array"));
        for (const QVariant &element : value.toList())
            writeValue(xml, element);
        xml.writeEndElement();
        return;
    case QMetaType::QVariantMap: {
        xml.writeStartElement(QStringLiteral("dict"));
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            xml.writeTextElement(QStringLiteral("key"), it.key());
            writeValue(xml, it.value());
        }
        xml.writeEndElement();
        return;
    }
    case QMetaType::Bool:
        xml.writeEmptyElement(value.toBool() ? QStringLiteral("true") : QStringLiteral("false"));
        return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        xml.writeTextElement(QStringLiteral("integer"), QString::number(value.toLongLong()));
        return;
    case QMetaType::Double:
        xml.writeTextElement(QStringLiteral("real"), QString::number(value.toDouble()));
        return;
    default:
        xml.writeTextElement(QStringLiteral("string"), value.toString());
    }
}

} // namespace

QVariant ModulePropertyList::parse(const QByteArray &data)
{
    QXmlStreamReader xml(data);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("plist") || !xml.readNextStartElement())
        return {};
    const QVariant root = readValue(xml);
    return xml.hasError() ? QVariant() : root;
}

QByteArray ModulePropertyList::serialize(const QVariant &root)
{
    return RQPlistDocument::write([&](QXmlStreamWriter &xml) { writeValue(xml, root); }, true);
}

QVariant ModulePropertyList::read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return parse(file.readAll());
}

namespace {

// What a file made anew gets: read and write for all, less the process's umask (read from the
// kernel's status, as setting the umask to learn it would race with other threads).
QFileDevice::Permissions newFilePermissions()
{
    unsigned mask = 022;
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const unsigned value = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    mask = value;
                break;
            }
        }
    }
    const unsigned mode = 0666u & ~mask;
    QFileDevice::Permissions permissions;
    const std::pair<unsigned, QFileDevice::Permissions> bits[] = {
        {0400u, QFile::ReadOwner | QFile::ReadUser}, {0200u, QFile::WriteOwner | QFile::WriteUser},
        {0040u, QFile::ReadGroup}, {0020u, QFile::WriteGroup}, {0004u, QFile::ReadOther}, {0002u, QFile::WriteOther}};
    for (const auto &[bit, permission] : bits) {
        if (mode & bit)
            permissions |= permission;
    }
    return permissions;
}

} // namespace

bool ModulePropertyList::write(const QString &path, const QVariant &root)
{
    // Replaced whole by a rename, as a saved file is, but without waiting for the disk to
    // confirm the bytes: the home page writes its arrangement back at every build, three
    // times before its first frame. A file cut short by a power loss reads as no
    // arrangement, which is built again from the catalogue.
    // As a saved file: a link is written through, a read-only file is refused, and the file
    // keeps its permissions (a new one gets the usual ones, not a temporary file's).
    QString target = path;
    for (int links = 0; links < 40 && QFileInfo(target).isSymLink(); ++links)
        target = QFileInfo(target).symLinkTarget();
    const QFileInfo current(target);
    if (current.exists() && !current.isWritable())
        return false;
    QTemporaryFile file(target + QStringLiteral(".XXXXXX"));
    if (!file.open())
        return false;
    file.setPermissions(current.exists() ? current.permissions() : newFilePermissions());
    const QByteArray bytes = serialize(root);
    if (file.write(bytes) != bytes.size() || !file.flush())
        return false;
    if (::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(target).constData()) != 0)
        return false;
    file.setAutoRemove(false);
    return true;
}
