#pragma once

#include "BaseEntity.h"

#include <QJsonObject>

// The value of one column of a template bill: the text shown (for typed columns also the value
// itself), the code or id of a picked entry, and the picked or received record kept whole.
class RQRightEntity : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(QString value MEMBER value)
    Q_PROPERTY(bool isdeduction MEMBER isdeduction)
    Q_PROPERTY(QJsonObject data MEMBER data)
    TVX_RECORD(RQRightEntity)
public:
    QString label;
    QString value;
    bool isdeduction = false;
    QJsonObject data;

    // A value from a picked or received record: its keys are matched without regard to case
    // ("LABEL" fills label); plain numbers become their text.
    static RQRightEntity fromDictionary(const QJsonObject &dictionary);
};
