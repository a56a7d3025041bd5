#pragma once

#include "YQMInformation.h"

#include <QColor>
#include <QFont>
#include <QStringList>
#include <QWidget>

class RQPickerWheel;

// The wheels of a period: the years of a range, and the twelve months (mode 0) or the four
// quarters (mode 2) beside them; mode 1 shows the years alone. The choice is read once, as a
// period without leading zeros ("3", not "03"). Until a mode is set there is no wheel.
class AnalysisPickerView : public QWidget
{
    Q_OBJECT
public:
    explicit AnalysisPickerView(QWidget *parent = nullptr);

    qint64 mode() const { return m_mode; }
    // Stores the mode and the number of wheels (1 in mode 1, else 2), and shows them.
    void setMode(qint64 mode);
    qint64 numberOfComponentsInSelf() const { return m_numberOfComponentsInSelf; }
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
    const QStringList &months() const { return m_months; }
    const QStringList &quarters() const { return m_quarters; }
    // "1月" … "12月" in mode 0, "Q1" … "Q4" in mode 2, none otherwise.
    QStringList secondItems() const;
    // The current choice of the wheels; empty in any other mode.
    YQMInformation information() const;

    // The look of the wheels: row height, and the face and colour of the year wheel and of the
    // second wheel.
    qint64 rowHeight() const { return m_rowHeight; }
    void setRowHeight(qint64 height);
    QFont yearFont() const { return m_yearFont; }
    void setYearFont(const QFont &font);
    QFont monthFont() const { return m_monthFont; }
    void setMonthFont(const QFont &font);
    QColor yearTextColor() const { return m_yearTextColor; }
    void setYearTextColor(const QColor &color);
    QColor monthTextColor() const { return m_monthTextColor; }
    void setMonthTextColor(const QColor &color);

    RQPickerWheel *yearWheel() const { return m_yearWheel; }
    RQPickerWheel *secondWheel() const { return m_secondWheel; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void loadDefaultsParameters();
    void applyLook();
    void layoutWheels();

    qint64 m_mode = 0;
    qint64 m_numberOfComponentsInSelf = 0;
    qint64 m_minYear = 2008;
    qint64 m_maxYear = 2030;
    QStringList m_years;
    QStringList m_months;
    QStringList m_quarters;
    qint64 m_rowHeight = 30;
    QFont m_yearFont;
    QFont m_monthFont;
    QColor m_yearTextColor;
    QColor m_monthTextColor;
    RQPickerWheel *m_yearWheel = nullptr;
    RQPickerWheel *m_secondWheel = nullptr;
};
