#pragma once

#include "RQTrainsFilterData.h"
#include "TrainEntity.h"

#include <functional>
#include <optional>

// The whole state of the train filter: its groups and the group shown; and the test on trains
// that its choices make.
class RQTrainsFilter : public BaseEntity
{
    Q_GADGET
    TVX_RECORD(RQTrainsFilter)
public:
    using Predicate = std::function<bool(const TrainEntity &)>;

    QList<RQTrainsFilterData> dataArray;
    std::optional<qsizetype> leftIndexPath;

    RQTrainsFilterData *rightFilterData();
    void updateSlectedDataWithRow(qsizetype row);
    void clearSelectedData();
    const RQTrainsFilterData *filterDataWithType(quint32 type) const;
    QVariantList allSelectedCodesAndTypesWithType(quint32 type) const;

    // The two groups for these trains, when there are none yet; a later call keeps them.
    void buildGroupsWithTrains(const QList<TrainEntity> &trains);
    static RQTrainsFilterData trainsFilterDataWithType(quint32 type, const QList<TrainEntity> &trains);

    // None when nothing is chosen. A train passes when its departure station is chosen (or no
    // station is) and at least one of its offers is of a chosen seat kind (or no kind is).
    std::optional<Predicate> predicate() const;
};
