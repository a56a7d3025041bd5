#include "RQTripDetailPlainDelayView.h"

#include "FlightsEntity.h"
#include "LayoutLeftRightLabelView.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQScreen.h"
#include "RQTripDetailHeaderView.h"

#include <QLabel>

RQTripDetailPlainDelayView::RQTripDetailPlainDelayView(QWidget *parent) : RQTripDetailBaseView(parent)
{
    setObjectName(QStringLiteral("flightSupplementView"));
    auto make = [this](const QString &name, Qt::Alignment alignment, const QFont &font, const QColor &color) {
        auto *l = new QLabel(this);
        l->setObjectName(name);
        l->setAlignment(alignment);
        l->setFont(font);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, color);
        l->setPalette(p);
        return l;
    };
    m_fromCityLabel = make(QStringLiteral("flightFromCity"), Qt::AlignLeft | Qt::AlignVCenter, RQFont::systemFontOfSize(18),
                           RQColor::importantBlackColor());
    m_toCityLabel = make(QStringLiteral("flightToCity"), Qt::AlignRight | Qt::AlignVCenter, RQFont::systemFontOfSize(18),
                         RQColor::importantBlackColor());
    m_totalPriceLabel = make(QStringLiteral("flightTotalPrice"), Qt::AlignRight | Qt::AlignVCenter, RQFont::boldSystemFontOfSize(18),
                             RQColor::importantOrangeColor());
}

void RQTripDetailPlainDelayView::setDataSource(const BaseTripEntity &node)
{
    RQTripDetailBaseView::setDataSource(node);
    const auto &flight = static_cast<const FlightsEntity &>(*dataSource());
    m_fromCityLabel->setText(flight.fromcityname);
    m_toCityLabel->setText(flight.tocityname);
    LayoutLeftRightLabelView *rows = labelView();
    rows->removeLeftViewsAndRightViews();
    rows->addLeftLabelText(QStringLiteral("乘机人员"), flight.passengername);
    const RQDate begin = flight.beginDate();
    rows->addLeftLabelText(QStringLiteral("日期"), begin.hasDate() ? begin.dateString() : QString());
    rows->addLeftLabelText(QStringLiteral("舱位等级"), flight.seatTypeName().remove(QStringLiteral("不限")));
    addCommomReasonOnLabelView();
    // A recorded amount is what was paid; an empty one counts as nothing.
    const double total = !flight.amount.isNull() ? flight.amount.toDouble() : flight.otherPirce() + flight.finallyprice.toDouble();
    m_totalPriceLabel->setText(QStringLiteral("¥ %1").arg(QString::number(total, 'f', 2)));

    const int width = int(RQScreen::mainScreenBounds().width()) - 20;
    int y = headerView()->height() + 10;
    m_fromCityLabel->setGeometry(15, y, width / 2 - 15, 26);
    m_toCityLabel->setGeometry(width / 2, y, width / 2 - 15, 26);
    y += 36;
    rows->setGeometry(0, y, width, 10);
    rows->setNeedsLayoutUI(true);
    y = rows->y() + rows->height() + 10;
    m_totalPriceLabel->setGeometry(15, y, width - 30, 30);
    resize(width, y + 50);
}

#include "moc_RQTripDetailPlainDelayView.cpp"
