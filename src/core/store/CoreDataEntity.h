#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// One entity of the local store's model: its attributes (each a column of its table) and its
// relationships. Names given here are the only names that ever reach SQL text, so they are
// checked to be plain identifiers when the entity is declared.
class CoreDataEntity
{
public:
    enum class AttributeType {
        String,
        Integer,
        Double,
        Boolean,
        // Any value (dictionaries, lists, images, bytes) kept as a serialised blob.
        Transformable,
    };

    struct Attribute
    {
        QString name;
        AttributeType type = AttributeType::String;
    };

    // A to-many relationship of this entity has a to-one inverse on its destination; the
    // destination keeps a link to the parent row and an attribute named like the to-many
    // relationship that holds the parent's key value.
    struct Relationship
    {
        QString name;
        QString destinationEntity;
        QString inverseName;
        bool toMany = false;
    };

    CoreDataEntity() = default;
    explicit CoreDataEntity(const QString &name);

    QString name() const { return m_name; }
    bool isValid() const { return !m_name.isEmpty(); }

    CoreDataEntity &addAttribute(const QString &name, AttributeType type = AttributeType::String);
    CoreDataEntity &addAttributes(const QStringList &names, AttributeType type = AttributeType::String);
    CoreDataEntity &addRelationship(const Relationship &relationship);
    // An index over declared attributes, for the look-ups rows are found by.
    CoreDataEntity &addIndex(const QStringList &attributeNames);
    const QList<QStringList> &indexes() const { return m_indexes; }
    void clearIndexes() { m_indexes.clear(); }

    const QList<Attribute> &attributes() const { return m_attributes; }
    const QList<Relationship> &relationships() const { return m_relationships; }

    std::optional<Attribute> attribute(const QString &name) const;
    std::optional<Relationship> relationship(const QString &name) const;
    bool hasAttribute(const QString &name) const { return attribute(name).has_value(); }

    // A name usable as an SQL identifier: letters, digits and underscores, not starting with a
    // digit, and not one of the store's own column names.
    static bool isValidName(const QString &name);

private:
    QString m_name;
    QList<Attribute> m_attributes;
    QList<Relationship> m_relationships;
    QList<QStringList> m_indexes;
};
