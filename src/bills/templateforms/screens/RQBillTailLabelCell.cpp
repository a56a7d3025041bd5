#include "RQBillTailLabelCell.h"

#include "RQColor.h"
#include "RQFont.h"
#include "RQLabelExtension.h"
#include "RQScreen.h"
#include "RQStringSize.h"

#include <QLabel>
#include <QPainter>
#include <QTextOption>

namespace {

// A plain value wraps as the row's height was measured: at word boundaries where it has them,
// anywhere in a run without one (a long number or code), so nothing is cut off at the side.
class WrappingValueLabel : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        const QString shown = text();
        if (!wordWrap() || shown.isEmpty() || textFormat() == Qt::RichText
            || (textFormat() == Qt::AutoText && Qt::mightBeRichText(shown))) {
            QLabel::paintEvent(event);
            return;
        }
        QPainter painter(this);
        painter.setFont(font());
        painter.setPen(palette().color(foregroundRole()));
        QTextOption option(alignment());
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        painter.drawText(QRectF(contentsRect()), shown, option);
    }
};

} // namespace

RQBillTailLabelCell::RQBillTailLabelCell(QWidget *parent) : BaseTableViewCell(QStringLiteral("RQBillTailLabelCell"), parent)
{
    setSelectionStyle(SelectionStyleNone);
    m_headLabel = new QLabel(this);
    m_headLabel->setObjectName(QStringLiteral("headLabel"));
    m_headLabel->setFont(RQFont::UIFontOfSize(15));
    m_headLabel->setWordWrap(true);
    RQLabelExtension::setTextColor(m_headLabel, RQColor::leftGrayTextColor());
    m_tailLabel = new WrappingValueLabel(this);
    m_tailLabel->setObjectName(QStringLiteral("tailLabel"));
    m_tailLabel->setFont(RQFont::UIFontOfSize(15));
    m_tailLabel->setWordWrap(true);
    m_tailLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setIsLink(false);
}

void RQBillTailLabelCell::setPlaceholder(const QString &placeholder)
{
    if (!m_tailLabel->text().isEmpty())
        return;
    m_tailLabel->setText(placeholder);
    RQLabelExtension::setTextColor(m_tailLabel, RQColor::leftGrayTextColor());
}

void RQBillTailLabelCell::setIsLink(bool link)
{
    m_link = link;
    RQLabelExtension::setTextColor(m_tailLabel, link ? RQColor::blueFillColor() : RQColor::blackRightTextColor());
    setAttribute(Qt::WA_TransparentForMouseEvents, !link);
}

double RQBillTailLabelCell::cellHeightWithHeadText(const QString &head, const QString &tail)
{
    const QFont font = RQFont::UIFontOfSize(15);
    const double headHeight = head.isEmpty() ? 0 : RQStringSize::heightWithFont(head, font, 90);
    const double tailHeight = tail.isEmpty() ? 0 : RQStringSize::heightWithFont(tail, font, RQScreen::mainScreenBounds().width() - 130);
    return qMax(headHeight, tailHeight) + 10;
}

void RQBillTailLabelCell::layoutSubviews()
{
    m_headLabel->setGeometry(15, 0, 90, height());
    m_tailLabel->setGeometry(115, 0, qMax(0, width() - 130), height());
}

#include "moc_RQBillTailLabelCell.cpp"
