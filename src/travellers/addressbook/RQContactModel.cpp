#include "RQContactModel.h"

QString RQContactModel::displayName() const
{
    return name.isEmpty() ? QStringLiteral("无") : name;
}

QString RQContactModel::firstTel() const
{
    return telArray.isEmpty() ? QStringLiteral("无") : telArray.first();
}
