#pragma once

#include "BaseEntity.h"

// One module of the home catalogue: its title and icon, whether it may carry the new mark
// and be dragged, its default section and whether it is withdrawn.
class ModuleInformation : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString imageName MEMBER imageName)
    Q_PROPERTY(bool isNew MEMBER isNew)
    Q_PROPERTY(bool canMove MEMBER canMove)
    Q_PROPERTY(qint64 section MEMBER section)
    Q_PROPERTY(bool isDelete MEMBER isDelete)
    Q_PROPERTY(qint64 type MEMBER type)
    TVX_RECORD(ModuleInformation)
public:
    QString name;
    QString imageName;
    bool isNew = false;
    bool canMove = false;
    qint64 section = 0;  // 0 the home page, 1 the other modules
    bool isDelete = false;
    qint64 type = 0;

    // The "全部" entry (type 999).
    static ModuleInformation allModuleInformaton();
};
