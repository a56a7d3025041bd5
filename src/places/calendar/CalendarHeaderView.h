#pragma once

#include "CalendarLogic.h"

#include <QLabel>
#include <QList>
#include <QWidget>

// A month's header: its title ("2024年 3月") over the row of weekday names, Sunday first.
class CalendarHeaderView : public QWidget
{
    Q_OBJECT
public:
    explicit CalendarHeaderView(QWidget *parent = nullptr);

    QString currentDate() const { return m_masterLabel->text(); }
    void setCurrentDate(const QString &text);
    // The title of a grid: the year and month of its 16th day, always one of its own.
    static QString titleForMonth(const CalendarMonth &month);

    QLabel *masterLabel() const { return m_masterLabel; }
    QList<QLabel *> weekdayLabels() const { return m_weekdayLabels; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void InitControl();

    QLabel *m_masterLabel = nullptr;
    QList<QLabel *> m_weekdayLabels;
};
