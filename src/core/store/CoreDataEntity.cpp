#include "CoreDataEntity.h"

#include <QRegularExpression>
#include <QtDebug>

CoreDataEntity::CoreDataEntity(const QString &name)
{
    if (isValidName(name))
        m_name = name;
    else
        qWarning("CoreDataEntity: rejected entity name %s", qPrintable(name));
}

bool CoreDataEntity::isValidName(const QString &name)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
    // Columns the store keeps for itself start with "Z_".
    return identifier.match(name).hasMatch() && !name.startsWith(QLatin1String("Z_"), Qt::CaseInsensitive)
        && name != QLatin1String("objectID");
}

CoreDataEntity &CoreDataEntity::addAttribute(const QString &name, AttributeType type)
{
    if (!isValidName(name) || hasAttribute(name) || relationship(name)) {
        qWarning("CoreDataEntity: rejected attribute %s of %s", qPrintable(name), qPrintable(m_name));
        return *this;
    }
    m_attributes.append({name, type});
    return *this;
}

CoreDataEntity &CoreDataEntity::addAttributes(const QStringList &names, AttributeType type)
{
    for (const QString &name : names)
        addAttribute(name, type);
    return *this;
}

CoreDataEntity &CoreDataEntity::addRelationship(const Relationship &relationship)
{
    if (!isValidName(relationship.name) || !isValidName(relationship.inverseName)
        || !isValidName(relationship.destinationEntity) || hasAttribute(relationship.name)
        || this->relationship(relationship.name)) {
        qWarning("CoreDataEntity: rejected relationship %s of %s", qPrintable(relationship.name), qPrintable(m_name));
        return *this;
    }
    m_relationships.append(relationship);
    return *this;
}

std::optional<CoreDataEntity::Attribute> CoreDataEntity::attribute(const QString &name) const
{
    for (const Attribute &attribute : m_attributes) {
        if (attribute.name == name)
            return attribute;
    }
    return std::nullopt;
}

std::optional<CoreDataEntity::Relationship> CoreDataEntity::relationship(const QString &name) const
{
    for (const Relationship &relationship : m_relationships) {
        if (relationship.name == name)
            return relationship;
    }
    return std::nullopt;
}

CoreDataEntity &CoreDataEntity::addIndex(const QStringList &attributeNames)
{
    for (const QString &name : attributeNames) {
        if (!hasAttribute(name)) {
            qWarning("CoreDataEntity: %s has no attribute %s to index", qPrintable(m_name), qPrintable(name));
            return *this;
        }
    }
    if (!attributeNames.isEmpty())
        m_indexes.append(attributeNames);
    return *this;
}
