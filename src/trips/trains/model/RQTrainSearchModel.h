#pragma once

#include "RQTrainData.h"
#include "RQTrainHistoryCityEntity.h"

#include <optional>

// The train search form without its widgets: the state it starts from, which cities may
// change, the city choices and swap, history chips, the day's word and the search hand-over.
class RQTrainSearchModel
{
public:
    RQTrainData trainData;
    bool fromCityEnable = true;
    bool toCityEnable = true;

    // None ("数据有误" to be shown) when a booked ticket names a city the train list lacks.
    static std::optional<RQTrainSearchModel> modelWithTrainData(const std::optional<RQTrainData> &given, const RQDate &deviceNow);
    bool changeCityEnable() const { return fromCityEnable && toCityEnable; }

    // The message that refuses the choice, or none after the city was set.
    std::optional<QString> chooseFromCity(const RQCityEntity &city);
    std::optional<QString> chooseToCity(const RQCityEntity &city);
    void switchFromCityAndToCity();
    // A chip fills both cities by name; a name the train list lacks empties that end.
    void obtainHistoryCityEnity(const RQTrainHistoryCityEntity &entry);
    static QString chipText(const RQTrainHistoryCityEntity &entry, bool narrow);
    // "今天", "明天", "后天" or the weekday; true for the highlighted words.
    static std::pair<QString, bool> dayWord(const RQDate &day, const RQDate &deviceNow);
    // Stores the cities as the last train search.
    void storeLastCities() const;
};
