#include "DepartmentInfoRequest.h"

#include "RQHTTPManager.h"

#include <QJsonObject>

namespace {

QString departmentText(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

} // namespace

QVariantMap DepartmentInfoRequest::switchParameters(const DepartmentInfo &department)
{
    // The record as it is kept, merged department id and name included; what the server reads of
    // it is the server's.
    return department.jsonDictionary().toVariantMap();
}

void DepartmentInfoRequest::requestSwitchDepartment(const DepartmentInfo &department, const QObject *context,
                                                    ReplyBlock block)
{
    RQHTTPManager::postURL(QStringLiteral("switchDepatementApp"), switchParameters(department), context,
                           std::move(block));
}

void DepartmentInfoRequest::requestSetDefaultDepartment(const DepartmentInfo &department, const QObject *context,
                                                        ReplyBlock block)
{
    RQHTTPManager::postURL(QStringLiteral("setDefaultDepatementApp"),
                           {{QStringLiteral("id"), departmentText(department.deptidValue())}}, context, std::move(block));
}
