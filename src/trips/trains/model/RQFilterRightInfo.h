#pragma once

#include "BaseEntity.h"

#include <optional>

// One option of the train filter: a seat kind, a departure station's code, or neither ("不限").
class RQFilterRightInfo : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name)
    TVX_RECORD(RQFilterRightInfo)
public:
    QString name;
    std::optional<quint32> type;
    std::optional<QString> code;

    static RQFilterRightInfo rightInfoWithName(const QString &name, const std::optional<QString> &code, const std::optional<quint32> &type);
    bool isUnlimited() const { return !type && !code; }
    bool sameOption(const RQFilterRightInfo &other) const { return name == other.name && type == other.type && code == other.code; }
};
