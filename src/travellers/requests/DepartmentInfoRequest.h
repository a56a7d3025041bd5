#pragma once

#include "DepartmentInfo.h"
#include "RQError.h"
#include "ResponseData.h"

#include <QObject>
#include <QVariantMap>
#include <functional>

class UserInfo;

// The two department actions: switch the department in use, set the default one.
class DepartmentInfoRequest
{
public:
    using ReplyBlock = std::function<void(bool success, const ResponseData &response, const RQError &error)>;

    // "switchDepatementApp" with what identifies the membership (its id, department and
    // company); the server answers the membership as it knows it.
    static void requestSwitchDepartment(const DepartmentInfo &department, const QObject *context, ReplyBlock block);
    static QVariantMap switchParameters(const DepartmentInfo &department);
    // "setDefaultDepatementApp" with "id" the department id.
    static void requestSetDefaultDepartment(const DepartmentInfo &department, const QObject *context, ReplyBlock block);

    // The department in use after a switch: the chosen membership's company and department,
    // with the post, rank and permissions of the server's answer (none where it sent none).
    static DepartmentInfo switchedDepartment(const DepartmentInfo &chosen, const ResponseData &response);
    // Makes it the user's department in use. Department, post and rank are replaced whole, so
    // what the new department lacks is cleared rather than kept from the old one; the company
    // stays when the answer names none, and the permissions when the server sent none.
    static void applySwitchedDepartment(UserInfo &user, const DepartmentInfo &inUse);
};
