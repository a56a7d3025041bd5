#include "RQFlightListCell.h"

#include "RQColor.h"
#include "RQFont.h"
#include "RQNumber.h"
#include "RQRowLabel.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace {

QLabel *rowLabel(QWidget *parent, const QString &name, const QColor &colour, int size)
{
    auto *made = new QLabel(parent);
    made->setObjectName(name);
    made->setStyleSheet(QStringLiteral("color: %1; font-size: %2px;").arg(colour.name()).arg(size));
    made->setAttribute(Qt::WA_TransparentForMouseEvents);
    return made;
}

} // namespace

RQFlightListCell::RQFlightListCell(QWidget *parent) : BaseTableViewCell(parent)
{
    setSelectionStyle(SelectionStyleNone);
    m_divLine = new QWidget(this);
    m_divLine->setStyleSheet(QStringLiteral("background: #E5E5E5;"));
    m_headLabel = RQRowLabel::make(this, QStringLiteral("headLabel"), RQFont::UIFontSizeOften2(), RQColor::importantBlackColor());
    m_seatLabel = RQRowLabel::make(this, QStringLiteral("seatLabel"), RQFont::UIFontSizeOften3(), RQColor::ordinaryDeepColor());
    m_intlSeatLabel = RQRowLabel::make(this, QStringLiteral("intlSeatLabel"), RQFont::UIFontSizeOften3(), RQColor::ordinaryDeepColor());
    m_priceLabel = RQRowLabel::make(this, QStringLiteral("priceLabel"), RQFont::UIFontSizeBig2(), RQColor::importantOrangeColor());
    m_priceLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_backMarkView = rowLabel(this, QStringLiteral("backMarkView"), QColor(251, 70, 76), 10);
    m_backMarkView->setText(QStringLiteral("不得签转"));
    m_bookBtn = new QPushButton(QStringLiteral("预订"), this);
    m_bookBtn->setObjectName(QStringLiteral("bookBtn"));
    m_bookBtn->setStyleSheet(QStringLiteral("QPushButton { background: #FF8A00; color: white; border: none; border-radius: 3px; font-size: 14px; }"));
    m_tipsBtn = new QPushButton(QStringLiteral("退改签"), this);
    m_tipsBtn->setObjectName(QStringLiteral("tipsBtn"));
    m_tipsBtn->setFlat(true);
    m_tipsBtn->setStyleSheet(QStringLiteral("QPushButton { color: #1E7AFF; border: none; font-size: 12px; }"));
}

QString RQFlightListCell::headText(const FlightsEntity &offer)
{
    if (offer.isChinaOutFlight())
        return offer.cabin.isNull() ? QString(QLatin1String("")) : offer.cabin;
    const int discount = offer.discount.toInt();
    if (discount >= 100 || discount <= 0)
        return QStringLiteral("%1无折扣").arg(offer.cabingrade);
    return QStringLiteral("%1%2折").arg(offer.cabingrade, QString::number(std::round(discount / 10.0 * 100) / 100, 'g', QLocale::FloatingPointShortest));
}

QString RQFlightListCell::priceText(const FlightsEntity &offer)
{
    const double whole = std::round(offer.finallyprice.toDouble() + offer.taxamount.toDouble());
    return QStringLiteral("￥%1").arg(RQNumber::currencyFormatterToString(QString::number(whole, 'f', 0)));
}

void RQFlightListCell::setEntity(const FlightsEntity &offer)
{
    m_entity = offer;
    m_priceLabel->setText(priceText(offer));
    m_headLabel->setText(headText(offer));
    const bool intl = offer.isChinaOutFlight();
    m_tipsBtn->setVisible(intl);
    if (intl) {
        m_backMarkView->setVisible(false);
        m_seatLabel->setVisible(false);
        m_intlSeatLabel->setVisible(true);
        m_intlSeatLabel->setText(QStringLiteral("剩余 %1 张").arg(offer.seating));
        layoutSubviews();
        return;
    }
    m_intlSeatLabel->setVisible(false);
    m_backMarkView->setVisible(offer.signpolicy == QStringLiteral("不得转签"));
    m_seatLabel->setVisible(true);
    m_seatLabel->setText(offer.seating == QLatin1String(">9") ? QStringLiteral("座位充足") : QStringLiteral("剩余 %1 张").arg(offer.seating));
    layoutSubviews();
}

void RQFlightListCell::layoutSubviews()
{
    const int w = width();
    const int h = height();
    m_divLine->setGeometry(15, 0, w - 15, 1);
    m_bookBtn->setGeometry(w - 75, (h - 30) / 2, 60, 30);
    // The price keeps its whole amount beside the book button; the cabin's name takes the rest.
    m_priceLabel->ensurePolished();
    const int priceWidth = m_priceLabel->fontMetrics().horizontalAdvance(m_priceLabel->text()) + 2;
    const int priceLeft = std::max(15, w - 85 - priceWidth);
    m_priceLabel->setGeometry(priceLeft, 0, w - 85 - priceLeft, h);
    m_headLabel->setGeometry(15, 5, std::max(0, priceLeft - 8 - 15), 20);
    m_seatLabel->setGeometry(15, 26, 110, 16);
    m_intlSeatLabel->setGeometry(15, 26, 70, 16);
    m_backMarkView->setGeometry(125, 26, 50, 16);
    // An international offer's rules follow its seats on the second line, clear of the price.
    m_tipsBtn->setGeometry(90, 25, 50, 18);
}

#include "moc_RQFlightListCell.cpp"
