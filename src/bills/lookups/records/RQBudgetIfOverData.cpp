#include "RQBudgetIfOverData.h"

#include "RQLookupText.h"

#include <QJsonObject>

TVX_REGISTER_RECORD(RQBudgetIfOverData)

RQBudgetIfOverData RQBudgetIfOverData::dataWithDataType(qint64 type)
{
    RQBudgetIfOverData data;
    data.dataType = type;
    return data;
}

void RQBudgetIfOverData::setBeginDate(const QString &text)
{
    QString digits;
    for (const QChar c : text) {
        if (c.isDigit())
            digits.append(c);
    }
    const QString shown = RQLookupText::dateText(digits.left(8));
    m_beginDate = shown == QStringLiteral("—") ? QString() : shown;
}

bool RQBudgetIfOverData::verdictOfReply(bool success, const ResponseData &response, const RQError &error, QString *message)
{
    if (!success) {
        *message = error.domain().isEmpty() ? QStringLiteral("未校验") : error.domain();
        return false;
    }
    const QJsonValue type = response.rspData.toObject().value(QLatin1String("type"));
    const QString code = type.toString();
    bool pass = false;
    QString text;
    if (type.isUndefined() || type.isNull() || code == QLatin1String("A") || code == QLatin1String("C")) {
        pass = true;
        text = QStringLiteral("预算归属部门校验成功");
    } else if (code == QLatin1String("B")) {
        pass = true;
        text = QStringLiteral("警告，当前维度组合预算已超过警戒线");
    } else if (code == QLatin1String("D")) {
        text = QStringLiteral("当前预算归属部门预算不足");
    } else if (code == QLatin1String("G")) {
        text = QStringLiteral("当前预算归属部门未配置预算");
    } else {
        text = QStringLiteral("预算归属部门校验错误, 未知校验类型, 请联系管理员");
    }
    // The server's own words, when it sent any, win over the table's.
    if (!error.domain().isEmpty())
        text = error.domain();
    *message = text;
    return pass;
}

void RQBudgetIfOverData::requestDepartmentBudgetWithResponseBlock(CheckBlock block) const
{
    if (block)
        block(true, RQError());
}

#include "moc_RQBudgetIfOverData.cpp"
