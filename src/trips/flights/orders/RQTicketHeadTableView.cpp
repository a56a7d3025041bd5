#include "RQTicketHeadTableView.h"

#include "RQColor.h"
#include "RQFont.h"
#include "RQScreen.h"

#include <QLabel>

RQTicketHeadTableView::RQTicketHeadTableView(QWidget *parent) : BaseView(parent)
{
    setObjectName(QStringLiteral("ticketHeadTable"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, RQColor::whiteColor());
    setPalette(p);
}

void RQTicketHeadTableView::setDataSource(const FlightsEntity &flight)
{
    m_dataSource = flight;
    qDeleteAll(m_legs);
    m_legs.clear();
    const QList<FlightsEntity> legs = flight.stopOverFlights();
    const int width = int(RQScreen::mainScreenBounds().width());
    for (int i = 0; i < legs.size(); ++i) {
        QWidget *row = legView(legs.at(i), i);
        row->setGeometry(0, i * kLegHeight, width, kLegHeight);
        row->show();
        m_legs.append(row);
    }
    resize(width, int(legs.size()) * kLegHeight);
}

QWidget *RQTicketHeadTableView::legView(const FlightsEntity &leg, int index)
{
    auto *row = new QWidget(this);
    row->setObjectName(QStringLiteral("ticketLeg%1").arg(index));
    const int width = int(RQScreen::mainScreenBounds().width());
    auto label = [row](const QString &name, const QString &text, const QFont &font, const QColor &color, Qt::Alignment align) {
        auto *l = new QLabel(text, row);
        l->setObjectName(name);
        l->setFont(font);
        l->setAlignment(align);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, color);
        l->setPalette(p);
        return l;
    };
    QString line = leg.airlinename + leg.flightnum;
    if (!leg.planetype.isEmpty())
        line += QStringLiteral(" | ") + leg.planetype;
    label(QStringLiteral("legAirline"), line, RQFont::systemFontOfSize(13), RQColor::ordinaryDeepColor(), Qt::AlignLeft | Qt::AlignVCenter)
        ->setGeometry(15, 10, width - 30, 20);
    const RQDate begin = leg.beginDate();
    const RQDate end = leg.endDate();
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    label(QStringLiteral("legTakeoffTime"), begin.hasDate() ? begin.timeString() : QString(), RQFont::boldSystemFontOfSize(24),
          RQColor::importantBlackColor(), left)
        ->setGeometry(15, 36, 110, 32);
    label(QStringLiteral("legLandingTime"), end.hasDate() ? end.timeString() : QString(), RQFont::boldSystemFontOfSize(24),
          RQColor::importantBlackColor(), right)
        ->setGeometry(width - 125, 36, 110, 32);
    label(QStringLiteral("legDuration"), leg.timeIntervalDescriptionWithBeginDateAndEndDate(), RQFont::systemFontOfSize(12),
          RQColor::ordinaryMiddlingColor(), Qt::AlignCenter)
        ->setGeometry(125, 40, width - 250, 24);
    label(QStringLiteral("legFromPort"), leg.fromPortFullName(), RQFont::systemFontOfSize(13), RQColor::ordinaryDeepColor(), left)
        ->setGeometry(15, 72, width / 2 - 15, 20);
    label(QStringLiteral("legToPort"), leg.toPortFullName(), RQFont::systemFontOfSize(13), RQColor::ordinaryDeepColor(), right)
        ->setGeometry(width / 2, 72, width / 2 - 15, 20);
    label(QStringLiteral("legTakeoffDay"), begin.hasDate() ? begin.dateString() : QString(), RQFont::systemFontOfSize(12),
          RQColor::ordinaryMiddlingColor(), left)
        ->setGeometry(15, 96, width / 2 - 15, 18);
    label(QStringLiteral("legLandingDay"), end.hasDate() ? end.dateString() : QString(), RQFont::systemFontOfSize(12),
          RQColor::ordinaryMiddlingColor(), right)
        ->setGeometry(width / 2, 96, width / 2 - 15, 18);
    auto *line2 = new QWidget(row);
    line2->setGeometry(15, kLegHeight - 1, width - 30, 1);
    line2->setStyleSheet(QStringLiteral("background-color: #E5E5E5;"));
    return row;
}

#include "moc_RQTicketHeadTableView.cpp"
