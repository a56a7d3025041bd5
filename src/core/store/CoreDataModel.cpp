#include "CoreDataModel.h"

#include <QtDebug>

using Type = CoreDataEntity::AttributeType;

CoreDataModel CoreDataModel::defaultModel()
{
    CoreDataModel model;

    // One row per image of a bill whose upload did not finish.
    CoreDataEntity attachUpload(QStringLiteral("AttachUpload"));
    attachUpload
        .addAttributes({QStringLiteral("billnumber"), QStringLiteral("imageName"), QStringLiteral("billType"),
                        QStringLiteral("billDate"), QStringLiteral("userName"), QStringLiteral("userAccount"),
                        QStringLiteral("imageSize"), QStringLiteral("memo"), QStringLiteral("totalAmount"),
                        QStringLiteral("fileIndex"), QStringLiteral("branchCode"), QStringLiteral("departmentCode"),
                        QStringLiteral("errorInfo")})
        .addAttribute(QStringLiteral("pageCount"), Type::Integer)
        .addAttribute(QStringLiteral("failNumber"), Type::Integer)
        .addAttribute(QStringLiteral("uploadCompelete"), Type::Boolean)
        .addAttribute(QStringLiteral("progress"), Type::Double)
        .addAttribute(QStringLiteral("image"), Type::Transformable);
    model.addEntity(attachUpload);

    // The trip store. Rows carry every key of a record's dictionary form; only the keys rows
    // are looked up by are columns (indexed), the rest travel with the row unchanged. Every
    // table carries the signed-in user's id in "usernames", and every look-up is scoped to it.
    const QString user = QStringLiteral("usernames");
    const QString bill = QStringLiteral("billnumber");
    CoreDataEntity itinerary(unsentPlanEntityName());
    itinerary.addAttributes({bill, QStringLiteral("billrecordid"), user})
        .addIndex({user, bill})
        .addIndex({user, QStringLiteral("billrecordid")});
    model.addEntity(itinerary);

    const QList<std::pair<QString, QString>> nodeTables = {
        {QStringLiteral("Flights"), QStringLiteral("flightinfoList")},
        {QStringLiteral("Train"), QStringLiteral("trainList")},
        {QStringLiteral("Hotels"), QStringLiteral("hotelinfoList")},
        {QStringLiteral("Car"), QStringLiteral("carinfoList")},
        {QStringLiteral("Other"), QStringLiteral("otherList")},
    };
    for (const auto &[table, listKey] : nodeTables) {
        CoreDataEntity node(table);
        node.addAttributes({listKey, bill, QStringLiteral("itemrecordid"), user})
            .addIndex({user, listKey})
            .addIndex({user, QStringLiteral("itemrecordid")});
        if (table == QLatin1String("Flights")) {
            // A booking looks for the user's stored flights of one traveller on one day.
            node.addAttributes({QStringLiteral("idnumber"), QStringLiteral("flightdate")})
                .addIndex({user, QStringLiteral("idnumber"), QStringLiteral("flightdate")});
        }
        model.addEntity(node);
    }

    CoreDataEntity updateItinerary(QStringLiteral("UpdateItinerary"));
    updateItinerary.addAttributes({bill, QStringLiteral("tbegindate"), QStringLiteral("tenddate"), QStringLiteral("memo"), user})
        .addIndex({user, bill});
    model.addEntity(updateItinerary);

    CoreDataEntity itineraryServer(QStringLiteral("ItineraryServer"));
    itineraryServer.addAttributes({bill, QStringLiteral("version"), user}).addIndex({user, bill});
    model.addEntity(itineraryServer);

    CoreDataEntity failedTrip(QStringLiteral("FailedTripData"));
    failedTrip.addAttribute(QStringLiteral("uuid"))
        .addAttribute(QStringLiteral("failedCount"), Type::Integer)
        .addAttribute(user)
        .addIndex({user, QStringLiteral("uuid")});
    model.addEntity(failedTrip);

    model.complete();
    return model;
}

void CoreDataModel::addEntity(const CoreDataEntity &entity)
{
    if (!entity.isValid())
        return;
    m_entities.insert(entity.name(), entity);
}

bool CoreDataModel::complete()
{
    bool consistent = true;
    const QStringList names = m_entities.keys();
    for (const QString &name : names) {
        const CoreDataEntity entity = m_entities.value(name);
        for (const CoreDataEntity::Relationship &relationship : entity.relationships()) {
            if (!relationship.toMany)
                continue;
            auto destination = m_entities.find(relationship.destinationEntity);
            if (destination == m_entities.end()) {
                qWarning("CoreDataModel: %s.%s names no entity", qPrintable(name), qPrintable(relationship.name));
                consistent = false;
                continue;
            }
            const auto inverse = destination->relationship(relationship.inverseName);
            if (!inverse) {
                destination->addRelationship({relationship.inverseName, name, relationship.name, false});
            } else if (inverse->toMany || inverse->destinationEntity != name) {
                qWarning("CoreDataModel: %s.%s has no to-one inverse", qPrintable(name), qPrintable(relationship.name));
                consistent = false;
            }
            // The child keeps the parent's key value under the relationship's name.
            if (!destination->hasAttribute(relationship.name))
                destination->addAttribute(relationship.name);
        }
    }
    for (const CoreDataEntity &entity : std::as_const(m_entities)) {
        for (const CoreDataEntity::Relationship &relationship : entity.relationships()) {
            if (!m_entities.contains(relationship.destinationEntity))
                consistent = false;
            if (!relationship.toMany) {
                const auto inverse = m_entities.value(relationship.destinationEntity).relationship(relationship.inverseName);
                if (!inverse || !inverse->toMany) {
                    qWarning("CoreDataModel: to-one %s.%s has no to-many inverse", qPrintable(entity.name()),
                             qPrintable(relationship.name));
                    consistent = false;
                }
            }
        }
    }
    return consistent;
}
