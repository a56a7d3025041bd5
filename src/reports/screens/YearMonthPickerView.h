#pragma once

#include "PresentView.h"
#include "YQMInformation.h"

#include <QStringList>
#include <functional>

class QPushButton;
class RQPickerWheel;

// The bottom panel choosing a year, a quarter or a month of a year on wheels. Mode 0 month,
// 1 year, 2 quarter; the choice comes back without leading zeros ("3", not "03").
class YearMonthPickerView : public PresentView
{
    Q_OBJECT
public:
    explicit YearMonthPickerView(QWidget *parent = nullptr);

    qint64 mode() const { return m_mode; }
    void setMode(qint64 mode);
    // The years offered: the minimum to the maximum, or to the minimum + 10 when the maximum is
    // not greater.
    void setupMinYear(qint64 minYear, qint64 maxYear);
    // Selects the year and the month (mode 0) or quarter (mode 2); a value not offered selects
    // the first row.
    void selectYear(qint64 year, qint64 month);
    qint64 pickTag() const { return m_pickTag; }
    void setPickTag(qint64 tag) { m_pickTag = tag; }
    QStringList years() const { return m_years; }
    int numberOfComponents() const { return m_mode == 1 ? 1 : 2; }
    // The current choice of the wheels.
    YQMInformation information() const;
    void setSelectHandler(std::function<void(YearMonthPickerView *, const YQMInformation &)> handler) { m_handler = std::move(handler); }

    RQPickerWheel *yearWheel() const { return m_yearWheel; }
    RQPickerWheel *secondWheel() const { return m_secondWheel; }
    QPushButton *okButton() const { return m_okButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QStringList secondItems() const;

    qint64 m_mode = 0;
    qint64 m_pickTag = 0;
    qint64 m_minYear = 2008;
    qint64 m_maxYear = 2030;
    QStringList m_years;
    RQPickerWheel *m_yearWheel = nullptr;
    RQPickerWheel *m_secondWheel = nullptr;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    std::function<void(YearMonthPickerView *, const YQMInformation &)> m_handler;
};
