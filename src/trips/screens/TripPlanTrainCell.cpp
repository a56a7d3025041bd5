#include "TripPlanTrainCell.h"

#include "TrainEntity.h"

#include <QLabel>

TripPlanTrainCell::TripPlanTrainCell(RQTableView *tableView, const QList<RQBaseButton *> &buttons)
    : TripPlanRouteCell(QStringLiteral("TripPlanTrainCell"), tableView, buttons, QStringLiteral("checiLabel"))
{
}

void TripPlanTrainCell::setDataSource(const BaseTripEntity &node)
{
    TripPlanBaseCell::setDataSource(node);
    setLogo(QStringLiteral("train"));
    const auto &train = static_cast<const TrainEntity &>(node);
    m_beginCityLabel->setText(train.fromcityname);
    m_endCityLabel->setText(train.tocityname);
    const bool budan = train.isBudanFlag();
    m_beginTimeLabel->setText(budan ? QString() : train.beginDate().dateStringWithDateFormat(QStringLiteral("HH:mm")));
    m_endTimeLabel->setText(budan ? QString() : train.endDate().dateStringWithDateFormat(QStringLiteral("HH:mm")));
    m_numberLabel->setText(train.trainCodeDescription());
    layoutSubviews();
}

#include "moc_TripPlanTrainCell.cpp"
