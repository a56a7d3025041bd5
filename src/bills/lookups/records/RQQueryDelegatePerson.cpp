/*
 * Loads the persons a user may act for and builds the same kind of record for the signed-in user.
 * The paged request is the base: the existence check is that request with a page of one person.
 * Replies pass a check against the session owner before they are parsed. The remaining methods
 * work on the loaded departments and bill types and send nothing.
 */
#include "RQQueryDelegatePerson.h"

#include "ApprovalSession.h"
#include "RQHTTPManager.h"
#include "RQQueryDelegatePersonList.h"
#include "UserInfo.h"

TVX_REGISTER_RECORD(RQQueryDelegatePerson)

std::optional<DepartmentInfo> RQQueryDelegatePerson::defaultDepatmentOfDelegatePerson() const
{
    for (const DepartmentInfo &department : deptList) {
        if (department.isDefault == QLatin1String("Y"))
            return department;
    }
    // Must come before first(), which needs a list that is not empty.
    if (deptList.isEmpty())
        return std::nullopt;
    return deptList.first();
}

bool RQQueryDelegatePerson::isLoginPerson() const
{
    const auto user = UserInfo::userInfo();
    // The employee id must not be empty, or a person without an ID would match a user without one.
    return user && !user->employeeId.isEmpty() && ID == user->employeeId;
}

QStringList RQQueryDelegatePerson::allBillTypeName() const
{
    QStringList names;
    // Goes through billname() so that a type without a "name" still shows its stored name.
    for (const RQQueryBillTypeInfo &type : billType)
        names << type.billname();
    return names;
}

void RQQueryDelegatePerson::updateDefaultDepartmentInfo()
{
    // With no departments the deptId and deptName already held stay as they are.
    if (const std::optional<DepartmentInfo> department = defaultDepatmentOfDelegatePerson()) {
        deptId = department->deptidValue();
        deptName = department->deptnameValue();
    }
}

RQQueryDelegatePerson RQQueryDelegatePerson::defaultDelegatePersonData()
{
    RQQueryDelegatePerson person;
    // With nobody signed in the record is returned blank, so callers can't count on an ID.
    if (const auto user = UserInfo::userInfo()) {
        person.ID = user->employeeId;
        person.name = user->name;
        person.deptId = user->depatementId;
        person.deptName = user->depatementName;
        person.deptList = user->userDepatement;
        person.bankInfo = user->bankInfo;
    }
    return person;
}

void RQQueryDelegatePerson::requestQueryDelegateWithPageNum(qint64 pageNum, qint64 pageSize, quint64 queryType,
                                                            const QObject *context, ListBlock block)
{
    // Taken before the request goes out, so that the reply is checked against the owner who asked
    // and not the one present when it arrives.
    const QString owner = ApprovalSession::owner();
    // A page number below 1 asks for page 1; the page size goes out as given.
    RQHTTPManager::postURL(QStringLiteral("queryDelegatePersonApp"),
                           {{QStringLiteral("pageNum"), QString::number(std::max<qint64>(1, pageNum))},
                            {QStringLiteral("queryType"), QString::number(queryType)},
                            {QStringLiteral("pageSize"), QString::number(pageSize)}},
                           context, [owner, block](bool success, const ResponseData &response, const RQError &error) {
                               if (!block)
                                   return;
                               if (const auto refusal = ApprovalSession::replyRefusal(owner, success, error)) {
                                   block(false, std::nullopt, *refusal);
                                   return;
                               }
                               const auto list = BaseEntityList::dataWithResponseData<RQQueryDelegatePersonList>(response);
                               // An empty page reports false but still hands its list, whereas a
                               // refused reply hands none.
                               block(!list.dataList.isEmpty(), list, error);
                           });
}

void RQQueryDelegatePerson::requestCheckExistDelegeteWithQueryType(quint64 queryType, const QObject *context,
                                                                   std::function<void(bool, const RQError &)> block)
{
    // One person is enough, since success already means that the page is not empty.
    requestQueryDelegateWithPageNum(1, 1, queryType, context,
                                    [block](bool success, const auto &, const RQError &error) {
                                        if (block)
                                            block(success, error);
                                    });
}

#include "moc_RQQueryDelegatePerson.cpp"
