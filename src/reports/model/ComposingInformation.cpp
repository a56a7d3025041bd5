#include "ComposingInformation.h"

#include "RQNumber.h"
#include "ReportUnit.h"

TVX_REGISTER_RECORD(ComposingInformation)

QList<ComposingInformationSingle> ComposingInformation::build(bool large) const
{
    const QList<ComposingInformationSingle> &entries = list();
    const double sum = total();
    QList<ComposingInformationSingle> result;
    double running = 0;
    auto take = [&](ComposingInformationSingle entry) {
        const double amount = amountOf(entry);
        entry.uiSum = amount;
        const bool bigShare = sum == 0 ? amount > 0 : amount / sum > 0.01;
        if (large ? bigShare : (!bigShare && amount > 0.01))
            result.append(entry);
    };
    for (const ComposingInformationSingle &entry : entries) {
        running += amountOf(entry);
        take(entry);
    }
    if (entries.size() == 5 && sum > running) {
        ComposingInformationSingle rest;
        if (showActual)
            rest.asum = sum - running;
        else
            rest.bsum = sum - running;
        rest.dimaccountname = QStringLiteral("其它");
        rest.dimaccountid = QStringLiteral("0");
        take(rest);
    }
    return result;
}

QString ComposingInformation::uiSum() const
{
    const ReportUnit unit = ReportUnit::forValue(total());
    double shown = 0;
    for (const auto &rows : {uiDataArray(), uiDataArrayAddition()}) {
        for (const ComposingInformationSingle &entry : rows)
            shown += RQNumber::roundingFormatWithFloat(unit.factor * entry.uiSum, 2).toDouble();
    }
    return RQNumber::roundingFormatWithFloat(shown, 2) + unit.name;
}

QStringList ComposingInformation::dimaccountArray() const
{
    QStringList names;
    for (const ComposingInformationSingle &entry : uiDataArray())
        names << entry.dimaccountname;
    return names;
}

QString ComposingInformation::subjectids() const
{
    QStringList ids;
    for (const ComposingInformationSingle &entry : list())
        ids << entry.dimaccountid;
    return ids.join(QLatin1Char(','));
}
