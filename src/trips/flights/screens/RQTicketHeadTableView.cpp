#include "RQTicketHeadTableView.h"

#include "RQTicketHeadCell.h"

RQTicketHeadTableView::RQTicketHeadTableView(QWidget *parent) : BaseView(parent)
{
    setObjectName(QStringLiteral("ticketHeadTableView"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("RQTicketHeadTableView { background: white; }"));
}

void RQTicketHeadTableView::setDataSource(const FlightsEntity &flight)
{
    m_dataSource = flight;
    for (const QPointer<RQTicketHeadCell> &cell : std::as_const(m_cells))
        delete cell.data();
    m_cells.clear();
    const QList<FlightsEntity> segments = flight.stopOverFlights();
    for (qsizetype i = 0; i < segments.size(); ++i) {
        const FlightsEntity &segment = segments.at(i);
        auto *cell = new RQTicketHeadCell(this);
        cell->setObjectName(QStringLiteral("ticketHeadRow%1").arg(i));
        cell->setEntity(segment);
        cell->topLine()->setVisible(i > 0);
        const QString day = segment.flightDate().dateAndWeekday();
        if (i == 0) {
            cell->dateLabel()->setText(QStringLiteral("%1 约%2").arg(day, flight.timeIntervalDescriptionWithBeginDateAndEndDate()));
        } else {
            cell->dateLabel()->setText(QStringLiteral("%1 中转停留 %2").arg(day, segment.transitStopTimeStrWithPreviousFlightsEntity(segments.at(i - 1))));
            cell->timeCostLabel()->setText(segment.timeIntervalDescriptionWithBeginDateAndEndDate());
        }
        if (!segment.carrierflightnum.isEmpty()) {
            cell->fightNumberLabel1()->setText(segment.flightnum);
            cell->actualRideLabel()->setText(QStringLiteral("实际乘坐"));
            cell->fightNumberLabel2()->setText(segment.carrierflightnum);
        } else {
            cell->actualRideLabel()->setText(segment.flightnum.isNull() ? QStringLiteral("") : segment.flightnum);
            cell->fightNumberLabel1()->setText(QString());
            cell->fightNumberLabel2()->setText(QString());
        }
        cell->setGeometry(0, int(i) * kRowHeight, width(), kRowHeight);
        cell->show();
        m_cells.append(cell);
    }
    setFixedHeight(int(segments.size()) * kRowHeight);
}

QList<RQTicketHeadCell *> RQTicketHeadTableView::cells() const
{
    QList<RQTicketHeadCell *> list;
    for (const QPointer<RQTicketHeadCell> &cell : m_cells)
        list.append(cell.data());
    return list;
}

void RQTicketHeadTableView::resizeEvent(QResizeEvent *event)
{
    BaseView::resizeEvent(event);
    for (qsizetype i = 0; i < m_cells.size(); ++i) {
        if (m_cells.at(i))
            m_cells.at(i)->setGeometry(0, int(i) * kRowHeight, width(), kRowHeight);
    }
}

#include "moc_RQTicketHeadTableView.cpp"
