#include "RQInvoiceVettingCell.h"

#include "RQBaseButton.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQInvoiceVettingCellDelegate.h"
#include "RQInvoiceVettingView.h"
#include "RQDateText.h"
#include "RQRowLabel.h"
#include "RQScreen.h"

#include <QFontMetrics>
#include <QLabel>

namespace {
constexpr int kVettingLeft = 50;
} // namespace

RQInvoiceVettingCell::RQInvoiceVettingCell(QWidget *parent) : BaseTableViewCell(parent)
{
    setSelectionStyle(SelectionStyleNone);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    m_nameLabel = RQRowLabel::make(this, QStringLiteral("vettingNameLabel"), RQFont::UIFontOfSize(15),
                                   RQColor::importantBlackColor());
    m_billTypeLabel = RQRowLabel::make(this, QStringLiteral("vettingBillTypeLabel"), RQFont::UIFontOfSize(11),
                                       Qt::white);
    m_billTypeLabel->setAlignment(Qt::AlignCenter);
    m_dateLabel = RQRowLabel::make(this, QStringLiteral("vettingDateLabel"), RQFont::UIFontOfSize(12),
                                   RQColor::ordinaryMiddlingColor());
    m_dateLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_noteLabel = RQRowLabel::make(this, QStringLiteral("vettingNoteLabel"), RQFont::UIFontOfSize(13),
                                   RQColor::ordinaryDeepColor());
    m_noteLabel->setWordWrap(true);
    m_billNoLabel = RQRowLabel::make(this, QStringLiteral("vettingBillNoLabel"), RQFont::UIFontOfSize(12),
                                     RQColor::ordinaryMiddlingColor());
    m_layoutLabel = RQRowLabel::make(this, QStringLiteral("vettingDelegationLabel"), RQFont::UIFontOfSize(12),
                                     RQColor::ordinaryMiddlingColor());
    m_layoutLabel->setTextFormat(Qt::RichText);
    m_rightImageView = RQRowLabel::make(this, QStringLiteral("vettingAttachmentMark"), RQFont::UIFontOfSize(12),
                                        RQColor::ordinaryMiddlingColor());
    m_rightImageView->setText(QStringLiteral("附"));
    m_rightImageView->setAlignment(Qt::AlignCenter);
    m_rightImageView->setStyleSheet(QStringLiteral("border:1px solid #999999; border-radius:3px; color:#999999;"));
    m_detailBgView = new QWidget(this);
    m_detailBgView->setObjectName(QStringLiteral("vettingDetailBgView"));
    m_detailBgView->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_selectedButton = new RQBaseButton(this);
    m_selectedButton->setObjectName(QStringLiteral("vettingSelectedButton"));
    m_selectedButton->setTitle(QStringLiteral("○"));
    m_selectedButton->setTitle(QStringLiteral("●"), RQBaseButton::Selected);
    m_selectedButton->setTitleColor(RQColor::ordinaryMiddlingColor());
    m_selectedButton->setTitleColor(RQColor::blueFillColor(), RQBaseButton::Selected);
    m_selectedButton->setTitleColor(RQColor::weakMiddlingColor(), RQBaseButton::Disabled);
    m_selectedButton->setTitleFont(RQFont::UIFontOfSize(20));
    connect(m_selectedButton, &QAbstractButton::clicked, this, [this] {
        if (m_delegate)
            m_delegate->cellDidPressSelectedButton(this, m_selectedButton);
    });
    m_showAllButton = new RQBaseButton(this);
    m_showAllButton->setObjectName(QStringLiteral("vettingShowAllButton"));
    m_showAllButton->setTitle(QStringLiteral("展开"));
    m_showAllButton->setTitle(QStringLiteral("收起"), RQBaseButton::Selected);
    m_showAllButton->hide();
    connect(m_showAllButton, &QAbstractButton::clicked, this, [this] {
        if (m_delegate)
            m_delegate->cellDidPressShowAllButton(this, m_showAllButton);
    });
}

QStringList RQInvoiceVettingCell::billTypeTag(const QString &billType)
{
    bool ok = false;
    const int type = billType.toInt(&ok);
    switch (ok ? type : -1) {
    case 1:
    case 9:
        return {QStringLiteral("申请"), QStringLiteral("F096B4")};
    case 2:
        return {QStringLiteral("预支"), QStringLiteral("7393F3")};
    case 3:
    case 10:
        return {QStringLiteral("报销"), QStringLiteral("FEB901")};
    case 4:
        return {QStringLiteral("借款"), QStringLiteral("FF8180")};
    case 5:
        return {QStringLiteral("还款"), QStringLiteral("59CB80")};
    case 6:
    case 12:
        return {type == 6 ? QStringLiteral("调整") : QStringLiteral("结算"), QStringLiteral("D37BE4")};
    case 13:
        return {QStringLiteral("请示"), QStringLiteral("27AAFF")};
    default:
        return {QString(), QString()};
    }
}

void RQInvoiceVettingCell::setDataSource(InvoiceEntity *entry)
{
    m_dataSource = entry;
    if (!entry)
        return;
    m_nameLabel->setText(entry->reqUser.isEmpty() ? entry->name : entry->reqUser);
    const QStringList tag = billTypeTag(entry->billType);
    m_billTypeLabel->setText(tag.at(0));
    m_billTypeLabel->setVisible(!tag.at(0).isEmpty());
    if (!tag.at(1).isEmpty())
        m_billTypeLabel->setStyleSheet(QStringLiteral("background:#%1; color:white; border-radius:8px;").arg(tag.at(1)));

    // The row shows one amount line: the first detail line's subject with the bill's amount.
    if (entry->detail.isEmpty())
        entry->detail.append(InvoiceDetailEntity());
    InvoiceDetailEntity first = entry->detail.first();
    first.originalCurrencySum = entry->amount();
    entry->detail = {first};
    delete m_detailView;
    const QColor amountColor = entry->showOverBudgetFlag() ? RQColor::redTextColor() : RQColor::goldenColor();
    m_detailView = RQInvoiceVettingView::viewWithInvoiceDetailEntityList(entry->detail, width() - kVettingLeft - 15,
                                                                         entry->showAllDetail, amountColor);
    if (m_detailView)
        m_detailView->setParent(m_detailBgView);
    m_showAllButton->setSelected(entry->showAllDetail);
    m_showAllButton->setVisible(entry->detail.size() >= 2);
    m_rightImageView->setVisible(entry->attachmentCount != 0);
    m_billNoLabel->setText(entry->billNo);

    QString memo = entry->memo;
    while (memo.endsWith(QLatin1Char('\n')) || memo.endsWith(QLatin1Char('\r')))
        memo.chop(1);
    m_noteLabel->setText(memo.isEmpty() ? QStringLiteral("无备注") : memo);
    const QFontMetrics metrics(m_noteLabel->font());
    // Measured for the screen's width less 90, plus 20.
    const int noteWidth = std::max(60, int(RQScreen::mainScreenBounds().width()) - 90);
    m_noteHeight = metrics.boundingRect(QRect(0, 0, noteWidth, 100000), Qt::TextWordWrap, m_noteLabel->text()).height() + 20;

    const QStringList delegation = entry->arrWithInvoiceType(0);
    m_layoutLabel->setVisible(!delegation.isEmpty());
    if (!delegation.isEmpty()) {
        m_layoutLabel->setText(QStringLiteral("<span style=\"border:1px solid #6482ED; color:#6482ED\">&nbsp;%1&nbsp;</span>&nbsp;%2")
                                   .arg(delegation.at(0).toHtmlEscaped(), delegation.at(1).toHtmlEscaped()));
    }
    const int detailHeight = m_detailView ? m_detailView->height() : 0;
    m_height = 10 + 24 + detailHeight + 5 + m_noteHeight + 20 + (delegation.isEmpty() ? 0 : 22) + 10;
    layoutSubviews();
}

void RQInvoiceVettingCell::setInvoiceType(qint64 type)
{
    if (!m_dataSource)
        return;
    if (type != 0 && type != 1)
        return;
    const QString time = type == 1 ? m_dataSource->completeTime : m_dataSource->createTime;
    m_dateLabel->setText(RQDateText::dateStringWithDateFormat(time, QStringLiteral("yyyy-MM-dd HH:mm")));
}

void RQInvoiceVettingCell::layoutSubviews()
{
    BaseTableViewCell::layoutSubviews();
    if (!m_nameLabel)
        return;
    const int w = width();
    m_selectedButton->setGeometry(0, 0, 45, int(m_height));
    int y = 10;
    const int nameWidth = std::min(w / 2, QFontMetrics(m_nameLabel->font()).horizontalAdvance(m_nameLabel->text()) + 2);
    m_nameLabel->setGeometry(kVettingLeft, y, nameWidth, 24);
    m_billTypeLabel->setGeometry(kVettingLeft + nameWidth + 3, y + 4, 34, 16);
    m_rightImageView->setGeometry(w - 34, y + 4, 16, 16);
    m_billNoLabel->setGeometry(w - 194, y, 155, 24);
    m_billNoLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    y += 24;
    const int detailHeight = m_detailView ? m_detailView->height() : 0;
    m_detailBgView->setGeometry(kVettingLeft, y, w - kVettingLeft - 15, detailHeight + 5);
    // The amount lines were made before the row had its width: they follow it here, or the
    // amount's unit would be cut off at the old width.
    if (m_detailView) {
        const int detailWidth = w - kVettingLeft - 15;
        m_detailView->resize(detailWidth, detailHeight);
        for (QWidget *line : m_detailView->findChildren<RQInvoiceVettingView *>(QString(), Qt::FindDirectChildrenOnly))
            line->resize(detailWidth, line->height());
    }
    m_showAllButton->setGeometry(w - 60, y, 45, 24);
    y += detailHeight + 5;
    m_noteLabel->setGeometry(kVettingLeft, y, w - kVettingLeft - 15, m_noteHeight);
    y += m_noteHeight;
    m_dateLabel->setGeometry(kVettingLeft, y, w - kVettingLeft - 15, 20);
    m_dateLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    y += 20;
    m_layoutLabel->setGeometry(kVettingLeft, y + 2, w - kVettingLeft - 15, 20);
}

#include "moc_RQInvoiceVettingCell.cpp"
