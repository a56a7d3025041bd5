#pragma once

#include "RQBillSingleArea.h"

#include <QFont>
#include <QList>
#include <QString>

class RQAttachment;

// Row heights of the field-list bill screen, worked out before any cell exists, from the texts
// measured in the value font at the widths the cells give them.
class RQReceiptCellHeight
{
public:
    static QFont tailLabelFont();
    static double tailLabelWidthWithType(quint32 showType);
    static double cellHeightWithTailText(const QString &text, quint32 showType);
    static double cellHeightWithInfo(const RQColumnInfo &info);
    static double cellHeightWithArea(const RQBillSingleArea &area);
    static double cellHeightWithAmount(const QString &amount, bool tailLabelHidden, bool tailButtonHidden);
    static double otherAttachmentCellHeightWithDataSource(const QList<RQAttachment> &attachments);
    // The action lines and the area name of a row cell.
    static constexpr double kLineHeight = 44;
    static constexpr double kAreaNameHeight = 35;
    static constexpr double kNoteHeight = 20;
};
