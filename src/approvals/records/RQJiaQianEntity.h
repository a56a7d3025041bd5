#pragma once

#include "BaseEntity.h"
#include "RQHTTPTask.h"

#include <functional>

// The add-signer request of a bill in approval ("endorseBillWorkFlowActionApp"): the bill
// number, where the flow goes after the signer ("0" back to the approver, "1" on to the next
// step), the signer as [{"id": employee id}] and whether to keep the signer as a frequent one.
class RQJiaQianEntity : public BaseEntity
{
    Q_GADGET
    TVX_RECORD(RQJiaQianEntity)
public:
    using ResponseBlock = std::function<void(bool success, const ResponseData &response, const RQError &error)>;

    QString businessKey;
    QString signModel;
    QString assignee;
    QString addCommonuse;

    // The assignee text for one employee id (an empty id stays an empty text).
    static QString assigneeWithEmployeeId(const QString &employeeId);
    // The fields that are set, under their own names.
    QVariantMap requestParameters() const;
    void requestJiaqianResponseBlock(const QObject *context, ResponseBlock block) const;
};
