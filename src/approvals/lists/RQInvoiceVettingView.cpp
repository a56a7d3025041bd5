#include "RQInvoiceVettingView.h"

#include "RQColor.h"
#include "RQFont.h"
#include "RQMoney.h"

#include <QLabel>

RQInvoiceVettingView::RQInvoiceVettingView(QWidget *parent) : BaseView(parent)
{
    m_leftLabel = new QLabel(this);
    m_leftLabel->setObjectName(QStringLiteral("vettingAmountSubject"));
    m_leftLabel->setFont(RQFont::UIFontOfSize(13));
    m_rightLabel = new QLabel(this);
    m_rightLabel->setObjectName(QStringLiteral("vettingAmountValue"));
    m_rightLabel->setFont(RQFont::UIFontOfSize(15));
    m_rightLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_rightLabel->setTextFormat(Qt::RichText);
    for (QLabel *label : {m_leftLabel, m_rightLabel})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QWidget *RQInvoiceVettingView::viewWithInvoiceDetailEntityList(const QList<InvoiceDetailEntity> &lines, int width,
                                                               bool isShowAll, const QColor &amountColor)
{
    if (lines.isEmpty())
        return nullptr;
    QList<InvoiceDetailEntity> shown = lines;
    if (lines.size() >= 2) {
        QList<RQMoney> amounts;
        for (const InvoiceDetailEntity &line : lines)
            amounts.append(RQMoney::fromText(line.originalCurrencySum).value_or(RQMoney()));
        const std::optional<RQMoney> sum = RQMoney::sum(amounts);
        InvoiceDetailEntity total;
        total.subject = QStringLiteral("多项合计");
        total.originalCurrencySum = sum ? sum->toText() : RQMoney::overLimitMessage();
        shown.prepend(total);
    }
    auto *container = new QWidget();
    container->setAttribute(Qt::WA_TransparentForMouseEvents);
    int top = 0;
    for (const InvoiceDetailEntity &line : shown) {
        auto *view = new RQInvoiceVettingView(container);
        view->setGeometry(0, top, width, kLineHeight);
        view->m_leftLabel->setText(line.subject);
        const std::optional<RQMoney> money = RQMoney::fromText(line.originalCurrencySum);
        const QString amount = money ? money->groupedText() : line.originalCurrencySum;
        view->m_rightLabel->setText(QStringLiteral("<span style=\"color:%1\">%2</span><span style=\"color:%3\"> 元</span>")
                                        .arg(amountColor.name(), amount.toHtmlEscaped(), RQColor::grayTextColor().name()));
        top += kLineHeight;
        if (!isShowAll)
            break;
    }
    container->resize(width, top);
    return container;
}

void RQInvoiceVettingView::resizeEvent(QResizeEvent *event)
{
    BaseView::resizeEvent(event);
    m_leftLabel->setGeometry(0, 0, width() / 2, height());
    m_rightLabel->setGeometry(width() / 2, 0, width() - width() / 2, height());
}

#include "moc_RQInvoiceVettingView.cpp"
