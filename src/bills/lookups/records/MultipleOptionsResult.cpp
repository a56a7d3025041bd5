#include "MultipleOptionsResult.h"

#include <QJsonArray>
#include <QJsonDocument>

TVX_REGISTER_RECORD(MultipleOptionsResult)

void MultipleOptionsResult::updateDataWithSelectedArr(const QList<MultipleOptionsEntity> &selected)
{
    QStringList ids, shown, types;
    for (const MultipleOptionsEntity &option : selected) {
        if (option.isAll)
            continue;
        ids.append(option.ID);
        shown.append(option.name);
        types.append(option.billType);
    }
    IDs = ids.join(QLatin1Char(','));
    names = shown.join(QStringLiteral("、"));
    billTypes = types.join(QLatin1Char(','));
}

QString MultipleOptionsResult::jsonArray_IDsString() const
{
    const QJsonArray ids = IDs.isEmpty() ? QJsonArray() : QJsonArray::fromStringList(IDs.split(QLatin1Char(',')));
    return QString::fromUtf8(QJsonDocument(ids).toJson(QJsonDocument::Compact));
}

#include "moc_MultipleOptionsResult.cpp"
