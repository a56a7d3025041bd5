#include "RQSeatGradeModel.h"

RQSeatGradeModel::Row RQSeatGradeModel::rowWithTrainSeatInfo(const RQTrainInfo &offer)
{
    Row row;
    row.gradeName = offer.seatname;
    row.price = QString::asprintf("¥ %.2f", double(offer.price));
    const qint64 left = offer.ticketsLeft();
    if (left < 1) {
        row.leftCount = QStringLiteral("无票");
        row.bookable = false;
    } else if (left <= 20) {
        row.leftCount = QStringLiteral("仅剩%1张").arg(left);
        row.bookable = true;
    } else {
        row.leftCount = QStringLiteral("%1张").arg(left);
        row.bookable = true;
    }
    return row;
}

std::optional<QString> RQSeatGradeModel::bookOffer(RQTrainData &data, const RQTrainInfo &offer)
{
    data.setSelectTrainInfo(offer);
    if (data.isRebook() && data.entity) {
        const TrainEntity &old = *data.oldEntity;
        const TrainEntity &fresh = *data.entity;
        if (old.beginDate().dateString() == fresh.beginDate().dateString() && old.trainnumber == fresh.trainnumber
            && old.zwcode == fresh.zwcode)
            return QStringLiteral("无法改签，新车票不能与原车票相同车次相同坐席");
    }
    if (offer.seatType() == 0 && data.entity) {
        if (const auto stood = data.entity->lowestTrainOutWZ()) {
            if (data.selectTrainInfo)
                data.selectTrainInfo->traintype = stood->traintype;
            data.entity->traintype = stood->traintype;
        }
    }
    return std::nullopt;
}

std::pair<QString, QString> RQSeatGradeModel::overlapDays(const TrainEntity &train)
{
    // The arrival is read with its day: the bare "HH:mm" of `endtime` is no date.
    return {train.beginDate().dateString(), train.endDate().dateString()};
}
