#include "RQQueryMbillParameter.h"

#include "RQScreeningEntity.h"

TVX_REGISTER_RECORD(RQQueryMbillParameter)

namespace {

// Empty criteria are not sent at all.
QString valueOrNull(const QString &text)
{
    return text.isEmpty() ? QString() : text;
}

QString dayOrNull(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

} // namespace

RQQueryMbillParameter RQQueryMbillParameter::listParameter(const std::optional<RQQueryMbillParameter> &parameter,
                                                           quint64 pageNum, quint64 pageSize,
                                                           const std::optional<RQScreeningEntity> &screening)
{
    RQQueryMbillParameter record = parameter.value_or(RQQueryMbillParameter());
    record.pageNum = qint64(pageNum);
    record.pageSize = qint64(pageSize);
    if (screening) {
        record.startTime = dayOrNull(screening->startDate);
        record.endTime = dayOrNull(screening->endDate);
        record.billNo = valueOrNull(screening->keyWord);
        record.billStatus = valueOrNull(screening->stateString());
        record.reqUserId = valueOrNull(screening->result.IDs);
    }
    return record;
}

QVariantMap RQQueryMbillParameter::form() const
{
    QVariantMap form;
    const QJsonObject json = jsonDictionary();
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (it.value().isString() && it.value().toString().isEmpty())
            continue;
        form.insert(it.key(), it.value().toVariant());
    }
    return form;
}

#include "moc_RQQueryMbillParameter.cpp"
