#pragma once

#include "BaseCopyCodingEntity.h"

// One booking dimension option of the supplementary item form. Its kind follows `datatype` on
// every read: "000" flight (0), "001" train (1), "002" car (2), anything else 3.
class DimensionInformation : public BaseCopyCodingEntity
{
    Q_GADGET
    Q_PROPERTY(QString datakey MEMBER datakey)
    Q_PROPERTY(QString datatype MEMBER datatype)
    Q_PROPERTY(QString name MEMBER name)
    TVX_RECORD(DimensionInformation)
public:
    QString datakey;
    QString datatype;
    QString name;

    qint64 type() const;
    // Kept for symmetry with the record's other fields; the kind always follows `datatype`.
    void setType(qint64) {}
};
