#pragma once

#include <QWidget>

class QPushButton;
class RQDate;

// The day bar over the flight and train results: "前一天", the day shown as "MM-dd 周x" (a tap
// opens the calendar) and "后一天". The screens decide what each tap may do.
class RQResultDayBar : public QWidget
{
    Q_OBJECT
public:
    explicit RQResultDayBar(const QString &name, QWidget *parent = nullptr);

    QPushButton *previousButton() const { return m_previousButton; }
    QPushButton *centerButton() const { return m_centerButton; }
    QPushButton *nextButton() const { return m_nextButton; }
    void setDate(const RQDate &day);

signals:
    void previousDayTapped();
    void dayTapped();
    void nextDayTapped();

private:
    QPushButton *m_previousButton = nullptr;
    QPushButton *m_centerButton = nullptr;
    QPushButton *m_nextButton = nullptr;
};
