#pragma once

#include "BaseEntityList.h"
#include "DepartmentInfo.h"
#include "RQError.h"

#include <optional>

class DepartmentInfoList : public EntityList<DepartmentInfo>
{
    Q_GADGET
    TVX_RECORD(DepartmentInfoList)
public:
    // A reply of the older form {"result", "data", "msg"}. With `error` given, a "result" other
    // than "0" stores an error of code -1 with the reply's "msg" and gives no list.
    static std::optional<DepartmentInfoList> dataWithJavaJsonDictonary(const QVariantMap &reply,
                                                                       RQError *error = nullptr);

    // Copies of the departments whose `name` contains the text (case-sensitive), in order.
    DepartmentInfoList filteredArrayUsingString(const QString &text) const;
};
