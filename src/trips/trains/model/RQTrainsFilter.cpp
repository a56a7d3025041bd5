/*
 * Builds the groups of a train filter, tracks which one is open and turns the chosen options into
 * one test on trains. buildGroupsWithTrains has to run first; while there is no group, row taps do
 * nothing. A tap goes to the open group, and the choices are later read back by group type.
 * predicate() copies the choices, so a test already handed out does not follow later taps and has
 * to be fetched again.
 */
#include "RQTrainsFilter.h"

#include <QSet>

TVX_REGISTER_RECORD(RQTrainsFilter)

RQTrainsFilterData *RQTrainsFilter::rightFilterData()
{
    if (dataArray.isEmpty())
        return nullptr;
    // An unset or out-of-range row falls back to the first group. The pointer leads into dataArray
    // and is good only until that list changes.
    const qsizetype row = leftIndexPath.value_or(0);
    return row >= 0 && row < dataArray.size() ? &dataArray[row] : &dataArray[0];
}

void RQTrainsFilter::updateSlectedDataWithRow(qsizetype row)
{
    if (RQTrainsFilterData *group = rightFilterData())
        group->updateSlectedDataWithRow(row);
}

void RQTrainsFilter::clearSelectedData()
{
    // Groups, options and the open row stay; an empty choice list means no limit.
    for (RQTrainsFilterData &group : dataArray)
        group.selectedArray.clear();
}

const RQTrainsFilterData *RQTrainsFilter::filterDataWithType(quint32 type) const
{
    for (const RQTrainsFilterData &group : dataArray) {
        if (group.selecteType == type)
            return &group;
    }
    return nullptr;
}

QVariantList RQTrainsFilter::allSelectedCodesAndTypesWithType(quint32 type) const
{
    const RQTrainsFilterData *group = filterDataWithType(type);
    // A missing group answers like one with nothing chosen, so predicate() also works before the
    // groups are built.
    return group ? group->selectedCodesOrTypes() : QVariantList();
}

void RQTrainsFilter::buildGroupsWithTrains(const QList<TrainEntity> &trains)
{
    // Keeping the groups keeps the choices too, but stations of a later train list are not added
    // until dataArray is emptied.
    if (!dataArray.isEmpty())
        return;
    dataArray.append(trainsFilterDataWithType(RQTrainsFilterData::kSeatClass, trains));
    dataArray.append(trainsFilterDataWithType(RQTrainsFilterData::kStation, trains));
}

RQTrainsFilterData RQTrainsFilter::trainsFilterDataWithType(quint32 type, const QList<TrainEntity> &trains)
{
    RQTrainsFilterData group;
    group.selecteType = type;
    group.canMultiSelect = true;
    // It has neither code nor type. isSelectedWithRow takes row 0 for this option, so it must stay
    // first.
    group.rightArray.append(RQFilterRightInfo::rightInfoWithName(QStringLiteral("不限"), std::nullopt, std::nullopt));
    if (type == RQTrainsFilterData::kSeatClass) {
        group.leftContent = QStringLiteral("坐席类别");
        // These numbers are compared with an offer's seatType(), so they must match its values. 0
        // is a real kind here, which works because the option's type is an optional and is not
        // tested against zero.
        const std::pair<const char16_t *, quint32> seats[] = {
            {u"硬座", 1}, {u"硬卧", 7}, {u"无座", 0}, {u"软座", 3}, {u"二等座", 2}, {u"一等座", 4},
            {u"商务座", 5}, {u"特等座", 6}, {u"软卧", 8}, {u"高级软卧", 9},
        };
        for (const auto &[name, kind] : seats)
            group.rightArray.append(RQFilterRightInfo::rightInfoWithName(QString::fromUtf16(name), std::nullopt, kind));
    } else {
        group.leftContent = QStringLiteral("出发车站");
        QSet<QString> seen;
        for (const TrainEntity &train : trains) {
            // Stations are told apart by code, not by name: of several trains with one code, the
            // first gives the option its name. A train lacking either value adds no option.
            if (train.fromstationname.isEmpty() || train.fromcitycode.isEmpty() || seen.contains(train.fromcitycode))
                continue;
            seen.insert(train.fromcitycode);
            group.rightArray.append(RQFilterRightInfo::rightInfoWithName(train.fromstationname, train.fromcitycode, std::nullopt));
        }
    }
    return group;
}

std::optional<RQTrainsFilter::Predicate> RQTrainsFilter::predicate() const
{
    // Seat options carry only a type and station options only a code, so each list converts
    // cleanly to a single kind of value.
    QSet<quint32> kinds;
    for (const QVariant &value : allSelectedCodesAndTypesWithType(RQTrainsFilterData::kSeatClass))
        kinds.insert(value.toUInt());
    QSet<QString> stations;
    for (const QVariant &value : allSelectedCodesAndTypesWithType(RQTrainsFilterData::kStation))
        stations.insert(value.toString());
    if (kinds.isEmpty() && stations.isEmpty())
        return std::nullopt;
    // The sets are captured by value because the test outlives this call.
    return Predicate([kinds, stations](const TrainEntity &train) {
        if (!stations.isEmpty() && !stations.contains(train.fromcitycode))
            return false;
        if (kinds.isEmpty())
            return true;
        // Choices within a group widen and the two groups together narrow: 二等座 and 一等座 with one
        // station keep the trains from there that offer either seat. A train without offers fails
        // once a kind is chosen.
        return std::any_of(train.train.begin(), train.train.end(), [&kinds](const RQTrainInfo &offer) { return kinds.contains(offer.seatType()); });
    });
}

#include "moc_RQTrainsFilter.cpp"
