#include "MultipleOptionsEntityList.h"

#include "RQHTTPManager.h"
#include "UserInfo.h"

#include <QSet>

TVX_REGISTER_RECORD(MultipleOptionsEntityList)

QString MultipleOptionsEntityList::urlStringWithType(quint32 type)
{
    switch (type) {
    case 0: return QStringLiteral("queryTaskDeptApp");
    case 1:
    case 2: return QStringLiteral("queryBillAndGroupAction3_0");
    case 3: return QStringLiteral("qryCoditionSelection");
    case 4: return QStringLiteral("queryDataAccessDeptsApp");
    case 5: return QStringLiteral("querySysBillTypeApp");
    case 6: return QStringLiteral("queryApplicantApp");
    case 8: return QStringLiteral("queryBudgetOrgName");
    case 9: return QStringLiteral("queryBudgetDeptName");
    default: return QString();
    }
}

void MultipleOptionsEntityList::requestMultipleOptionsWithType(quint32 type, const MultipleOptionsParameters &parameters,
                                                               const QObject *context, ListBlock block)
{
    const QString action = urlStringWithType(type);
    if (action.isEmpty()) {
        if (block)
            block(false, std::nullopt, RQError());
        return;
    }
    MultipleOptionsParameters body;
    const auto user = UserInfo::userInfo();
    if (type == 1 || type == 2 || type == 3) {
        body.corpId = user ? user->corpid : QString();
        body.accountId = user ? user->ID : QString();
        body.type = type == 2 ? QStringLiteral("DELEGATE") : QStringLiteral("BILLINFO");
    } else if (type == 6) {
        body.deptid = parameters.deptid;
    }
    QVariantMap fields;
    const QJsonObject json = body.jsonDictionary();
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (!it.value().toString().isEmpty())
            fields.insert(it.key(), it.value().toString());
    }
    RQHTTPManager::postURL(action, fields, context, [block](bool success, const ResponseData &response, const RQError &error) {
        if (!block)
            return;
        if (!success) {
            block(false, std::nullopt, error);
            return;
        }
        ResponseData leaves = response;
        leaves.filterLast();
        block(true, BaseEntityList::dataWithResponseData<MultipleOptionsEntityList>(leaves), error);
    });
}

MultipleOptionsEntity MultipleOptionsEntityList::allOptionsEntity()
{
    MultipleOptionsEntity all = MultipleOptionsEntity::dataWithName(QStringLiteral("全部"), QStringLiteral("0"));
    all.isAll = true;
    return all;
}

void MultipleOptionsEntityList::setIsAllOptions(bool all)
{
    m_isAllOptions = all;
    if (!all || dataList.isEmpty())
        return;
    for (const MultipleOptionsEntity &entry : std::as_const(dataList)) {
        if (entry.isAll)
            return;
    }
    dataList.prepend(allOptionsEntity());
}

QList<MultipleOptionsEntity> MultipleOptionsEntityList::selectedArrayWithObj(const QString &ids) const
{
    if (ids.isNull())
        return {};
    const QStringList parts = ids.split(QLatin1Char(','));
    // As many ids as the list has options besides the all entry: everything is chosen (the
    // counts decide, not the ids).
    if (m_isAllOptions && parts.size() == dataList.size() - 1)
        return dataList;
    const QSet<QString> named(parts.cbegin(), parts.cend());
    QList<MultipleOptionsEntity> chosen;
    for (const MultipleOptionsEntity &entry : dataList) {
        if (named.contains(entry.ID))
            chosen.append(entry);
    }
    return chosen;
}

#include "moc_MultipleOptionsEntityList.cpp"
