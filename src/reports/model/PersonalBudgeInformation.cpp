#include "PersonalBudgeInformation.h"

#include "RQNumber.h"
#include "ReportUnit.h"

#include <algorithm>

TVX_REGISTER_RECORD(PersonalBudgeInformation)

QList<PersonalBudgeSingleInformation> PersonalBudgeInformation::sortedList() const
{
    QList<PersonalBudgeSingleInformation> entries = type == 0 ? aTopCArray : (type == 1 ? aTopAArray : aTopBArray);
    std::stable_sort(entries.begin(), entries.end(),
                     [](const PersonalBudgeSingleInformation &a, const PersonalBudgeSingleInformation &b) { return a.asum > b.asum; });
    return entries;
}

QList<PersonalBudgeSingleInformation> PersonalBudgeInformation::uiDataArray() const
{
    const QList<PersonalBudgeSingleInformation> entries = sortedList();
    QList<PersonalBudgeSingleInformation> result;
    QStringList shownIds;
    double running = 0;
    double others = 0;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const PersonalBudgeSingleInformation &entry = entries.at(i);
        running += entry.asum;
        if (i <= 4 && running != 0 && entry.asum / running > 0.01) {
            result.append(entry);
            shownIds << entry.dimaccountid;
        } else {
            others += entry.asum;
        }
    }
    if (entries.size() >= 5 || others > 0) {
        PersonalBudgeSingleInformation rest;
        rest.asum = others;
        rest.dimaccountid = shownIds.join(QLatin1Char(','));
        rest.dimaccountname = QStringLiteral("其它");
        if (running != 0 && others / running > 0.01)
            result.append(rest);
    }
    return result;
}

double PersonalBudgeInformation::total() const
{
    double sum = 0;
    for (const PersonalBudgeSingleInformation &entry : sortedList())
        sum += entry.asum;
    return sum;
}

QString PersonalBudgeInformation::uiSum() const
{
    const ReportUnit unit = ReportUnit::forValue(total());
    double shown = 0;
    for (const PersonalBudgeSingleInformation &entry : uiDataArray())
        shown += RQNumber::roundingFormatWithFloat(unit.factor * entry.asum, 2).toDouble();
    return QString::asprintf("%.2f", shown) + unit.name;
}

QStringList PersonalBudgeInformation::dimaccountArray() const
{
    QStringList names;
    for (const PersonalBudgeSingleInformation &entry : uiDataArray())
        names << (entry.dimaccountname.isNull() ? QString(QLatin1String("")) : entry.dimaccountname);
    return names;
}
