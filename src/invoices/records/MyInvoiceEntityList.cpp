#include "MyInvoiceEntityList.h"

#include "RQHTTPManager.h"

TVX_REGISTER_RECORD(MyInvoiceEntityList)

QVariantMap MyInvoiceEntityList::pageParameters(quint64 pageNum, quint64 pageSize, const QString &status,
                                                const std::optional<RQQueryParameter> &parameter)
{
    RQQueryParameter form = parameter.value_or(RQQueryParameter());
    form.pageNum = qint64(pageNum);
    form.pageSize = qint64(pageSize);
    form.status = status;
    return form.form();
}

void MyInvoiceEntityList::requestMyInvoiceListAtPageNum(quint64 pageNum, quint64 pageSize, const QString &status,
                                                        const std::optional<RQQueryParameter> &parameter,
                                                        const QObject *context, ListBlock block)
{
    const quint64 size = pageSize;
    RQHTTPManager::postURL(QStringLiteral("qryInvoiceInfoPage"), pageParameters(pageNum, size, status, parameter), context,
                           [size, block](bool success, const ResponseData &response, const RQError &error) {
                               if (!block)
                                   return;
                               if (!success) {
                                   block(false, std::nullopt, error);
                                   return;
                               }
                               MyInvoiceEntityList list = BaseEntityList::dataWithResponseData<MyInvoiceEntityList>(response);
                               list.setPageSize(size);
                               block(true, list, error);
                           });
}

void MyInvoiceEntityList::takePage(const MyInvoiceEntityList &list, quint64 pageNum)
{
    if (pageNum > 1) {
        addDataListFromEntityList(list);
    } else {
        const quint64 size = pageSize();
        *this = list;
        setPageSize(size);
    }
    setPageIndex(pageNum + 1);
}

const MyInvoiceEntity *MyInvoiceEntityList::objectAtIndex(qsizetype index) const
{
    return index >= 0 && index < dataList.size() ? &dataList.at(index) : nullptr;
}

bool MyInvoiceEntityList::removeMyInvoiceEntityById(const QString &invoiceId)
{
    for (qsizetype i = 0; i < dataList.size(); ++i) {
        if (dataList.at(i).invoice_id == invoiceId) {
            dataList.removeAt(i);
            return true;
        }
    }
    return false;
}

#include "moc_MyInvoiceEntityList.cpp"
