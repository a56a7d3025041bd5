/*
 * Fetches the server's country list and prepares it for display. The query turns a successful
 * reply into a list and hands it to the block; the caller then runs the preparation, which fills
 * in the pinyin, initials, group letter and search keywords that grouping and searching read.
 */
#include "RQNationalityEntityList.h"

#include "Hanzi2Pinyin.h"
#include "RQHTTPManager.h"

TVX_REGISTER_RECORD(RQNationalityEntityList)

void RQNationalityEntityList::queryNationalities(const QObject *context, ListBlock block)
{
    RQHTTPManager::postURL(QStringLiteral("getNationalitiesApp"), QVariantMap(), context,
                           [block](bool success, const ResponseData &response, const RQError &error) {
                               if (!block)
                                   return;
                               block(success,
                                     success ? BaseEntityList::dataWithResponseData<RQNationalityEntityList>(response)
                                             : RQNationalityEntityList(),
                                     error);
                           });
}

QString RQNationalityEntityList::hanziToPinyin(const QString &text)
{
    if (text.isEmpty())
        return QString();
    return Hanzi2Pinyin::convert(text, QStringLiteral(" "));
}

QList<RQNationalityEntity> RQNationalityEntityList::integrationNationalityList() const
{
    QList<RQNationalityEntity> prepared;
    // Iterates by value, so the completed copies are returned and the received list stays as it
    // was.
    for (RQNationalityEntity entry : dataList) {
        if (entry.name.isEmpty())
            continue;
        // The server's pinyin wins; otherwise it is built without separators, so 中国 gives
        // "zhongguo".
        if (entry.pinyin.isEmpty())
            entry.pinyin = Hanzi2Pinyin::convert(entry.name, QString());
        if (entry.latter.isEmpty())
            entry.latter = Hanzi2Pinyin::convertToAbbreviation(entry.name);
        // Must follow the pinyin step: "zhongguo" gives "Z", replacing a letter the server sent.
        if (!entry.pinyin.isEmpty())
            entry.firstLetter = entry.pinyin.left(1).toUpper();
        for (const QString &keyword : {entry.name, entry.pinyin, entry.code, entry.latter}) {
            if (!keyword.isEmpty())
                entry.keywords.append(keyword);
        }
        prepared.append(entry);
    }
    return prepared;
}

#include "moc_RQNationalityEntityList.cpp"
