/*
 * Merges an opener's preset values, the page and the screening criteria into one request record,
 * then turns that record into the posted form.
 */
#include "RQQueryMbillParameter.h"

#include "RQScreeningEntity.h"

#include <QJsonObject>

TVX_REGISTER_RECORD(RQQueryMbillParameter)

namespace {

QString dayOrNull(const QDate &date)
{
    // Null and not empty, because the form treats an empty text as a value.
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

} // namespace

RQQueryMbillParameter RQQueryMbillParameter::listParameter(const std::optional<RQQueryMbillParameter> &parameter,
                                                           quint64 pageNum, quint64 pageSize,
                                                           const std::optional<RQScreeningEntity> &screening)
{
    // Works on a copy, so the opener's record keeps its own page and dates for the next call.
    RQQueryMbillParameter record = parameter.value_or(RQQueryMbillParameter());
    record.pageNum = qint64(pageNum);
    record.pageSize = qint64(pageSize);
    if (screening) {
        // Criteria replace the opener's values even where they are unset: an unchosen start date
        // wipes a preset startTime.
        record.startTime = dayOrNull(screening->startDate);
        record.endTime = dayOrNull(screening->endDate);
        record.billNo = screening->keyWord;
        record.billStatus = screening->stateString();
        record.reqUserId = screening->result.IDs;
    }
    return record;
}

QVariantMap RQQueryMbillParameter::form() const
{
    // The JSON form leaves out the fields that hold no value; an empty text is a value.
    return jsonDictionary().toVariantMap();
}

#include "moc_RQQueryMbillParameter.cpp"
