/*
 * Prepares and edits the booking state behind a train search form. The start state comes by one of
 * two paths: a ticket to be changed supplies its own cities and day, anything else gets the last
 * stored cities, or the default pair, and tomorrow. After that the two choice methods keep the
 * cities different and report a refusal as text, while the swap and the history chips write both
 * ends without that test. Storing the cities is a separate step that none of the other methods
 * takes.
 */
#include "RQTrainSearchModel.h"

#include "RQUserDefaults.h"

namespace {

RQCityEntity cityOrEmpty(const QString &name)
{
    return RQTrainData::cityEntityWithCityName(name).value_or(RQCityEntity());
}

} // namespace

std::optional<RQTrainSearchModel> RQTrainSearchModel::modelWithTrainData(const std::optional<RQTrainData> &given, const RQDate &deviceNow)
{
    RQTrainSearchModel model;
    model.trainData = given.value_or(RQTrainData::dataWithTrainCreateType(0));
    RQTrainData &data = model.trainData;
    // Create type 2 is a rebook. Without an old ticket it gets the same start as a new search
    // below.
    if (data.createType == 2 && data.oldEntity) {
        const TrainEntity &old = *data.oldEntity;
        data.gdtype = QStringLiteral("0");
        const auto from = RQTrainData::cityEntityWithCityName(old.fromcityname);
        const auto to = RQTrainData::cityEntityWithCityName(old.tocityname);
        data.fromCityEntity = from.value_or(RQCityEntity());
        data.toCityEntity = to.value_or(RQCityEntity());
        data.trainDate = old.beginDate();
        // A ticket whose day has passed starts the search at the device's current day.
        if (data.trainDate.timeIntervalIgnoreTimeSinceDate(deviceNow) < 0)
            data.trainDate = deviceNow;
        // This return comes before the city check: a local ticket with an unknown city is accepted
        // with that end empty, and both ends stay open to change.
        if (old.isLocalData)
            return model;
        if (!from || !to)
            return std::nullopt;
        // The departure city is locked and the destination is open only beyond the 48 hours, so
        // changeCityEnable() is false for these tickets either way.
        model.fromCityEnable = false;
        model.toCityEnable = old.isGreatThan48h();
        return model;
    }
    // value() answers an empty string past the end, so a list with fewer than two names causes no
    // bad read. One known city alone is not used; both must be found.
    const QStringList names = RQUserDefaults::lastTrainCityNames();
    const auto from = RQTrainData::cityEntityWithCityName(names.value(0));
    const auto to = RQTrainData::cityEntityWithCityName(names.value(1));
    if (from && to) {
        data.fromCityEntity = *from;
        data.toCityEntity = *to;
    } else {
        const QList<RQCityEntity> defaults = RQTrainData::defaultCityEntitys();
        // at() does not check its range in release builds, so the default list must hold at least
        // two cities.
        data.fromCityEntity = defaults.at(0);
        data.toCityEntity = defaults.at(1);
    }
    data.trainDate = deviceNow.nextDays(1);
    data.gdtype = QStringLiteral("0");
    return model;
}

std::optional<QString> RQTrainSearchModel::chooseFromCity(const RQCityEntity &city)
{
    // Names are compared, not keys, and a refused choice leaves the state untouched.
    if (city.name == trainData.toCityEntity.name)
        return QStringLiteral("出发城市不能与到达城市相同");
    trainData.fromCityEntity = city;
    return std::nullopt;
}

std::optional<QString> RQTrainSearchModel::chooseToCity(const RQCityEntity &city)
{
    if (city.name == trainData.fromCityEntity.name)
        return QStringLiteral("到达城市不能与出发城市相同");
    trainData.toCityEntity = city;
    return std::nullopt;
}

void RQTrainSearchModel::switchFromCityAndToCity()
{
    std::swap(trainData.fromCityEntity, trainData.toCityEntity);
}

void RQTrainSearchModel::obtainHistoryCityEnity(const RQTrainHistoryCityEntity &entry)
{
    trainData.fromCityEntity = cityOrEmpty(entry.fromcityname);
    trainData.toCityEntity = cityOrEmpty(entry.tocityname);
}

QString RQTrainSearchModel::chipText(const RQTrainHistoryCityEntity &entry, bool narrow)
{
    // arg() with two values fills both places in one pass, so a "%2" inside a city name would not
    // be replaced.
    return (narrow ? QStringLiteral("%1-%2") : QStringLiteral("%1 - %2")).arg(entry.fromcityname, entry.tocityname);
}

std::pair<QString, bool> RQTrainSearchModel::dayWord(const RQDate &day, const RQDate &deviceNow)
{
    const QString text = day.dateString();
    const char16_t *words[] = {u"今天", u"明天", u"后天"};
    for (quint32 i = 0; i < 3; ++i) {
        // Date texts are compared, so the time of day plays no part: i = 0 tests today, i = 1
        // tomorrow.
        if (text == deviceNow.nextDays(i).dateString())
            return {QString::fromUtf16(words[i]), true};
    }
    return {day.weekday(), false};
}

void RQTrainSearchModel::storeLastCities() const
{
    // A null name is stored as an empty string that is not null, so the list holds two real
    // strings in the order modelWithTrainData reads them.
    RQUserDefaults::setLastTrainCityNames({trainData.fromCityEntity.name.isNull() ? QString(QLatin1String("")) : trainData.fromCityEntity.name,
                                           trainData.toCityEntity.name.isNull() ? QString(QLatin1String("")) : trainData.toCityEntity.name});
}
