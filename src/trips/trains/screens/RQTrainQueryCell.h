#pragma once

#include "BaseTableViewCell.h"
#include "RQTrainQueryResultModel.h"
#include "TrainEntity.h"

#include <QPointer>

#include <QLabel>

// One train of the result list: times and stations, train number, journey time, and the price
// and tickets left of its lowest offer.
class RQTrainQueryCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit RQTrainQueryCell(QWidget *parent = nullptr);

    void setEntity(const TrainEntity &train);
    // The same with the row's texts made before (the list makes them once per reply).
    void setEntity(const TrainEntity &train, const RQTrainQueryResultModel::RowTexts &texts);
    QLabel *startTimeLabel() const { return m_startTimeLabel; }
    QLabel *endTimeLabel() const { return m_endTimeLabel; }
    QLabel *fromStationLabel() const { return m_fromStationLabel; }
    QLabel *toStationLabel() const { return m_toStationLabel; }
    QLabel *trainNoLabel() const { return m_trainNoLabel; }
    QLabel *timeCostLabel() const { return m_timeCostLabel; }
    QLabel *priceLabel() const { return m_priceLabel; }
    QLabel *leftCountLabel() const { return m_leftCountLabel; }

protected:
    void layoutSubviews() override;

private:
    QPointer<QLabel> m_startTimeLabel;
    QPointer<QLabel> m_endTimeLabel;
    QPointer<QLabel> m_fromStationLabel;
    QPointer<QLabel> m_toStationLabel;
    QPointer<QLabel> m_trainNoLabel;
    QPointer<QLabel> m_timeCostLabel;
    QPointer<QLabel> m_priceLabel;
    QPointer<QLabel> m_leftCountLabel;
};
