#include "RQBudgetIfOverData.h"

#include "RQDate.h"

#include <QJsonDocument>
#include <QJsonObject>

TVX_REGISTER_RECORD(RQBudgetIfOverData)

RQBudgetIfOverData RQBudgetIfOverData::dataWithDataType(qint64 type)
{
    RQBudgetIfOverData data;
    data.dataType = type;
    return data;
}

RQBudgetIfOverData RQBudgetIfOverData::dataWithTrip(const QString &beginDate, const QVariantMap &formValues, double amount)
{
    RQBudgetIfOverData data = dataWithDataType(1);
    data.setBeginDate(beginDate);
    data.detail = QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(formValues)).toJson(QJsonDocument::Compact));
    data.amount = amount;
    return data;
}

void RQBudgetIfOverData::setBeginDate(const QString &text)
{
    m_beginDate = RQDate::dateWithDoBestRecognizedDateString(text).dateString();
}

bool RQBudgetIfOverData::verdictOfReply(bool success, const ResponseData &response, const RQError &error, QString *message)
{
    if (!success) {
        *message = error.domain();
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

void RQBudgetIfOverData::checkTripDepartmentBudget(const QString &beginDate, const QVariantMap &formValues, double amount,
                                                   CheckBlock block)
{
    dataWithTrip(beginDate, formValues, amount).requestDepartmentBudgetWithResponseBlock(std::move(block));
}

#include "moc_RQBudgetIfOverData.cpp"
