#pragma once

#include <QString>
#include <functional>

class BaseViewController;
class SegmentViewController;

// The payee container "收款人信息": bit 1 of the kinds the employee tab "员工", bit 2 the supplier
// tab "供应商", each tab named after its kind's bit.
class RQPayerSegments
{
public:
    using TabMaker = std::function<BaseViewController *(quint32 kind)>;
    static SegmentViewController *segmentWithTypes(quint32 types, const QString &containerName, const QString &tabNamePrefix,
                                                   const TabMaker &makeTab);
};
