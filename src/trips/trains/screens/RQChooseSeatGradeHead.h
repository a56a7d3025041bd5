#pragma once

#include "BaseView.h"
#include "TrainEntity.h"

#include <QPointer>

#include <QLabel>

// The chosen train over its seat offers (and over the order form): its day and weekday, train
// number and journey time, the two stations with their times and days.
class RQChooseSeatGradeHead : public BaseView
{
    Q_OBJECT
public:
    explicit RQChooseSeatGradeHead(QWidget *parent = nullptr);

    void setTrain(const TrainEntity &train);
    // 40 points on a screen up to 320 wide, 50 up to 375, else 65.
    static int marginForWidth(int screenWidth);
    int leftMargin() const { return marginForWidth(width()); }

    QLabel *dateLabel() const { return m_dateLabel; }
    QLabel *timeCostLabel() const { return m_timeCostLabel; }
    QLabel *fromStationLabel() const { return m_fromStationLabel; }
    QLabel *toStationLabel() const { return m_toStationLabel; }
    QLabel *startTimeLabel() const { return m_startTimeLabel; }
    QLabel *endTimeLabel() const { return m_endTimeLabel; }
    QLabel *startDateLabel() const { return m_startDateLabel; }
    QLabel *endDateLabel() const { return m_endDateLabel; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<QLabel> m_dateLabel;
    QPointer<QLabel> m_timeCostLabel;
    QPointer<QLabel> m_fromStationLabel;
    QPointer<QLabel> m_startTimeLabel;
    QPointer<QLabel> m_startDateLabel;
    QPointer<QLabel> m_toStationLabel;
    QPointer<QLabel> m_endTimeLabel;
    QPointer<QLabel> m_endDateLabel;
};
