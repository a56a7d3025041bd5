/*
 * Draws one bill's row in the list of kept uploads from a single AttachUploadInformation. The
 * constructor builds the labels and their fixed captions once; setInfo then copies the record,
 * fills the labels from it and lays them out again. countText reads the copied record, so it has
 * nothing to report until setInfo has run.
 */
#include "ReUploadBillsCell.h"

#include "RQAttributedString.h"
#include "RQColor.h"
#include "RQFont.h"

ReUploadBillsCell::ReUploadBillsCell(QWidget *parent)
    : CommonTableViewCell(kReuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyleNone);
    m_nameLabel = makeLabel("reUploadName", 15);
    m_typeLabel = makeLabel("reUploadType", 13);
    m_billNumberPlaceholderLabel = makeLabel("reUploadBillNumberCaption", 13);
    m_billNumberPlaceholderLabel->setText(QStringLiteral("单号:"));
    m_billNumberLabel = makeLabel("reUploadBillNumber", 14);
    m_numberLabel = makeLabel("reUploadCount", 15);
    m_numberLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_timeLabel = makeLabel("reUploadTime", 11);
    m_timeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_memoPlaceholderLabel = makeLabel("reUploadMemoCaption", 13);
    m_memoPlaceholderLabel->setText(QStringLiteral("备注:"));
    m_memoLabel = makeLabel("reUploadMemo", 15);
    setLineStyle(LineStyleNone);
}

QLabel *ReUploadBillsCell::makeLabel(const char *name, double fontSize)
{
    auto *label = new QLabel(this);
    label->setObjectName(QLatin1String(name));
    label->setFont(RQFont::UIFontOfSize(fontSize));
    return label;
}

void ReUploadBillsCell::setInfo(const AttachUploadInformation &info)
{
    m_info = info;
    m_nameLabel->setText(info.userName);
    m_typeLabel->setText(info.billType);
    m_billNumberLabel->setText(info.billnumber);
    m_timeLabel->setText(info.billDate);
    m_memoLabel->setText(info.memo);
    // "附件 n,  失败 " in dark grey at 13, the failure count in red at the label's 15; the two
    // spaces stay two.
    const QString head = QStringLiteral("附件 %1,  失败 ").arg(info.pageCount);
    // The whole text first takes the label's font and red, then the range covering head is
    // overwritten with grey at 13, so just the number behind it stays red. With 5 pages and 3
    // failures, "附件 5,  失败 " is grey and "3" is red.
    RQAttributedString count(head + QString::number(info.failNumber),
                             RQAttributedString::attributes(m_numberLabel->font(), RQColor::redTextColor()));
    count.addAttributes(RQAttributedString::attributes(RQFont::UIFontOfSize(13), QColor(0x33, 0x33, 0x33)), 0, head.size());
    m_numberLabel->setTextFormat(Qt::RichText);
    m_numberLabel->setText(count.toHtml());
    layoutSubviews();
}

QString ReUploadBillsCell::countText() const
{
    // Built from the record, because the label itself holds HTML. The wording has to stay in step
    // with setInfo.
    return QStringLiteral("附件 %1,  失败 %2").arg(m_info.pageCount).arg(m_info.failNumber);
}

QString ReUploadBillsCell::typeNameWithKey(const QString &key)
{
    // A key outside this table, an empty one included, gets the fallback name.
    static const QHash<QString, QString> names = {
        {QStringLiteral("A"), QStringLiteral("出差申请单")}, {QStringLiteral("B"), QStringLiteral("资产申请单")},
        {QStringLiteral("G"), QStringLiteral("出差报销单")}, {QStringLiteral("H"), QStringLiteral("日常报销单")},
        {QStringLiteral("I"), QStringLiteral("采购报销单")}, {QStringLiteral("J"), QStringLiteral("资产申请单")},
        {QStringLiteral("K"), QStringLiteral("资产报销单")},
    };
    return names.value(key, QStringLiteral("未知类型单据"));
}

void ReUploadBillsCell::layoutSubviews()
{
    CommonTableViewCell::layoutSubviews();
    // The memo label is the last one the constructor makes, so while it is null the row is not
    // fully built and there is nothing to place yet.
    if (!m_memoLabel)
        return;
    // Before the cell has a width, 375 stands in. At 375 the bill number spans 52 to 217 and the
    // date 220 to 360, so the two share a line without touching.
    const int w = width() > 0 ? width() : 375;
    m_nameLabel->setGeometry(15, 8, 110, 22);
    m_typeLabel->setGeometry(130, 8, 100, 22);
    m_numberLabel->setGeometry(w - 175, 8, 160, 22);
    m_billNumberPlaceholderLabel->setGeometry(15, 31, 36, 20);
    m_billNumberLabel->setGeometry(52, 31, w - 210, 20);
    m_timeLabel->setGeometry(w - 155, 31, 140, 20);
    m_memoPlaceholderLabel->setGeometry(15, 54, 36, 20);
    m_memoLabel->setGeometry(52, 54, w - 67, 20);
}

#include "moc_ReUploadBillsCell.cpp"
