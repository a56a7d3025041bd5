#include "RQColumnInfo.h"

#include "RQDefaultInfo.h"
#include "RQSearchFieldOther.h"

TVX_REGISTER_RECORD(RQColumnInfo)

QString RQColumnInfo::nameAndIDString() const
{
    if (rightData.ID.isEmpty())
        return rightData.name;
    return rightData.ID + QLatin1Char('@') + rightData.name;
}

void RQColumnInfo::upDateRightDataWithObj(const RQSearchFieldOther &value)
{
    rightData.ID = value.ID;
    rightData.name = value.name;
    rightData.deductible = value.deductibleFlag;
    rightData.contractFlag = value.contractFlag;
}

void RQColumnInfo::upDateRightDataWithObj(const RQDefaultInfo &value)
{
    rightData.ID = value.defaultValue;
    rightData.name = value.defaultValueName;
}

void RQColumnInfo::upDateRightDataWithText(const QString &text, bool isSeparated)
{
    if (dbColumn == QLatin1String("detail_isdeductible")) {
        if (text.contains(QLatin1Char('1'))) {
            rightData.ID = QStringLiteral("1");
            rightData.name = QStringLiteral("可抵扣");
            return;
        }
        if (text.contains(QLatin1Char('0'))) {
            rightData.ID = QStringLiteral("0");
            rightData.name = QStringLiteral("不可抵扣");
            return;
        }
    }
    if (!isSeparated) {
        rightData.ID.clear();
        rightData.name = text;
        return;
    }
    QString plain = text;
    plain.replace(QLatin1String("@#"), QLatin1String("@"));
    const QStringList parts = plain.split(QLatin1Char('@'));
    rightData.name = parts.last();
    rightData.ID = parts.size() >= 2 ? parts.first() : QString();
}

#include "moc_RQColumnInfo.cpp"
