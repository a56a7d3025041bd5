/*
 * Builds and lays out the head of the order form: a train panel on top, and in one row under it
 * the seat class, ticket price, service fee and rules button. The constructor makes the children
 * once; setTrain fills in the texts and then runs the layout itself, because the widths in the row
 * come from the texts and not only from the view's size.
 */
#include "RQTrainConfirmHeadView.h"

#include <algorithm>

#include "RQChooseSeatGradeHead.h"

#include <QLabel>
#include <QPushButton>

RQTrainConfirmHeadView::RQTrainConfirmHeadView(QWidget *parent) : BaseView(parent)
{
    setObjectName(QStringLiteral("RQTrainConfirmHeadView"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("RQTrainConfirmHeadView { background: white; }"));
    m_trainHead = new RQChooseSeatGradeHead(this);
    const auto label = [this](const QString &name, const QString &style) {
        auto *made = new QLabel(this);
        made->setObjectName(name);
        made->setStyleSheet(style);
        return made;
    };
    m_seatLabel = label(QStringLiteral("seatLabel"), QStringLiteral("color: #333333; font-size: 15px;"));
    m_priceLabel = label(QStringLiteral("priceLabel"), QStringLiteral("color: #FF8A00; font-size: 15px;"));
    m_feeLabel = label(QStringLiteral("feeLabel"), QStringLiteral("color: #666666; font-size: 13px;"));
    m_tipsBtn = new QPushButton(QStringLiteral("取票、退改签说明"), this);
    m_tipsBtn->setObjectName(QStringLiteral("tipsBtn"));
    m_tipsBtn->setFlat(true);
    m_tipsBtn->setStyleSheet(QStringLiteral("QPushButton { border: none; color: #1E7AFF; font-size: 13px; }"));
    // The height is fixed here from the panel's height at this moment plus one seat row. The 44
    // equals kRowHeight, so the two have to change together.
    setFixedHeight(m_trainHead->height() + 44);
}

void RQTrainConfirmHeadView::setTrain(const TrainEntity &train)
{
    m_trainHead->setTrain(train);
    m_seatLabel->setText(train.zwname);
    m_priceLabel->setText(QStringLiteral("¥ ") + QString::asprintf("%.2f", train.price));
    m_feeLabel->setText(QStringLiteral("服务费 ¥ ") + QString::asprintf("%.2f", train.otherPirce()));
    // New texts change the widths without any resize of the view, so the layout is run by hand.
    // This works only while resizeEvent leaves its argument unused, as the event is null here.
    resizeEvent(nullptr);
}

void RQTrainConfirmHeadView::resizeEvent(QResizeEvent *)
{
    const int w = width();
    m_trainHead->setGeometry(0, 0, w, m_trainHead->height());
    const int y = m_trainHead->height();
    // Seat, price and fee follow one another as wide as their texts; the rules button is as wide
    // as its words at the right edge, with a gap before it. No text is ever cut: when a long
    // price leaves no room for the fee on the line, the fee goes under the price.
    const auto textWidth = [](QWidget *widget, const QString &text) {
        // The font sizes come from style sheets, which take effect when the widget is polished.
        // Measured before that, the texts would get the widths of the default font.
        widget->ensurePolished();
        return widget->fontMetrics().horizontalAdvance(text) + 2;
    };
    const int seatWidth = std::max(40, textWidth(m_seatLabel, m_seatLabel->text()));
    m_seatLabel->setGeometry(kMargin, y, seatWidth, kRowHeight);
    const int priceWidth = textWidth(m_priceLabel, m_priceLabel->text());
    const int feeWidth = textWidth(m_feeLabel, m_feeLabel->text());
    const int tipsWidth = textWidth(m_tipsBtn, m_tipsBtn->text()) + 4;
    m_tipsBtn->setGeometry(w - kMargin - tipsWidth, y, tipsWidth, kRowHeight);
    // QRect::right() is left + width - 1, hence the + 1. With the smallest seat width of 40 the
    // price starts at 15 + 40 + 11 = 66.
    const int priceLeft = m_seatLabel->geometry().right() + 1 + kGap;
    const int room = m_tipsBtn->x() - kTipsGap;
    // With w = 375 and a button 100 wide, the button starts at 260 and room is 250. From 66, a
    // price of 70 and a fee of 90 end at 237 and share the line; a price of 90 would end at 257,
    // so the fee goes below.
    if (priceLeft + priceWidth + kGap + feeWidth <= room) {
        m_priceLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_feeLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_priceLabel->setGeometry(priceLeft, y, priceWidth, kRowHeight);
        const int feeLeft = m_priceLabel->geometry().right() + 1 + kGap;
        m_feeLabel->setGeometry(feeLeft, y, std::max(feeWidth, room - feeLeft), kRowHeight);
        return;
    }
    // The row is split into two halves of 22, with the price at the bottom of the upper one and
    // the fee at the top of the lower one, so they read as a pair. Both branches set the
    // alignments, since a later layout may switch between them.
    const int half = kRowHeight / 2;
    m_priceLabel->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    m_feeLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_priceLabel->setGeometry(priceLeft, y, priceWidth, half);
    m_feeLabel->setGeometry(priceLeft, y + half, std::max(feeWidth, room - priceLeft), kRowHeight - half);
}

#include "moc_RQTrainConfirmHeadView.cpp"
