/*
 * Keeps the approval filter's values and turns chooser results into pairs of joined ids and names.
 * Each pair is replaced as a whole, so ids and names stay in step, and a null text means that the
 * criterion is not set.
 */
#include "RQIVFilterEntity.h"

TVX_REGISTER_RECORD(RQIVFilterEntity)

QStringList RQIVFilterEntity::stringWithData(const QList<Option> &options, qint64)
{
    if (options.isEmpty())
        return {};
    QStringList ids;
    QStringList names;
    for (const Option &option : options) {
        // The all-item adds no id or name: with it, A (3) and B (7) chosen, the pair is "3,7" and
        // "A、B".
        if (option.isAll)
            continue;
        ids << (option.ID.isNull() ? QString(QLatin1String("")) : option.ID);
        names << (option.name.isNull() ? QString(QLatin1String("")) : option.name);
    }
    // Present even when only the all-item was chosen: an empty text, never an absent one.
    return {QString(QLatin1String("")) + ids.join(QLatin1Char(',')), QString(QLatin1String("")) + names.join(QStringLiteral("、"))};
}

void RQIVFilterEntity::updateDataWithType(qint64 type, const QList<Option> &options)
{
    const QStringList pair = stringWithData(options, type);
    // No options at all make both texts null, which sets the criterion back to absent. Kinds other
    // than 0 and 3 change nothing below.
    const QString ids = pair.isEmpty() ? QString() : pair.at(0);
    const QString names = pair.isEmpty() ? QString() : pair.at(1);
    if (type == 0) {
        m_deptId = ids;
        m_departmentNames = names;
    } else if (type == 3) {
        m_billId = ids;
        m_billTypeNames = names;
    }
}

void RQIVFilterEntity::updateDataWithFilterEntity(const RQIVFilterEntity &other)
{
    // A field added to the filter has to be copied here too, or clearData() will leave its old
    // value in place.
    startDate = other.startDate;
    endDate = other.endDate;
    name = other.name;
    billNo = other.billNo;
    m_deptId = other.m_deptId;
    m_departmentNames = other.m_departmentNames;
    m_billId = other.m_billId;
    m_billTypeNames = other.m_billTypeNames;
}

void RQIVFilterEntity::clearData()
{
    updateDataWithFilterEntity(RQIVFilterEntity());
}

#include "moc_RQIVFilterEntity.cpp"
