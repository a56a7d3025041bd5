#pragma once

#include "TripPlanBaseCell.h"

class BaseImageView;
class QLabel;

// A node that runs from one city to another: the cities, the departure and arrival times, and
// the number (flight or train) with the status centred on the arrow between the cities.
class TripPlanRouteCell : public TripPlanBaseCell
{
    Q_OBJECT
public:
    QLabel *beginCityLabel() const { return m_beginCityLabel; }
    QLabel *endCityLabel() const { return m_endCityLabel; }
    QLabel *beginTimeLabel() const { return m_beginTimeLabel; }
    QLabel *endTimeLabel() const { return m_endTimeLabel; }
    QLabel *numberLabel() const { return m_numberLabel; }
    BaseImageView *arrowImageView() const { return m_arrowImageView; }

    // The lines a route row stacks (cities, times), the least room kept above and below them,
    // and the height of that many lines with the arrow between the first two.
    static constexpr int kLineCount = 2;
    static constexpr int kLinesMargin = 2;
    static int lineBlockHeight(int lineCount);

protected:
    TripPlanRouteCell(const QString &reuseIdentifier, RQTableView *tableView, const QList<RQBaseButton *> &buttons,
                      const QString &numberLabelName);
    void layoutNodeViews(int width, int height) override;
    // Lines of text the row stacks (cities, times; a flight adds its day) and the top of one.
    virtual int lineCount() const { return kLineCount; }
    int lineTop(int line, int height) const;

    QLabel *m_beginCityLabel = nullptr;
    QLabel *m_endCityLabel = nullptr;
    QLabel *m_beginTimeLabel = nullptr;
    QLabel *m_endTimeLabel = nullptr;
    QLabel *m_numberLabel = nullptr;
    BaseImageView *m_arrowImageView = nullptr;
};
