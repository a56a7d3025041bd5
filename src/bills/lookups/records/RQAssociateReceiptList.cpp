#include "RQAssociateReceiptList.h"

TVX_REGISTER_RECORD(RQAssociateReceiptList)

std::optional<RQAssociateReceipt> RQAssociateReceiptList::dataAtIndex(qsizetype index) const
{
    if (index < 0 || index >= dataList.size())
        return std::nullopt;
    return dataList.at(index);
}

std::optional<RQDetailInfo> RQAssociateReceiptList::infoAtIndexPath(qsizetype section, qsizetype row) const
{
    if (section < 0 || section >= dataList.size())
        return std::nullopt;
    const QList<RQDetailInfo> &lines = dataList.at(section).detailInfo;
    if (row < 0 || row >= lines.size())
        return std::nullopt;
    return lines.at(row);
}

QJsonObject RQAssociateReceiptList::refInfoAtIndexPath(qsizetype section, qsizetype row) const
{
    const std::optional<RQDetailInfo> info = infoAtIndexPath(section, row);
    return info ? info->refDetailInfo : QJsonObject();
}

#include "moc_RQAssociateReceiptList.cpp"
