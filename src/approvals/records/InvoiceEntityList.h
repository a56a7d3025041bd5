#pragma once

#include "BaseEntityList.h"
#include "InvoiceEntity.h"
#include "RQIVFilterEntity.h"
#include "RQQueryMbillParameter.h"
#include "RQScreeningEntity.h"

#include <QVariantMap>
#include <functional>
#include <optional>

// A page of bill rows: the approver's to-do (kind 0) and done (1) lists, my bills (2) and the
// report drill-downs (3 to 8), each kind with its own action.
class InvoiceEntityList : public EntityList<InvoiceEntity>
{
    Q_GADGET
    Q_PROPERTY(QString recordsTotal MEMBER recordsTotal)
    TVX_RECORD(InvoiceEntityList)
public:
    static constexpr quint64 kApprovalPageSize = 15;
    using ListBlock = std::function<void(bool success, const std::optional<InvoiceEntityList> &list, const RQError &error)>;

    // The total the approval list reply reports, as text.
    QString recordsTotal;

    // The row at the index, or none outside the list.
    const InvoiceEntity *objectAtIndex(qsizetype index) const;
    InvoiceEntity *objectAtIndex(qsizetype index);
    // The action of a list kind; empty for a kind without one.
    static QString urlStringWithType(qint64 type);

    // My bills and the report lists: the caller's parameter record (none for my bills) with the
    // page and, when the list was screened, its criteria. A reply after the user signed out hands
    // over no list.
    static void requestInvoiceListAtPageNum(quint64 pageNum, quint64 pageSize, qint64 billType,
                                            const std::optional<RQQueryMbillParameter> &parameter,
                                            const std::optional<RQScreeningEntity> &screeningEntity,
                                            const QObject *context, ListBlock block);
    // The to-do and done lists, 15 a page, with the filter's values that are set.
    static void requestBillApprListWithBillType(qint64 billType, const RQIVFilterEntity &filterEntity, quint64 pageNum,
                                                const QObject *context, ListBlock block);
    // The form of the approval list request (tests read it to check what goes out).
    static QVariantMap approvalListParameters(const RQIVFilterEntity &filterEntity, quint64 pageNum);
};
