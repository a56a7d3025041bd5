#pragma once

#include "DepartmentInfo.h"
#include "RQError.h"
#include "ResponseData.h"

#include <QObject>
#include <QVariantMap>
#include <functional>

// The two department actions: switch the department in use, set the default one.
class DepartmentInfoRequest
{
public:
    using ReplyBlock = std::function<void(bool success, const ResponseData &response, const RQError &error)>;

    // "switchDepatementApp" with the membership's whole record; only the success flag of the
    // answer counts.
    static void requestSwitchDepartment(const DepartmentInfo &department, const QObject *context, ReplyBlock block);
    static QVariantMap switchParameters(const DepartmentInfo &department);
    // "setDefaultDepatementApp" with "id" the department id.
    static void requestSetDefaultDepartment(const DepartmentInfo &department, const QObject *context, ReplyBlock block);
};
