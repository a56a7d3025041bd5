#include "RQReceiptSectionData.h"

RQReceiptSectionData RQReceiptSectionData::sectionDataWithType(quint32 type)
{
    static const struct { quint32 type; double header; double footer; bool open; } kSectionDefaults[] = {
        {SectionMain, 15, 15, true},         {SectionBillType, 0, 15, true},     {SectionDetail, 44, 15, true},
        {SectionOtherArea, 44, 15, false},   {SectionRequestBill, 0, 15, true},  {SectionSummary, 0, 15, true},
        {SectionRemarkAmount, 0, 0, true},   {SectionAttachments, 15, 0, true},
    };
    RQReceiptSectionData section;
    section.sectionType = type;
    for (const auto &entry : kSectionDefaults) {
        if (entry.type == type) {
            section.headerHeight = entry.header;
            section.footerHeight = entry.footer;
            section.open = entry.open;
        }
    }
    return section;
}

qint64 RQReceiptSectionData::cellTypeWithIndexPath(qsizetype row) const
{
    if (cellTypeArray.isEmpty())
        return 0;
    if (row < 0 || row >= cellTypeArray.size())
        return cellTypeArray.first();
    return cellTypeArray.at(row);
}
