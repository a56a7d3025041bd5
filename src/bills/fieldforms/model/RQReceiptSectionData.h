#pragma once

#include <QList>
#include <QString>

// One section of the field-list bill table: its kind, the cell type of each row, its title,
// whether it is open and its header and footer heights.
class RQReceiptSectionData
{
public:
    enum SectionType : quint32 {
        SectionMain = 1,
        SectionBillType = 2,
        SectionDetail = 3,
        SectionOtherArea = 4,
        SectionRequestBill = 5,
        SectionSummary = 6,
        SectionRemarkAmount = 7,
        SectionAttachments = 8,
    };

    quint32 sectionType = 0;
    QList<qint64> cellTypeArray;
    QString headerTitle;
    bool open = true;
    double headerHeight = 0;
    double footerHeight = 0;

    bool isOpen() const { return open; }
    // A section with the defaults of its kind; other areas start closed.
    static RQReceiptSectionData sectionDataWithType(quint32 type);
    // The cell type of a row; a row past the last entry gives the first; 0 without entries.
    qint64 cellTypeWithIndexPath(qsizetype row) const;
};
