#include "RQTrainData.h"

#include "RQCityListManager.h"

TVX_REGISTER_RECORD(RQTrainData)

RQTrainData RQTrainData::dataWithTrainCreateType(quint32 type)
{
    RQTrainData data;
    data.createType = type;
    return data;
}

void RQTrainData::setSelectTrainInfo(const RQTrainInfo &info)
{
    selectTrainInfo = info;
    if (entity)
        entity->updateDataWithSelectTrainInfo(info);
}

QString RQTrainData::traindate() const
{
    return trainDate.hasDate() ? trainDate.dateString() : QString(QLatin1String(""));
}

std::optional<RQCityEntity> RQTrainData::cityEntityWithCityName(const QString &name)
{
    return RQCityListManager::share()->trainGroupList().searchCityEntityWithCityName(name);
}

QList<RQCityEntity> RQTrainData::defaultCityEntitys()
{
    auto city = [](const QString &name, const QString &key, const QString &latter, const QString &pinyin) {
        RQCityEntity entity;
        entity.fullname = name;
        entity.name = name;
        entity.key = key;
        entity.latter = latter;
        entity.pinyin = pinyin;
        entity.level = 2;
        entity.isHot = true;
        entity.isChinaOut = false;
        return entity;
    };
    return {city(QStringLiteral("北京"), QStringLiteral("BJP"), QStringLiteral("bj"), QStringLiteral("BEIJING")),
            city(QStringLiteral("上海"), QStringLiteral("SHH"), QStringLiteral("sh"), QStringLiteral("SHANGHAI"))};
}

#include "moc_RQTrainData.cpp"
