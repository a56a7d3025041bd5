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
