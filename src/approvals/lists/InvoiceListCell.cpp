/*
 * Shows one bill as a grey 36-pixel band with its number and status, above a white body with
 * remark, amount, type, company and tag. The constructor makes the child widgets once;
 * setDataSource then refills them for each bill, lays them out and asks for a repaint. Since the
 * table reuses cells, setDataSource must set or clear whatever an earlier bill may have left
 * behind.
 */
#include "InvoiceListCell.h"

#include "BaseImageView.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQMoney.h"
#include "RQRowLabel.h"

#include <QLabel>
#include <QPainter>

InvoiceListCell::InvoiceListCell(QWidget *parent) : BaseTableViewCell(parent)
{
    m_billnumberLabel = RQRowLabel::make(this, QStringLiteral("billnumberLabel"), RQFont::UIFontOfSize(13),
                                         RQColor::ordinaryDeepColor());
    m_billTypeLabel = RQRowLabel::make(this, QStringLiteral("billTypeLabel"), RQFont::UIFontOfSize(13),
                                       RQColor::ordinaryDeepColor());
    m_amountLabel = RQRowLabel::make(this, QStringLiteral("amountLabel"), RQFont::UIFontOfSize(13),
                                     RQColor::goldenColor());
    // The amount text carries two coloured spans, the figure and its unit, so the label has to
    // read it as rich text.
    m_amountLabel->setTextFormat(Qt::RichText);
    m_amountLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_companynameLabel = RQRowLabel::make(this, QStringLiteral("companynameLabel"), RQFont::UIFontOfSize(13),
                                          RQColor::ordinaryMiddlingColor());
    m_memoLabel = RQRowLabel::make(this, QStringLiteral("memoLabel"), RQFont::UIFontOfSize(14),
                                   RQColor::importantBlackColor());
    m_billStatusLabel = RQRowLabel::make(this, QStringLiteral("billStatusLabel"), RQFont::UIFontOfSize(12),
                                         RQColor::ordinaryMiddlingColor());
    m_billStatusLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_layoutLabel = RQRowLabel::make(this, QStringLiteral("billDelegationTag"), RQFont::UIFontOfSize(11),
                                     RQColor::blueFillColor());
    m_layoutLabel->setAlignment(Qt::AlignCenter);
    m_layoutLabel->setStyleSheet(QStringLiteral("border:1px solid %1; border-radius:3px;").arg(RQColor::blueFillColor().name()));
    m_attachmentsImageView = RQRowLabel::make(this, QStringLiteral("attachmentsImageView"), RQFont::UIFontOfSize(12),
                                              RQColor::ordinaryMiddlingColor());
    m_attachmentsImageView->setText(QStringLiteral("附"));
    m_attachmentsImageView->setAlignment(Qt::AlignCenter);
    m_attachmentsImageView->setStyleSheet(QStringLiteral("border:1px solid #999999; border-radius:3px; color:#999999;"));
    m_billStatusImageView = new BaseImageView(this);
    m_billStatusImageView->setObjectName(QStringLiteral("billStatusImageView"));
    // Clicks on the icon pass through to the cell under it.
    m_billStatusImageView->setAttribute(Qt::WA_TransparentForMouseEvents);
}

QString InvoiceListCell::statusIconName() const
{
    return m_billStatusImageView->imageName();
}

void InvoiceListCell::setDataSource(const InvoiceEntity &entry)
{
    // Works on a copy of the label's palette: each branch below picks the text colour, and the
    // copy is set back once after them.
    QPalette p = m_billStatusLabel->palette();
    if (entry.canDeleteReceipt()) {
        m_billStatusLabel->setText(QStringLiteral("草稿"));
        p.setColor(QPalette::WindowText, RQColor::redTextColor());
        // The empty name drops the icon that a reused cell may still hold from a bill with another
        // status.
        m_billStatusImageView->setImageName(QString());
    } else {
        const QStringList status = entry.imageName();
        // The list holds the status text first and the icon name second; value() gives an empty
        // string where an entry is missing instead of failing.
        m_billStatusLabel->setText(status.value(0));
        p.setColor(QPalette::WindowText, QColor(0x99, 0x99, 0x99));
        m_billStatusImageView->setImageName(status.value(1));
    }
    m_billStatusLabel->setPalette(p);
    m_billnumberLabel->setText(entry.billNo);
    m_memoLabel->setText(entry.memo);
    m_billTypeLabel->setText(entry.billName);
    m_companynameLabel->setText(entry.dimAccount);
    // Text that does not parse as money is shown as it came, not replaced by zero or left blank.
    const std::optional<RQMoney> money = RQMoney::fromText(entry.totalAmount);
    const QString amount = money ? money->groupedText() : entry.totalAmount;
    // The amount may be unparsed text, so it is escaped to keep characters such as "<" from being
    // read as markup. The three strings go into one arg() call, which does not expand a "%"
    // sequence found inside an inserted value.
    m_amountLabel->setText(QStringLiteral("<span style=\"color:%1\">%2</span><span style=\"color:%3\">元</span>")
                               .arg(RQColor::goldenColor().name(), amount.toHtmlEscaped(), RQColor::ordinaryDeepColor().name()));
    m_attachmentsImageView->setVisible(entry.attachmentCount != 0);
    const QStringList delegation = entry.arrWithInvoiceType(2);
    m_layoutLabel->setVisible(!delegation.isEmpty());
    m_layoutLabel->setText(delegation.value(0));
    // Comes after the tag's visibility is set, because the layout derives the tag's height from
    // it.
    layoutSubviews();
    update();
}

void InvoiceListCell::layoutSubviews()
{
    BaseTableViewCell::layoutSubviews();
    // Without the labels there is nothing to place yet.
    if (!m_billnumberLabel)
        return;
    const int w = width();
    // The column width is shared by the bill type and the company: at 375 pixels the type spans 15
    // to 160 and the company starts at 160, while at 320 the company starts at 135.
    const int numberWidth = w <= 320 ? 120 : 145;
    m_billnumberLabel->setGeometry(15, 0, numberWidth + 40, 36);
    m_billStatusLabel->setGeometry(w - 130, 0, 100, 36);
    m_billStatusImageView->setGeometry(w - 26, 10, 16, 16);
    const int top = 36;
    m_memoLabel->setGeometry(15, top + 8, w - 120, 20);
    m_amountLabel->setGeometry(w - 160, top + 8, 145, 20);
    m_billTypeLabel->setGeometry(15, top + 32, numberWidth, 20);
    // The column width cancels out at the right edge: the company ends at w - 45, which is 12
    // pixels before the attachment mark at w - 33.
    m_companynameLabel->setGeometry(15 + numberWidth, top + 32, w - numberWidth - 60, 20);
    m_attachmentsImageView->setGeometry(w - 33, top + 34, 16, 16);
    // The tag spans 94 to 114, which fits the 120-pixel row the list gives bills with a tag;
    // without it the content ends at 88, within 100. isHidden() is used because it tells whether
    // the label itself was hidden, even while the cell is not yet on screen.
    m_layoutLabel->setGeometry(15, top + 58, 36, m_layoutLabel->isHidden() ? 0 : 20);
}

void InvoiceListCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // The band's 36 pixels must match the header labels' height and the top offset in
    // layoutSubviews.
    painter.fillRect(0, 0, width(), 36, RQColor::grayCellBgColor());
}

#include "moc_InvoiceListCell.cpp"
