#pragma once

#include "DimensionInformation.h"

#include <QJsonValue>
#include <QList>

// The booking dimension options of a reply, by kind, each in the reply's order; options of no
// booking kind are dropped.
class DimensionGroup
{
public:
    QList<DimensionInformation> flightArray;
    QList<DimensionInformation> trainArray;
    QList<DimensionInformation> carArray;

    static DimensionGroup dimensionGroupWithData(const QJsonValue &data);
};
