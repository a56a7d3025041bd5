#pragma once

#include "BaseEntityList.h"
#include "MyInvoiceEntity.h"
#include "RQError.h"
#include "RQQueryParameter.h"

#include <functional>
#include <optional>

class QObject;

// A page of the invoice pool.
class MyInvoiceEntityList : public EntityList<MyInvoiceEntity>
{
    Q_GADGET
    TVX_RECORD(MyInvoiceEntityList)
public:
    using ListBlock = std::function<void(bool success, const std::optional<MyInvoiceEntityList> &list, const RQError &error)>;

    // Posts "qryInvoiceInfoPage": the page, size and status override the parameter record's.
    static void requestMyInvoiceListAtPageNum(quint64 pageNum, quint64 pageSize, const QString &status,
                                              const std::optional<RQQueryParameter> &parameter,
                                              const QObject *context, ListBlock block);
    // The form that request sends (tests read it).
    static QVariantMap pageParameters(quint64 pageNum, quint64 pageSize, const QString &status,
                                      const std::optional<RQQueryParameter> &parameter);

    // Takes the answer to the request for page pageNum: the first page replaces the rows (the page
    // size asked for stays), a later one is added; the next request asks for the page after.
    void takePage(const MyInvoiceEntityList &list, quint64 pageNum);

    const MyInvoiceEntity *objectAtIndex(qsizetype index) const;
    // Removes the first record with the id; false when none has it.
    bool removeMyInvoiceEntityById(const QString &invoiceId);
};
