#include "TripPlanTrainCell.h"

#include "TrainEntity.h"

#include <QLabel>

TripPlanTrainCell::TripPlanTrainCell(RQTableView *tableView, const QList<RQBaseButton *> &buttons)
    : TripPlanBaseCell(QStringLiteral("TripPlanTrainCell"), tableView, buttons)
{
    m_beginCityLabel = makeLabel(QStringLiteral("beginCityLabel"), 16, QColor(0x20, 0x20, 0x20));
    m_endCityLabel = makeLabel(QStringLiteral("endCityLabel"), 16, QColor(0x20, 0x20, 0x20));
    m_beginTimeLabel = makeLabel(QStringLiteral("beginTimeLabel"), 13, QColor(0x99, 0x99, 0x99));
    m_endTimeLabel = makeLabel(QStringLiteral("endTimeLabel"), 13, QColor(0x99, 0x99, 0x99));
    m_checiLabel = makeLabel(QStringLiteral("checiLabel"), 13, QColor(0x99, 0x99, 0x99));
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
    m_checiLabel->setText(train.trainCodeDescription());
    layoutSubviews();
}

void TripPlanTrainCell::layoutNodeViews(int width, int height)
{
    if (!m_beginCityLabel)
        return;
    const int left = 75;
    const int middle = width / 2 + 20;
    m_beginCityLabel->setGeometry(left, 12, middle - left - 30, 22);
    m_endCityLabel->setGeometry(width - 130, 12, 115, 22);
    m_beginTimeLabel->setGeometry(left, 36, 60, 18);
    m_endTimeLabel->setGeometry(width - 130, 36, 60, 18);
    // Status and number centred on the arrow between the cities.
    m_statusLabel->adjustSize();
    m_statusLabel->move(middle - m_statusLabel->width() / 2, 10);
    m_checiLabel->adjustSize();
    m_checiLabel->move(middle - m_checiLabel->width() / 2, 36);
    Q_UNUSED(height);
}

#include "moc_TripPlanTrainCell.cpp"
