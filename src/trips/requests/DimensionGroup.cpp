#include "DimensionGroup.h"

#include <QJsonArray>
#include <QJsonObject>

DimensionGroup DimensionGroup::dimensionGroupWithData(const QJsonValue &data)
{
    DimensionGroup group;
    for (const QJsonValue &element : data.toArray()) {
        if (!element.isObject())
            continue;
        DimensionInformation option;
        option.mapJsonDictionary(element.toObject());
        switch (option.type()) {
        case 0: group.flightArray.append(option); break;
        case 1: group.trainArray.append(option); break;
        case 2: group.carArray.append(option); break;
        default: break;
        }
    }
    return group;
}
