#pragma once

#include <QDateTime>
#include <QPointer>
#include <QWidget>
#include <functional>

class QrnDimButton;
class QrnSelectPickerView;

// The bottom date picker: a sheet with the date wheel, cancel and confirm, sliding up over a
// dimmed screen as soon as it is made. Confirm hands the chosen date to the block once and
// closes; cancel or a tap on the dimmed area closes without a call.
//
// A date handed back always lies between the earliest and the latest date: a preset date or
// limits that exclude each other are brought into range, so a form never receives an
// impossible date. A preset taken away (an invalid date) hands back an invalid date until the
// wheel is turned.
class QrnSelectDatePicker : public QWidget
{
    Q_OBJECT
public:
    using SelectBlock = std::function<void(const QDateTime &date)>;
    enum Mode : qint64 { ModeTime = 0, ModeDate = 1, ModeDateAndTime = 2, ModeCountDownTimer = 3 };

    static constexpr int kTag = 10009;
    static constexpr int kAnimationMs = 200;
    static constexpr double kDimAlpha = 0.2;

    QrnSelectDatePicker();

    // 0.35 of the screen height, kept between 200 and 230.
    static int sheetHeight(double screenHeight);

    // The view tag, kept where the screen sweeps look for overlays.
    qint64 tag() const { return property("tag").toLongLong(); }
    void setTag(qint64 tag) { setProperty("tag", tag); }
    qint64 type() const { return m_type; }
    void setType(qint64 type);
    QString centerTitle() const { return m_centerTitle; }
    void setCenterTitle(const QString &title);
    QDateTime selectDate() const { return m_selectDate; }
    void setSelectDate(const QDateTime &date);
    qint64 datePickerMode() const { return m_datePickerMode; }
    void setDatePickerMode(qint64 mode);
    bool isBeforeTime() const { return m_isBeforeTime; }
    void setIsBeforeTime(bool allowPast);
    QDateTime minSelectDate() const { return m_minSelectDate; }
    void setMinSelectDate(const QDateTime &date);
    QDateTime maxSelectDate() const { return m_maxSelectDate; }
    void setMaxSelectDate(const QDateTime &date);
    void didFinishSelectedDate(const SelectBlock &block) { m_selectBlock = block; }
    SelectBlock selectBlock() const { return m_selectBlock; }
    void setSelectBlock(const SelectBlock &block) { m_selectBlock = block; }

    // The limits the wheel works with (the latest is invalid while there is none).
    QDateTime earliestDate() const { return m_earliest; }
    QDateTime latestDate() const { return m_latest; }
    // The date confirm would hand back now.
    QDateTime dateToConfirm() const;

    void datePickerValueChange(const QDateTime &date);
    void confirmBtnClick();
    void pushDatePicker();
    void dismissDatePicker();

    QrnDimButton *bgButton() const { return m_bgButton; }
    QrnSelectPickerView *pickerView() const { return m_pickerView; }

private:
    void setEarliest(const QDateTime &date);
    void setLatest(const QDateTime &date);
    QDateTime clamped(const QDateTime &date) const;
    void showOnWheel(const QDateTime &date);
    void applyLimitsToWheel();

    qint64 m_type = 0;
    QString m_centerTitle;
    QDateTime m_selectDate;
    QDateTime m_minSelectDate;
    QDateTime m_maxSelectDate;
    QDateTime m_earliest;
    QDateTime m_latest;
    bool m_isBeforeTime = false;
    qint64 m_datePickerMode = ModeDateAndTime;
    bool m_dismissing = false;
    bool m_pushed = false;
    SelectBlock m_selectBlock;
    QrnDimButton *m_bgButton = nullptr;
    QrnSelectPickerView *m_pickerView = nullptr;
};
