#pragma once

#include "BaseEntity.h"
#include "RQDefaultInfo.h"

#include <QList>
#include <QMap>
#include <optional>

// One value of a field's generic lookup.
class RQSearchFieldOther : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString ID MEMBER ID)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(qint64 pId MEMBER pId)
    Q_PROPERTY(bool open MEMBER open)
    Q_PROPERTY(QString deductibleFlag MEMBER deductibleFlag)
    Q_PROPERTY(QString contractFlag MEMBER contractFlag)
    Q_PROPERTY(QList<RQDefaultInfo> defaultValueList MEMBER defaultValueList)
    TVX_RECORD(RQSearchFieldOther)
public:
    QString ID;
    QString name;
    qint64 pId = 0;
    bool open = false;
    QString deductibleFlag;
    QString contractFlag;
    QList<RQDefaultInfo> defaultValueList;

    // Column key to implied value, later entries winning; none for an empty list.
    std::optional<QMap<QString, RQDefaultInfo>> defaultInfo() const;
    static RQSearchFieldOther dataConversionWithDefaultInfo(const RQDefaultInfo &info);
};
