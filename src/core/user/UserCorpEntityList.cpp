#include "UserCorpEntityList.h"

#include <QJsonArray>

TVX_REGISTER_RECORD(UserCorpEntityList)

std::optional<UserCorpEntityList> UserCorpEntityList::dataWithResponseData(const ResponseData &response)
{
    if (!response.rspData.isObject())
        return std::nullopt;
    UserCorpEntityList list;
    const QJsonValue corporations = response.rspData.toObject().value(QStringLiteral("corpInfo"));
    for (const QJsonValue &entry : corporations.toArray()) {
        if (auto corporation = BaseEntity::dataWithJsonDictonary<UserCorpEntity>(entry))
            list.dataList.append(*corporation);
    }
    return list;
}

#include "moc_UserCorpEntityList.cpp"
