#pragma once

#include "YQMInformation.h"

#include <QStringList>
#include <QWidget>

class RQPickerWheel;

// The wheels of a period: the years of a range, and the twelve months (mode 0) or the four
// quarters (mode 2) beside them; mode 1 shows the years alone. The choice is read once, as a
// period without leading zeros ("3", not "03").
class AnalysisPickerView : public QWidget
{
    Q_OBJECT
public:
    explicit AnalysisPickerView(QWidget *parent = nullptr);

    qint64 mode() const { return m_mode; }
    void setMode(qint64 mode);
    qint64 numberOfComponentsInSelf() const { return m_mode == 1 ? 1 : 2; }
    // The years offered: the minimum to the maximum, or to the minimum + 10 when the maximum is
    // not greater.
    void setupMinYear(qint64 minYear, qint64 maxYear);
    qint64 minYear() const { return m_minYear; }
    qint64 maxYear() const { return m_maxYear; }
    // Selects the year and the month (mode 0) or quarter (mode 2); a value not offered selects
    // the first row.
    void selectYear(qint64 year, qint64 month);
    // Rows of the year (first) and of the month or quarter (second); 0 for what is not offered
    // and for the second row in year mode.
    QPair<int, int> indexPathOfYear(qint64 year, qint64 month) const;
    const QStringList &years() const { return m_years; }
    // "1月" … "12月" in mode 0, "Q1" … "Q4" in mode 2, none otherwise.
    QStringList secondItems() const;
    // The current choice of the wheels; empty in any other mode.
    YQMInformation information() const;

    RQPickerWheel *yearWheel() const { return m_yearWheel; }
    RQPickerWheel *secondWheel() const { return m_secondWheel; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutWheels();

    qint64 m_mode = 0;
    qint64 m_minYear = 2008;
    qint64 m_maxYear = 2030;
    QStringList m_years;
    RQPickerWheel *m_yearWheel = nullptr;
    RQPickerWheel *m_secondWheel = nullptr;
};
