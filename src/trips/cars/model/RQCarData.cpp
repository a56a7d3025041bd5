/*
 * Builds the starting state of a car booking and names the car classes. Create types other than 0
 * and 1 set nothing but the type.
 */
#include "RQCarData.h"

RQCarData RQCarData::dataWithCarCreateType(quint64 type)
{
    RQCarData data;
    data.type = type;
    if (type == 0)
        data.itineraryEntity.isLocalData = true;
    // Type 1 marks only the car node as local; the plan keeps its default flag.
    if (type == 0 || type == 1) {
        data.carEntity.isLocalData = true;
        data.carEntity.cartypeid = QStringLiteral("0");
    }
    return data;
}

QString RQCarData::carTypeName(quint64 carClass)
{
    switch (carClass) {
    case 1:
        return QStringLiteral("经济车型");
    case 2:
        return QStringLiteral("舒适车型");
    case 3:
        return QStringLiteral("豪华车型");
    case 5:
        return QStringLiteral("商务车型");
    default:
        return {};
    }
}
