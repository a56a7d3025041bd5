#include "RQReceiptCellHeight.h"

#include "RQAttachment.h"
#include "RQFont.h"
#include "RQScreen.h"
#include "RQStringSize.h"

#include <limits>

namespace {

double screenWidth()
{
    return RQScreen::mainScreenBounds().width();
}

} // namespace

QFont RQReceiptCellHeight::tailLabelFont()
{
    return RQFont::UIFontOfSize(15);
}

double RQReceiptCellHeight::tailLabelWidthWithType(quint32 showType)
{
    switch (showType) {
    case RQColumnInfo::ShowTypeText:
    case RQColumnInfo::ShowTypeAmount:
        return std::numeric_limits<double>::max();
    case RQColumnInfo::ShowTypeSelected:
    case RQColumnInfo::ShowTypeDate:
        return screenWidth() - 90 - 100;
    default:
        return screenWidth() - 90 - 60;
    }
}

double RQReceiptCellHeight::cellHeightWithTailText(const QString &text, quint32 showType)
{
    switch (showType) {
    case RQColumnInfo::ShowTypeSelected:
    case RQColumnInfo::ShowTypeDate:
    case RQColumnInfo::ShowTypeReadOnly: {
        const double height = text.isEmpty()
            ? 25
            : RQStringSize::heightWithFont(text, tailLabelFont(), tailLabelWidthWithType(showType)) + 25;
        return qMax(44.0, height);
    }
    case RQColumnInfo::ShowTypeText:
    case RQColumnInfo::ShowTypeAmount:
        return 44;
    case RQColumnInfo::ShowTypeLongText:
        return 88;
    default:
        return 0;
    }
}

double RQReceiptCellHeight::cellHeightWithInfo(const RQColumnInfo &info)
{
    if (info.hidden || (!info.isShowEqual000() && !info.isLocal))
        return 0;
    const double label = info.fieldName.isEmpty() ? 0 : RQStringSize::heightWithFont(info.fieldName, tailLabelFont(), 90) + 25;
    const double value = cellHeightWithTailText(info.rightData.name, info.billShowType);
    return qMax(44.0, qMax(label, value));
}

double RQReceiptCellHeight::cellHeightWithArea(const RQBillSingleArea &area)
{
    double height = 0;
    if (!area.canAddArea && area.canDeleteArea)
        height += 15;
    if (area.isShowAreaName())
        height += kAreaNameHeight;
    for (const RQColumnInfoRef &field : area.areaArray()) {
        const double line = cellHeightWithInfo(*field);
        height += line;
        if (line > 0 && !area.amountAvailableWithInfo(*field).isEmpty())
            height += kNoteHeight;
    }
    if (area.isEditEqual000())
        height += kLineHeight;
    if (area.isShowDetailButton())
        height += kLineHeight;
    if (area.isShowCertifcation())
        height += kLineHeight;
    return height;
}

double RQReceiptCellHeight::cellHeightWithAmount(const QString &amount, bool tailLabelHidden, bool tailButtonHidden)
{
    double width = screenWidth() - 120;
    if (!tailLabelHidden)
        width -= 60;
    if (!tailButtonHidden)
        width -= 80;
    return RQStringSize::heightWithFont(amount, tailLabelFont(), width) > 20 ? 70 : 50;
}

double RQReceiptCellHeight::otherAttachmentCellHeightWithDataSource(const QList<RQAttachment> &attachments)
{
    const qsizetype count = attachments.size();
    return count <= 5 ? 30 + 44 * double(count) : 294;
}
