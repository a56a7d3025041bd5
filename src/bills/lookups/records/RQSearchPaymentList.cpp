#include "RQSearchPaymentList.h"

TVX_REGISTER_RECORD(RQSearchPaymentList)

std::optional<RQSearchPayment> RQSearchPaymentList::dataAtIndex(qsizetype index) const
{
    if (index < 0 || index >= dataList.size())
        return std::nullopt;
    return dataList.at(index);
}

QJsonObject RQSearchPaymentList::infoAtIndex(qsizetype index) const
{
    const auto payment = dataAtIndex(index);
    return payment ? payment->detailInfo : QJsonObject();
}

#include "moc_RQSearchPaymentList.cpp"
