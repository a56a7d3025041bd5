#include "RQQueryParameter.h"

TVX_REGISTER_RECORD(RQQueryParameter)

QVariantMap RQQueryParameter::form() const
{
    QVariantMap form{{QStringLiteral("pageNum"), QString::number(pageNum)},
                     {QStringLiteral("pageSize"), QString::number(pageSize)}};
    const auto put = [&form](const char *key, const QString &value) {
        if (!value.isEmpty())
            form.insert(QString::fromLatin1(key), value);
    };
    put("status", status);
    put("deptid", deptid);
    put("subjectid", subjectid);
    put("reimburse", reimburse);
    put("timedim", timedim);
    put("year", year);
    put("username", username);
    put("empid", empid);
    put("repayment", repayment);
    put("startTime", startTime);
    put("endTime", endTime);
    put("billStatus", billStatus);
    put("billMemo", billMemo);
    put("reqUserId", reqUserId);
    put("invoice_name", invoice_name);
    put("invoice_num", invoice_num);
    put("invoice_date_begin", invoice_date_begin);
    put("invoice_date_end", invoice_date_end);
    return form;
}

#include "moc_RQQueryParameter.cpp"
