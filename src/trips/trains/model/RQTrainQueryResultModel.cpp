/*
 * Turns the last train reply into the rows a result list draws. The work goes by index: the
 * toggles and the predicate pick row numbers of the reply, the order sorts those numbers, and only
 * then are trains copied into the display list. The row texts are kept under the same reply
 * numbers, so a new order needs no new formatting. setReply empties the display rows, so rebuild
 * has to follow it before anything can be shown. The static day and choice helpers work on the
 * booking state passed in and touch none of the model's members.
 */
#include "RQTrainQueryResultModel.h"


namespace {

RQDate dayOf(const RQDate &date)
{
    RQDate day = date;
    day.removeTime();
    return day;
}


} // namespace

QList<qsizetype> RQTrainQueryResultModel::keptRows(bool allTicket, bool allType) const
{
    QList<qsizetype> kept;
    if (!entityList)
        return kept;
    const QList<TrainEntity> &trains = entityList->dataList;
    kept.reserve(trains.size());
    // A flag that is true switches its own test off: allTicket false keeps only trains with
    // tickets, allType false only those isGDTrainType accepts. The numbers come out ascending,
    // which is what gives equal times their reply order in sortedRows.
    for (qsizetype i = 0; i < trains.size(); ++i) {
        const TrainEntity &train = trains.at(i);
        if (!allTicket && !train.isHaveTicket())
            continue;
        if (!allType && !train.isGDTrainType())
            continue;
        if (predicate && !(*predicate)(train))
            continue;
        kept.append(i);
    }
    return kept;
}

QList<TrainEntity> RQTrainQueryResultModel::filterWithIsAllTicket(bool allTicket, bool allType) const
{
    QList<TrainEntity> kept;
    // Without a reply keptRows is empty, so the unset entityList is not read in the loop.
    for (qsizetype i : keptRows(allTicket, allType))
        kept.append(entityList->dataList.at(i));
    return kept;
}

std::optional<int> RQTrainQueryResultModel::minutesOfTimeText(const QString &text)
{
    // The time is the text's end: "9:30", "09:30" or "2027-01-10 09:30".
    const QStringView trimmed = QStringView(text).trimmed();
    // A colon at the first or last place leaves one side empty, so ":30" and "9:" are refused, as
    // is a text without a colon, where the index is -1.
    const qsizetype colon = trimmed.lastIndexOf(QLatin1Char(':'));
    if (colon <= 0 || colon == trimmed.size() - 1)
        return std::nullopt;
    // Walks left over digits only, which leaves a date out: in "2027-01-10 09:30" it stops at the
    // blank and the hours are "09".
    qsizetype start = colon;
    while (start > 0 && trimmed.at(start - 1).isDigit())
        --start;
    // One or two digits pass. The digit test also turns away a sign, which toInt would accept, as
    // in "9:+5".
    const QStringView minutesText = trimmed.mid(colon + 1);
    if (minutesText.size() > 2 || !std::all_of(minutesText.begin(), minutesText.end(), [](QChar c) { return c.isDigit(); }))
        return std::nullopt;
    bool hoursOk = false;
    bool minutesOk = false;
    // Without a digit before the colon, as in "x:30", this text is empty and toInt reports a
    // failure.
    const int hours = trimmed.mid(start, colon - start).toInt(&hoursOk);
    const int minutes = minutesText.toInt(&minutesOk);
    // Hours whose minutes no int holds ("2147483647:59") are no time either.
    if (!hoursOk || !minutesOk || minutes >= 60 || hours > (std::numeric_limits<int>::max() - 59) / 60)
        return std::nullopt;
    // Hours may go past 23, so a journey of "27:15" counts as 27 * 60 + 15 = 1635.
    return hours * 60 + minutes;
}

QList<qsizetype> RQTrainQueryResultModel::sortedRows(int index, bool allTicket, bool allType) const
{
    // Times, not texts: "9:30" leaves before "10:05". A text that is no time goes last.
    QList<std::pair<int, qsizetype>> keys;
    for (qsizetype i : keptRows(allTicket, allType)) {
        const TrainEntity &train = entityList->dataList.at(i);
        // An index other than JourneyTime sorts by departure.
        const QString &text = index == JourneyTime ? train.runtime : train.begintime;
        // The largest value the parser returns is 2147483639, so the int maximum stays behind
        // every real time.
        keys.append({minutesOfTimeText(text).value_or(std::numeric_limits<int>::max()), i});
    }
    // Stable, so trains with equal minutes, and those without a time among themselves, keep the
    // order of the reply.
    std::stable_sort(keys.begin(), keys.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<qsizetype> rows;
    rows.reserve(keys.size());
    for (const auto &key : keys)
        rows.append(key.second);
    return rows;
}

QList<TrainEntity> RQTrainQueryResultModel::sortWithIndex(int index, bool allTicket, bool allType) const
{
    QList<TrainEntity> sorted;
    for (qsizetype row : sortedRows(index, allTicket, allType))
        sorted.append(entityList->dataList.at(row));
    return sorted;
}

void RQTrainQueryResultModel::setReply(const std::optional<RQTrainEntityList> &list)
{
    // One text entry is made per train in reply order, so one row number serves both lists.
    entityList = list;
    rowTexts.clear();
    if (entityList) {
        rowTexts.reserve(entityList->dataList.size());
        for (const TrainEntity &train : std::as_const(entityList->dataList))
            rowTexts.append(rowTextsOf(train));
    }
    // These numbers point into the previous reply and must not outlive it.
    displayRows.clear();
    displayList.clear();
}

void RQTrainQueryResultModel::rebuild()
{
    // Both display lists are filled in step, so one position means the same train in each. Call
    // this after changing a toggle, the predicate, the order or the reply; without a reply both
    // end up empty.
    displayRows = entityList ? sortedRows(recommendIndex, isAllTicket, isAllType) : QList<qsizetype>();
    displayList.clear();
    displayList.reserve(displayRows.size());
    for (qsizetype row : std::as_const(displayRows))
        displayList.append(entityList->dataList.at(row));
}

RQTrainQueryResultModel::RowTexts RQTrainQueryResultModel::displayTextsAt(qsizetype row) const
{
    if (row < 0 || row >= displayList.size())
        return RowTexts();
    // Texts made for this reply, else (a list set without setReply) made now.
    const qsizetype replyRow = row < displayRows.size() ? displayRows.at(row) : -1;
    if (replyRow >= 0 && replyRow < rowTexts.size() && entityList && rowTexts.size() == entityList->dataList.size())
        return rowTexts.at(replyRow);
    return rowTextsOf(displayList.at(row));
}

RQTrainQueryResultModel::RowTexts RQTrainQueryResultModel::rowTextsOf(const TrainEntity &train)
{
    // The values are matched to the fields of RowTexts by position, so both orders must change
    // together.
    return {train.beginDate().timeString(), train.endDate().timeString(), train.runtimeFormat(), priceText(train), leftCountText(train)};
}

QString RQTrainQueryResultModel::orderTitle(int index)
{
    return index == JourneyTime ? QStringLiteral("耗时 短->长") : QStringLiteral("出发 早->晚");
}

QString RQTrainQueryResultModel::toggleOrder()
{
    // A value other than DepartureTime goes back to DepartureTime. The rows are rebuilt before the
    // title is returned, so the two agree.
    recommendIndex = recommendIndex == DepartureTime ? JourneyTime : DepartureTime;
    rebuild();
    return orderTitle(recommendIndex);
}

QString RQTrainQueryResultModel::priceText(const TrainEntity &train)
{
    const auto lowest = train.lowestTrainInfo();
    // The cast makes sure that %f gets a double, since a variadic call would not turn an integer
    // into one. A train without a lowest offer reads ￥0.00.
    return QString::asprintf("￥%.2f", lowest ? double(lowest->price) : 0.0);
}

QString RQTrainQueryResultModel::leftCountText(const TrainEntity &train)
{
    const auto lowest = train.lowestTrainInfo();
    const QString seat = lowest ? lowest->seatname : QString();
    const qint64 left = lowest ? lowest->ticketsLeft() : 0;
    // Five seats left in 二等座 read "二等座5张". A count below 1 reads "二等座无票", and with no offer at all
    // the seat name is blank.
    if (left >= 1)
        return QStringLiteral("%1%2张").arg(seat).arg(left);
    return QStringLiteral("%1无票").arg(seat);
}

std::optional<QString> RQTrainQueryResultModel::stepToPreviousDay(RQTrainData &data, const RQDate &serverNow)
{
    // The new day is tested before it is stored, so a refused step leaves the state as it was. An
    // interval of 0, the server's own day, is still allowed.
    const RQDate day = data.trainDate.previousDays(1);
    if (day.timeIntervalIgnoreTimeSinceDate(serverNow) < 0)
        return QStringLiteral("查询日期不能小于当前时间");
    data.trainDate = day;
    return std::nullopt;
}

std::optional<QString> RQTrainQueryResultModel::stepToNextDay(RQTrainData &data, const RQDate &serverNow)
{
    const RQDate day = data.trainDate.nextDays(1);
    // Only a rebook within the 48 hours has an upper limit here. oldEntity is read without a test
    // of its own, so a rebook state must carry the old ticket.
    if (data.isRebook() && !data.oldEntity->isGreatThan48h()
        && day.timeIntervalIgnoreTimeSinceDate(data.oldEntity->beginDate()) > 0)
        return QStringLiteral("改签日期不能晚于票面日期当日24:00");
    Q_UNUSED(serverNow)
    data.trainDate = day;
    return std::nullopt;
}

std::pair<RQDate, RQDate> RQTrainQueryResultModel::calendarRange(const RQTrainData &data, const RQDate &serverNow, const RQDate &deviceNow)
{
    if (data.isRebook()) {
        const RQDate today = dayOf(serverNow);
        // 29 days after today makes 30 days when both ends are counted.
        if (data.oldEntity->isGreatThan48h())
            return {today, today.nextDays(29)};
        return {today, dayOf(data.oldEntity->beginDate())};
    }
    // Unlike the server's today above, deviceNow is passed on with the time it carries.
    return {deviceNow, deviceNow.nextDays(365)};
}

void RQTrainQueryResultModel::chooseTrain(RQTrainData &data, TrainEntity train)
{
    // The train came in by value, so these changes do not reach the caller's copy.
    train.fromcityname = data.fromCityEntity.name;
    train.tocityname = data.toCityEntity.name;
    // A city without a key leaves the code that the train already has.
    if (!data.fromCityEntity.key.isEmpty())
        train.fromcitycode = data.fromCityEntity.key;
    if (!data.toCityEntity.key.isEmpty())
        train.tocitycode = data.toCityEntity.key;
    // RQTrainSearchModel reads this mark from an old ticket: a local one leaves both of its cities
    // open to change.
    train.isLocalData = !data.isRebook();
    data.entity = train;
}
