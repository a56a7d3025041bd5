#include "DemoRequestRecord.h"

#include "DemoFormStructure.h"

const DemoHttpRequest::Part *DemoRequestRecord::part(const QString &name) const
{
    for (const DemoHttpRequest::Part &part : parts) {
        if (part.name == name)
            return &part;
    }
    return nullptr;
}

QJsonObject DemoRequestRecord::structuredFields() const
{
    return DemoFormStructure::build(fieldList);
}

qint64 DemoRequestRecord::approximateBytes() const
{
    // The record itself and its containers' bookkeeping, roughly.
    qint64 bytes = 512;
    const auto text = [](const QString &value) { return qint64(value.size()) * 2 + 32; };
    bytes += text(path) + text(service) + text(action) + text(rspCode) + text(fault) + method.size() + query.size();
    for (const auto &[name, value] : fieldList)
        bytes += 2 * (text(name) + text(value)); // once in the list, once in the map
    for (const DemoHttpRequest::Part &part : parts)
        bytes += text(part.name) + text(part.fileName) + part.contentType.size() + part.data.size() + 64;
    for (auto it = headers.cbegin(); it != headers.cend(); ++it)
        bytes += it.key().size() + it.value().size() + 64;
    return bytes;
}
