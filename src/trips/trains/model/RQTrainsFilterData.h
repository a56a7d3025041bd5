#pragma once

#include "RQFilterRightInfo.h"

#include <QList>
#include <QVariantList>

// One group of the train filter (1 seat class, 3 departure station) with its options, "不限"
// first, and the options chosen, in the order they were chosen.
class RQTrainsFilterData : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(quint32 selecteType MEMBER selecteType)
    Q_PROPERTY(bool canMultiSelect MEMBER canMultiSelect)
    Q_PROPERTY(QString leftContent MEMBER leftContent)
    TVX_RECORD(RQTrainsFilterData)
public:
    static constexpr quint32 kSeatClass = 1;
    static constexpr quint32 kStation = 3;

    quint32 selecteType = 0;
    bool canMultiSelect = false;
    QList<RQFilterRightInfo> rightArray;
    QString leftContent;
    QList<RQFilterRightInfo> selectedArray;

    // For each chosen option in order: its code, then its seat kind, where it has them.
    QVariantList selectedCodesOrTypes() const;
    bool isSelectedWithRow(qsizetype row) const;
    void updateSlectedDataWithRow(qsizetype row);
};
