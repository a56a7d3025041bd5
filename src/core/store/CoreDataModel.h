#pragma once

#include "CoreDataEntity.h"

#include <QMap>
#include <QString>
#include <QStringList>

// The local store's model: the entities our code creates tables for. Relationships are
// completed on both sides when an entity is added (see CoreDataEntity::Relationship).
class CoreDataModel
{
public:
    CoreDataModel() = default;

    // The application's model: the attachment upload list and the trip store.
    static CoreDataModel defaultModel();
    // The entity of the default model that keeps the trip plans not sent yet.
    static QString unsentPlanEntityName() { return QStringLiteral("Itinerary"); }

    void addEntity(const CoreDataEntity &entity);
    bool hasEntity(const QString &name) const { return m_entities.contains(name); }
    // The named entity; an invalid one when the model has none of that name.
    CoreDataEntity entity(const QString &name) const { return m_entities.value(name); }
    QStringList entityNames() const { return m_entities.keys(); }
    // The same model without its indexes (to measure what they save).
    CoreDataModel withoutIndexes() const
    {
        CoreDataModel copy = *this;
        for (CoreDataEntity &entity : copy.m_entities)
            entity.clearIndexes();
        return copy;
    }

    // Adds the inverse side of every to-many relationship that lacks it. Called by the store
    // before it creates tables; answers whether every relationship is complete and consistent.
    bool complete();

private:
    QMap<QString, CoreDataEntity> m_entities;
};
