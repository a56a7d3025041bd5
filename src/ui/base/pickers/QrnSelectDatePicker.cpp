/*
 * Runs the date sheet from sliding in to deletion and keeps the chosen date within limits. A turn
 * of the wheel reaches m_selectDate through datePickerValueChange, and confirm passes that date to
 * the block before dismissing. Setters work the other way: they change m_selectDate or the limits
 * first and then copy them to the wheel with its signals blocked. m_pushed and m_dismissing let
 * each slide start once.
 */
#include "QrnSelectDatePicker.h"

#include "QrnDimButton.h"
#include "QrnOverlay.h"
#include "QrnSelectPickerView.h"
#include "RQClock.h"
#include "RQDateWheel.h"
#include "RQScreen.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

int QrnSelectDatePicker::sheetHeight(double screenHeight)
{
    // A height of 600 gives 210; 500 would give 175 and is raised to 200, and 800 would give 280
    // and is cut to 230.
    return qRound(qBound(200.0, 0.35 * screenHeight, 230.0));
}

QrnSelectDatePicker::QrnSelectDatePicker()
    : QWidget(nullptr)
{
    setObjectName(QStringLiteral("QrnSelectDatePicker"));
    setTag(kTag);
    setAttribute(Qt::WA_DeleteOnClose);
    QrnOverlay::attachToKeyWindow(this);
    const QRectF bounds = RQScreen::mainScreenBounds();
    const int W = qRound(bounds.width()), H = qRound(bounds.height());

    m_bgButton = new QrnDimButton(this);
    m_bgButton->setObjectName(QStringLiteral("bgButton"));
    m_bgButton->setAlpha(0);
    m_bgButton->setGeometry(0, 0, W, H);
    m_bgButton->show();
    connect(m_bgButton, &QPushButton::clicked, this, &QrnSelectDatePicker::dismissDatePicker);

    m_pickerView = new QrnSelectPickerView(this);
    // Starts just below the bottom edge of the screen, from where pushDatePicker slides it up.
    m_pickerView->setGeometry(0, H, W, sheetHeight(H));
    m_pickerView->show();
    connect(m_pickerView->cancleBtn(), &QPushButton::clicked, this, &QrnSelectDatePicker::dismissDatePicker);
    connect(m_pickerView->confirmBtn(), &QPushButton::clicked, this, &QrnSelectDatePicker::confirmBtnClick);
    connect(m_pickerView->datePicker(), &RQDateWheel::dateTimeChanged, this,
            &QrnSelectDatePicker::datePickerValueChange);

    m_selectDate = RQClock::now().addSecs(3600);
    // The preset date, one hour from now, is also the first limit, so nothing earlier can be
    // chosen until a setter moves it.
    m_earliest = m_selectDate;
    setDatePickerMode(ModeDateAndTime);
    applyLimitsToWheel();
    showOnWheel(m_selectDate);
    pushDatePicker();
}

void QrnSelectDatePicker::setType(qint64 type)
{
    m_type = type;
    m_pickerView->setType(type);
}

void QrnSelectDatePicker::setCenterTitle(const QString &title)
{
    m_centerTitle = title;
    m_pickerView->centerLabel()->setText(title.isEmpty() ? QString() : title);
}

void QrnSelectDatePicker::setSelectDate(const QDateTime &date)
{
    // An invalid date clears the choice but leaves the wheel standing where it was.
    m_selectDate = date.isValid() ? clamped(date) : QDateTime();
    if (m_selectDate.isValid())
        showOnWheel(m_selectDate);
}

void QrnSelectDatePicker::setDatePickerMode(qint64 mode)
{
    m_datePickerMode = mode;
    RQDateWheel *wheel = m_pickerView->datePicker();
    const QSignalBlocker blocker(wheel);
    switch (mode) {
    case ModeTime:
    case ModeCountDownTimer: wheel->setDisplayFormat(QStringLiteral("HH:mm")); break;
    case ModeDate: wheel->setDisplayFormat(QStringLiteral("yyyy-MM-dd")); break;
    default: wheel->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm")); break;
    }
}

void QrnSelectDatePicker::setIsBeforeTime(bool allowPast)
{
    m_isBeforeTime = allowPast;
    // The limit becomes 1970-01-01 UTC, or the moment of this call, which does not move on while
    // the sheet is open. It replaces a limit from setMinSelectDate, as the last call wins.
    setEarliest(allowPast ? QDateTime::fromSecsSinceEpoch(0, Qt::UTC) : RQClock::now());
}

void QrnSelectDatePicker::setMinSelectDate(const QDateTime &date)
{
    if (!date.isValid())
        return;
    m_minSelectDate = date;
    setEarliest(date);
}

void QrnSelectDatePicker::setMaxSelectDate(const QDateTime &date)
{
    // An invalid date is ignored; it does not lift a limit set before.
    if (!date.isValid())
        return;
    m_maxSelectDate = date;
    setLatest(date);
}

void QrnSelectDatePicker::setEarliest(const QDateTime &date)
{
    m_earliest = date;
    // Limits that exclude each other leave one date: the limit set last wins, as on the wheel.
    if (m_latest.isValid() && m_latest < m_earliest)
        m_latest = m_earliest;
    applyLimitsToWheel();
}

void QrnSelectDatePicker::setLatest(const QDateTime &date)
{
    m_latest = date;
    // With an earliest date of 10 May, setting 5 May here moves the earliest to 5 May as well,
    // while m_minSelectDate still reads 10 May.
    if (m_earliest.isValid() && m_earliest > m_latest)
        m_earliest = m_latest;
    applyLimitsToWheel();
}

QDateTime QrnSelectDatePicker::clamped(const QDateTime &date) const
{
    QDateTime result = date;
    if (m_earliest.isValid() && result < m_earliest)
        result = m_earliest;
    if (m_latest.isValid() && result > m_latest)
        result = m_latest;
    return result;
}

void QrnSelectDatePicker::applyLimitsToWheel()
{
    RQDateWheel *wheel = m_pickerView->datePicker();
    // The steps below can move the wheel's value. Were its signal let through,
    // datePickerValueChange would overwrite m_selectDate and bring back a date that had been taken
    // away.
    const QSignalBlocker blocker(wheel);
    // Both old limits go first, so that a new one is never weighed against an old one, and a limit
    // that is now invalid does not linger.
    wheel->clearMinimumDateTime();
    wheel->clearMaximumDateTime();
    if (m_earliest.isValid())
        wheel->setMinimumDateTime(m_earliest.toLocalTime());
    if (m_latest.isValid())
        wheel->setMaximumDateTime(m_latest.toLocalTime());
    if (m_selectDate.isValid()) {
        m_selectDate = clamped(m_selectDate);
        wheel->setDateTime(m_selectDate.toLocalTime());
    }
}

void QrnSelectDatePicker::showOnWheel(const QDateTime &date)
{
    RQDateWheel *wheel = m_pickerView->datePicker();
    const QSignalBlocker blocker(wheel);
    wheel->setDateTime(date.toLocalTime());
}

QDateTime QrnSelectDatePicker::dateToConfirm() const
{
    // A date taken away with setSelectDate stays away until the wheel is turned.
    if (!m_selectDate.isValid())
        return QDateTime();
    return clamped(m_selectDate);
}

void QrnSelectDatePicker::datePickerValueChange(const QDateTime &date)
{
    m_selectDate = clamped(date);
}

void QrnSelectDatePicker::confirmBtnClick()
{
    // Ignores a click while the sheet slides out, so the block does not get another date.
    if (m_dismissing)
        return;
    if (m_selectBlock)
        m_selectBlock(dateToConfirm());
    dismissDatePicker();
}

void QrnSelectDatePicker::pushDatePicker()
{
    // The constructor has already pushed the sheet, so a later call does nothing.
    if (m_pushed || m_dismissing)
        return;
    m_pushed = true;
    const QRectF bounds = RQScreen::mainScreenBounds();
    const int W = qRound(bounds.width()), H = qRound(bounds.height());
    const int h = sheetHeight(H);
    QrnOverlay::slide(this, kAnimationMs, {{m_pickerView, QRect(0, H - h, W, h)}}, m_bgButton, kDimAlpha);
}

void QrnSelectDatePicker::dismissDatePicker()
{
    if (m_dismissing)
        return;
    m_dismissing = true;
    const QRectF bounds = RQScreen::mainScreenBounds();
    const int W = qRound(bounds.width()), H = qRound(bounds.height());
    // The picker may be destroyed, for example with its parent, before the slide ends; the guarded
    // pointer then reads null and the callback does nothing.
    QPointer<QrnSelectDatePicker> self(this);
    QrnOverlay::slide(this, kAnimationMs, {{m_pickerView, QRect(0, H, W, sheetHeight(H))}}, m_bgButton, 0, [self] {
        if (!self)
            return;
        self->hide();
        self->deleteLater();
    });
}

#include "moc_QrnSelectDatePicker.cpp"
