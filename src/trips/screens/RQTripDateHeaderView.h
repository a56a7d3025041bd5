#pragma once

#include "BaseView.h"

class QLabel;
class QPushButton;

// The header of one day of a trip plan: the weekday ("星期…") and the date ("yyyy.MM.dd"),
// greyed for a day whose nodes are all completed.
class RQTripDateHeaderView : public BaseView
{
    Q_OBJECT
public:
    explicit RQTripDateHeaderView(QWidget *parent = nullptr);

    QLabel *dateLabel() const { return m_dateLabel; }
    QPushButton *weekButton() const { return m_weekButton; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *m_dateLabel = nullptr;
    QPushButton *m_weekButton = nullptr;
};
