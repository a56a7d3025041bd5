#pragma once

#include "BaseViewController.h"
#include "CalendarLogic.h"
#include "RQDate.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <functional>

class CalendarCollectionView;
class QLabel;

// The date picker the booking screens push: the months of a window of selectable days, one
// day or a begin and an end day picked by taps, handed back through the block 0.3 s after the
// finishing tap, and the screen closes. The back button closes it without a result.
class CalendarViewController : public BaseViewController
{
    Q_OBJECT
public:
    // The begin day, and the end day in a range (else a null date).
    using SelectedBlock = std::function<void(const RQDate &beginDate, const RQDate &endDate)>;

    static constexpr quint64 kBeginTipsTag = 123456789;
    static constexpr quint64 kEndTipsTag = 987654321;
    static constexpr quint64 kBeginTipsTitleTag = 66666;
    static constexpr quint64 kEndTipsTitleTag = 77777;
    static constexpr quint64 kBeginTipsNoteTag = 99999;
    static constexpr quint64 kEndTipsNoteTag = 88888;

    explicit CalendarViewController(QWidget *parent = nullptr);

    static CalendarViewController *initWithTotalDay(int days);
    static CalendarViewController *initWithTotalDayTitleName(int days, const QString &title);
    static CalendarViewController *initWithTotalDayDateForString(int days, const QString &dateText);

    int optionDayNumber() const { return m_optionDayNumber; }
    void setOptionDayNumber(int number) { m_optionDayNumber = number; }
    int dayNumber() const { return m_dayNumber; }
    void setDayNumber(int days) { m_dayNumber = days; }
    RQDate startDate() const { return m_startDate; }
    void setStartDate(const RQDate &date) { m_startDate = date; }
    RQDate selectedDate() const { return m_selectedDate; }
    // Keeps the date and shows its month first (the current month when none is given).
    void setSelectedDate(const RQDate &date);
    RQDate endDate() const { return m_endDate; }
    void setEndDate(const RQDate &date) { m_endDate = date; }
    QString toDate() const { return m_toDate; }
    void setToDate(const QString &text) { m_toDate = text; }
    void setSelectedBlock(SelectedBlock block) { m_selectedBlock = std::move(block); }

    bool needTips() const { return m_needTips; }
    // Makes one tip panel per day to pick (as many as optionDayNumber now).
    void setNeedTips(bool needTips);
    void setBeinTips(const QString &text);
    void setEndTips(const QString &text);
    void setBeginAnnotation(const QString &text);
    void setEndAnnotation(const QString &text);

    // Selects the day written "yyyy-MM-dd" as if it were tapped, without handing it back.
    void setSelectCalendarDay(const QString &dateText);

    qint64 monthScollTo() const { return m_monthScollTo; }
    void setMonthScollTo(qint64 index) { m_monthScollTo = index; }
    int selectdDayNumber() const { return m_selectdDayNumber; }
    const QList<CalendarMonth> &calendarMonth() const { return m_calendarMonth; }
    CalendarLogic &calendarLogic() { return m_calendarLogic; }
    CalendarCollectionView *calendarCollectionView() const { return m_collectionView; }
    // The tip panel of that tag (kBeginTipsTag, kEndTipsTag), null when there is none.
    QWidget *tipPanel(quint64 tag) const;

    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void updateSubviews() override;

    // The title of a month grid: "2024年 3月".
    static QString monthTitle(const CalendarMonth &month);
    // Months from the first date's month to the second's (12 × years + months).
    static qint64 monthsBetween(const QDate &from, const QDate &to);

protected:
    void viewDidLoad() override;

private:
    void initLoadData();
    void didSelectItem(int section, int item);
    void pushView();
    void ToggleView();
    void initTipsControl();
    QWidget *makeTipPanel(bool begin);

    int m_optionDayNumber = 1;
    int m_dayNumber = 365;
    RQDate m_startDate;
    RQDate m_selectedDate;
    RQDate m_endDate;
    QString m_toDate;
    SelectedBlock m_selectedBlock;
    bool m_needTips = false;
    QString m_beinTips;
    QString m_endTips;
    int m_selectdDayNumber = 0;
    qint64 m_monthScollTo = 0;
    bool m_toggled = false;
    QList<CalendarMonth> m_calendarMonth;
    CalendarLogic m_calendarLogic;
    CalendarCollectionView *m_collectionView = nullptr;
    QPointer<QWidget> m_beginTipsPanel;
    QPointer<QWidget> m_endTipsPanel;
};
