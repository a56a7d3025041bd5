#include "DemoHttpRequest.h"

#include "DemoFormStructure.h"

#include <QUrl>
#include <QUrlQuery>

void DemoHttpRequest::decodeBody()
{
    m_fieldList.clear();
    m_parts.clear();
    const QByteArray contentType = header("content-type");
    const QByteArray mime = contentType.split(';').first().trimmed().toLower();
    if (mime == "multipart/form-data") {
        m_parts = decodeMultipart(body, headerParameter(contentType, "boundary"));
        for (const Part &part : std::as_const(m_parts)) {
            if (part.fileName.isEmpty())
                m_fieldList.append({part.name, QString::fromUtf8(part.data)});
        }
    } else if (!body.isEmpty()) {
        // A client that names no type still gets its form read: that is what the app sends.
        m_fieldList = decodeForm(body);
    }
    if (!query.isEmpty())
        m_fieldList = decodeForm(query) + m_fieldList;
}

QString DemoHttpRequest::queryItem(const QString &name) const
{
    return QUrlQuery(QString::fromUtf8(query)).queryItemValue(name, QUrl::FullyDecoded);
}

QMap<QString, QString> DemoHttpRequest::fields() const
{
    QMap<QString, QString> map;
    for (const auto &[name, value] : m_fieldList)
        map.insert(name, value);
    return map;
}

QString DemoHttpRequest::field(const QString &name) const
{
    for (auto it = m_fieldList.crbegin(); it != m_fieldList.crend(); ++it) {
        if (it->first == name)
            return it->second;
    }
    return {};
}

bool DemoHttpRequest::hasField(const QString &name) const
{
    for (const auto &pair : m_fieldList) {
        if (pair.first == name)
            return true;
    }
    return false;
}

QJsonObject DemoHttpRequest::structuredFields() const
{
    return DemoFormStructure::build(m_fieldList);
}

const DemoHttpRequest::Part *DemoHttpRequest::part(const QString &name) const
{
    for (const Part &part : m_parts) {
        if (part.name == name)
            return &part;
    }
    return nullptr;
}

QString DemoHttpRequest::decodeFormComponent(QByteArray text)
{
    text.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(text));
}

DemoHttpRequest DemoHttpRequest::formPost(const QList<QPair<QString, QString>> &fields)
{
    QUrlQuery query;
    for (const auto &[name, value] : fields)
        query.addQueryItem(name, QString::fromUtf8(QUrl::toPercentEncoding(value)));
    DemoHttpRequest request;
    request.method = "POST";
    request.headers.insert("content-type", "application/x-www-form-urlencoded");
    request.body = query.toString(QUrl::FullyEncoded).toUtf8();
    request.decodeBody();
    return request;
}

QList<QPair<QString, QString>> DemoHttpRequest::decodeForm(const QByteArray &body)
{
    QList<QPair<QString, QString>> result;
    const QList<QByteArray> pairs = body.split('&');
    for (const QByteArray &pair : pairs) {
        if (pair.isEmpty())
            continue;
        const qsizetype eq = pair.indexOf('=');
        if (eq < 0)
            result.append({decodeFormComponent(pair), QString()});
        else
            result.append({decodeFormComponent(pair.left(eq)), decodeFormComponent(pair.mid(eq + 1))});
    }
    return result;
}

QByteArray DemoHttpRequest::headerParameter(const QByteArray &headerValue, const QByteArray &name)
{
    const QList<QByteArray> items = headerValue.split(';');
    for (const QByteArray &raw : items) {
        const QByteArray item = raw.trimmed();
        const qsizetype eq = item.indexOf('=');
        if (eq < 0 || item.left(eq).trimmed().toLower() != name.toLower())
            continue;
        QByteArray value = item.mid(eq + 1).trimmed();
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return {};
}

QList<DemoHttpRequest::Part> DemoHttpRequest::decodeMultipart(const QByteArray &body, const QByteArray &boundary)
{
    QList<Part> parts;
    if (boundary.isEmpty())
        return parts;
    const QByteArray delimiter = "--" + boundary;
    qsizetype pos = body.indexOf(delimiter);
    while (pos >= 0) {
        pos += delimiter.size();
        if (body.mid(pos, 2) == "--")
            break; // closing delimiter
        if (body.mid(pos, 2) == "\r\n")
            pos += 2;
        const qsizetype headerEnd = body.indexOf("\r\n\r\n", pos);
        if (headerEnd < 0)
            break;
        const qsizetype next = body.indexOf("\r\n" + delimiter, headerEnd + 4);
        if (next < 0)
            break;
        Part part;
        const QList<QByteArray> headerLines = body.mid(pos, headerEnd - pos).split('\n');
        for (const QByteArray &rawLine : headerLines) {
            const QByteArray line = rawLine.trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon < 0)
                continue;
            const QByteArray name = line.left(colon).trimmed().toLower();
            const QByteArray value = line.mid(colon + 1).trimmed();
            if (name == "content-disposition") {
                part.name = QString::fromUtf8(headerParameter(value, "name"));
                part.fileName = QString::fromUtf8(headerParameter(value, "filename"));
            } else if (name == "content-type") {
                part.contentType = value;
            }
        }
        part.data = body.mid(headerEnd + 4, next - headerEnd - 4);
        parts.append(part);
        pos = next + 2;
    }
    return parts;
}
