#include "DepartmentInfoRequest.h"

#include "RQHTTPManager.h"
#include "UserInfo.h"

#include <QJsonObject>

namespace {

QString departmentText(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

} // namespace

QVariantMap DepartmentInfoRequest::switchParameters(const DepartmentInfo &department)
{
    // Only what names the membership travels: the server keeps the post, rank and permissions
    // that go with it, and a copy on the device must not decide them.
    return {{QStringLiteral("id"), departmentText(department.ID)},
            {QStringLiteral("deptid"), departmentText(department.deptidValue())},
            {QStringLiteral("companyid"), departmentText(department.companyid)}};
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

DepartmentInfo DepartmentInfoRequest::switchedDepartment(const DepartmentInfo &chosen, const ResponseData &response)
{
    DepartmentInfo answered;
    if (response.rspData.isObject())
        answered.mapJsonDictionary(response.rspData.toObject());
    DepartmentInfo inUse;
    inUse.ID = chosen.ID;
    inUse.companyid = answered.companyid.isNull() ? chosen.companyid : answered.companyid;
    inUse.companyname = answered.companyname.isNull() ? chosen.companyname : answered.companyname;
    inUse.deptid = chosen.deptidValue();
    inUse.deptname = answered.deptnameValue().isNull() ? chosen.deptnameValue() : answered.deptnameValue();
    inUse.postid = answered.postid.isNull() ? answered.postId : answered.postid;
    inUse.postname = answered.postname.isNull() ? answered.postName : answered.postname;
    inUse.rankid = answered.rankid.isNull() ? answered.rankId : answered.rankid;
    inUse.rankname = answered.rankname.isNull() ? answered.rankName : answered.rankname;
    inUse.permissiondata = answered.permissiondata;
    return inUse;
}

void DepartmentInfoRequest::applySwitchedDepartment(UserInfo &user, const DepartmentInfo &inUse)
{
    if (!inUse.companyid.isEmpty()) {
        user.corpid = inUse.companyid;
        user.corpname = inUse.companyname;
    }
    user.depatementId = inUse.deptidValue();
    user.depatementName = inUse.deptnameValue();
    user.postid = inUse.postid;
    user.rank = inUse.rankid;
    if (!inUse.permissiondata.isEmpty())
        user.permissiondata = inUse.permissiondata;
}
