/*
 * Wraps an AnalysisPickerView in a panel with a confirm and a cancel button. The mode, the year
 * range and the selection are kept by the inner picker, and the calls for them pass straight
 * through; the panel itself holds just the buttons, a tag and the handler. A caller sets up the
 * mode and years, installs a handler and receives the choice as a YQMInformation.
 */
#pragma once

#include "AnalysisPickerView.h"
#include "PresentView.h"
#include "YQMInformation.h"

#include <QStringList>
#include <functional>

class QPushButton;
class RQPickerWheel;

// The bottom panel choosing a year, a quarter or a month of a year on its wheels (`datePicker`).
// Mode 0 month, 1 year, 2 quarter; "确定" hands the choice on, "取消" only closes.
class YearMonthPickerView : public PresentView
{
    Q_OBJECT
public:
    explicit YearMonthPickerView(QWidget *parent = nullptr);

    AnalysisPickerView *datePicker() const { return m_datePicker; }
    qint64 mode() const { return m_datePicker->mode(); }
    void setMode(qint64 mode) { m_datePicker->setMode(mode); }
    void setupMinYear(qint64 minYear, qint64 maxYear) { m_datePicker->setupMinYear(minYear, maxYear); }
    void selectYear(qint64 year, qint64 month) { m_datePicker->selectYear(year, month); }
    qint64 pickTag() const { return m_pickTag; }
    void setPickTag(qint64 tag) { m_pickTag = tag; }
    QStringList years() const { return m_datePicker->years(); }
    int numberOfComponents() const { return int(m_datePicker->numberOfComponentsInSelf()); }
    YQMInformation information() const { return m_datePicker->information(); }
    void setSelectHandler(std::function<void(YearMonthPickerView *, const YQMInformation &)> handler) { m_handler = std::move(handler); }

    RQPickerWheel *yearWheel() const { return m_datePicker->yearWheel(); }
    RQPickerWheel *secondWheel() const { return m_datePicker->secondWheel(); }
    QPushButton *okButton() const { return m_okButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Carried for the caller: the handler is given the panel itself and can read the tag back to
    // tell which field the choice is for.
    qint64 m_pickTag = 0;
    // Made in the constructor, which is why the forwarding methods above use it without a null
    // check.
    AnalysisPickerView *m_datePicker = nullptr;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    std::function<void(YearMonthPickerView *, const YQMInformation &)> m_handler;
};
